// SPDX-License-Identifier: MIT
// A spread of exports of every card family against a reader that answers
// each request with the next reply block of the input: no call writes
// outside the bytes it may write, and a later call still works.
//
// Input: one byte choosing the call (its top bit: over the HID reader, whose
// reply blocks are raw feature reports, report number first), then
// length-prefixed reply blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scripted_session.h"
#include "spread_calls.h"

namespace {

constexpr size_t kGuardBytes = 32;
constexpr uint8_t kGuard = 0xA5;
constexpr uint8_t kOverHid = 0x80;
constexpr int32_t kReaderReportLength = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yurn;
  if (size == 0) return 0;
  const auto calls = fuzz::spread_calls();
  const bool over_hid = (data[0] & kOverHid) != 0;
  const fuzz::SpreadCall& call = calls[(data[0] & ~kOverHid) % calls.size()];
  fuzz::ScriptedSession session({data + 1, size - 1}, over_hid ? kReaderReportLength : 0);
  fuzz::require(session.handle() == (over_hid ? sim::ScriptedPlatform::kHidHandle : sim::ScriptedPlatform::kSerialHandle),
                "the scripted reader is found on its link");
  // Exactly the bytes the call may write, then a guard: the sanitizer
  // catches a write past the allocation, the guard one into it.
  std::vector<uint8_t> out(call.writes + kGuardBytes, kGuard);
  call.run(session.handle(), out.data());
  fuzz::require(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(call.writes), out.end(),
                            [](uint8_t b) { return b == kGuard; }),
                call.name);
  return 0;
}
