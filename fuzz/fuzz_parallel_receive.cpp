// SPDX-License-Identifier: MIT
// The parallel-port reader's two variants (reply nibbles on the status
// lines, whole bytes on the data lines) over registers that read anything:
// two requests, each sent and answered over whatever the status and data
// reads of the input say.
//
// Input: one byte choosing the variant and the wait, then the register
// reads in order; past their end every read gives 0x00.
#include <array>
#include <cstddef>
#include <cstdint>

#include "link/exchange.h"
#include "link/parallel.h"
#include "reply_checks.h"

namespace {

using namespace yurn;

constexpr uint16_t kBase = 0x378;
constexpr uint16_t kControlRegister = kBase + 2;
constexpr std::array<link::ReplyWait, 3> kWaits = {link::ReplyWait::kOrdinary, link::ReplyWait::kLong,
                                                   link::ReplyWait::kBulk};
constexpr uint16_t kAskedBytes = 16;
// A level wait confirmed by three reads overruns its limit by at most
// those reads, each a millisecond on the scripted clock.
constexpr uint32_t kWaitOverrunMs = 4;

// Once the registers read a dead line, the exchange ends within one wait:
// the first reply byte's, the longest there is.
uint32_t dead_line_limit(link::ReplyWait wait) {
  return (wait == link::ReplyWait::kLong ? link::kLongFirstByteWaitMs : link::kParallelFirstByteWaitMs) +
         kWaitOverrunMs;
}

// How long the exchange went on after the register script ran out.
uint32_t spent_on_dead_line(const sim::ScriptedPlatform& os, uint32_t start) {
  const auto ended = os.port_script_ended_at();
  if (!ended) return 0;
  const uint32_t from = static_cast<int32_t>(*ended - start) > 0 ? *ended : start;
  return os.now() - from;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto variant = (data[0] & 1) != 0 ? link::ParallelVariant::kByte : link::ParallelVariant::kNibble;
  const link::ReplyWait wait = kWaits[(data[0] >> 1) % kWaits.size()];
  fuzz::ScriptedPorts ports({data + 1, size - 1});
  fuzz::require(link::parallel_open(kBase), "the scripted registers are acquired");
  const DeviceHandle handle = link::parallel_handle(variant);
  const auto request =
      link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), kAskedBytes);
  for (int exchange = 0; exchange < 2; ++exchange) {
    link::ReplyFrame reply;
    const uint32_t start = ports.os().now();
    const StatusCode result = link::transact(handle, request, reply, wait);
    fuzz::check_reply(reply, result, spent_on_dead_line(ports.os(), start), dead_line_limit(wait));
    if (result == status::kTimeout && !reply.checked()) {
      const auto& writes = ports.os().port_writes();
      fuzz::require(!writes.empty() && writes.back() == sim::ScriptedPlatform::PortWrite{kControlRegister,
                                                                                      link::kControlIdle},
                    "a handshake that timed out leaves the control lines idle");
    }
  }
  return 0;
}
