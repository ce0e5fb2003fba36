// SPDX-License-Identifier: MIT
// The HID link's reassembly of a reply from feature reports, over a device
// that returns anything: two requests, each answered with a reply block of
// raw reports (report number first).
//
// Input: one byte choosing the device's feature report length, then
// length-prefixed reply blocks.
#include <array>
#include <cstddef>
#include <cstdint>

#include "link/exchange.h"
#include "link/hid.h"
#include "reply_checks.h"

namespace {

using namespace yurn;

// The reader's own length, the shortest that carries a request piece, one
// the report buffer clips, and one too short for any piece.
constexpr std::array<int32_t, 4> kReportLengths = {255, 155, 1000, 40};
constexpr uint32_t kReplyTimeoutMs = 5000;
// A failed or not-ready get costs the scripted device at most this.
constexpr uint32_t kPollOverrunMs = 20;
constexpr uint16_t kAskedBytes = 300;  // two reports' worth

// Each report of the longest reply waits at most the reply time-out.
constexpr uint32_t kExchangeLimitMs =
    (link::ReplyFrame::capacity() / (link::kHidReplyPiece - 1) + 2) * (kReplyTimeoutMs + kPollOverrunMs);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ScriptedSession session({data + 1, size - 1}, kReportLengths[data[0] % kReportLengths.size()]);
  fuzz::require(session.handle() == sim::ScriptedPlatform::kHidHandle, "the scripted HID reader is found");
  const auto request =
      link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), kAskedBytes);
  for (int exchange = 0; exchange < 2; ++exchange) {
    link::ReplyFrame reply;
    const uint32_t start = session.os().now();
    const StatusCode result = link::transact(session.handle(), request, reply);
    fuzz::check_reply(reply, result, session.os().now() - start, kExchangeLimitMs);
  }
  return 0;
}
