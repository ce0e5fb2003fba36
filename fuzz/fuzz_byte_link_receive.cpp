// SPDX-License-Identifier: MIT
// The serial link's three receive paths (ordinary, long wait, bulk) over a
// line that sends anything: two requests, each answered with a reply block
// of the input, so that the second shows what the first left behind.
//
// Input: one byte choosing the path, then length-prefixed reply blocks.
#include <array>
#include <cstddef>
#include <cstdint>

#include "link/exchange.h"
#include "link/late_reply_guard.h"
#include "link/serial.h"
#include "reply_checks.h"

namespace {

using namespace yurn;

constexpr std::array<link::ReplyWait, 3> kWaits = {link::ReplyWait::kOrdinary, link::ReplyWait::kLong,
                                                   link::ReplyWait::kBulk};
// The session's read time-out per byte at 115200 bit/s.
constexpr uint32_t kReadPerByteMs = 150;
constexpr uint16_t kAskedBytes = 16;

// The longest one exchange may take: settling after an earlier failure,
// then the path's own waits, each overrun by at most one read.
uint32_t exchange_limit(link::ReplyWait wait) {
  const uint32_t settle = link::kSettleLimitMs + kReadPerByteMs;
  if (wait == link::ReplyWait::kBulk) {
    return settle + (link::kReplyHeaderSize + link::kMaxReplyData + 1) * kReadPerByteMs;
  }
  const uint32_t first = wait == link::ReplyWait::kLong ? link::kLongFirstByteWaitMs : link::kFirstByteWaitMs;
  return settle + first + kReadPerByteMs + link::kNextByteWaitMs + kReadPerByteMs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const link::ReplyWait wait = kWaits[data[0] % kWaits.size()];
  fuzz::ScriptedSession session({data + 1, size - 1});
  fuzz::require(session.handle() > 0, "the scripted port opens");
  const auto blocks = sim::reply_blocks({data + 1, size - 1});
  const auto request =
      link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), kAskedBytes);
  for (size_t exchange = 0; exchange < 2; ++exchange) {
    link::ReplyFrame reply;
    const uint32_t start = session.os().now();
    const StatusCode result = link::transact(session.handle(), request, reply, wait);
    fuzz::check_reply(reply, result, session.os().now() - start, exchange_limit(wait));
    if (reply.checked()) {
      fuzz::require(exchange < blocks.size() && fuzz::is_prefix({reply.raw(), reply.size()}, blocks[exchange]),
                    "a good reply is the start of this request's own reply block");
    }
  }
  return 0;
}
