// SPDX-License-Identifier: MIT
// The promises every receive keeps, whatever the line delivered: a reply
// taken as good is a whole, checked frame that fits its buffer, and it is
// the bytes the line sent for this request.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "link/frame.h"
#include "scripted_session.h"
#include "util/status.h"

namespace yurn::fuzz {

inline uint8_t xor_of(std::span<const uint8_t> bytes) {
  uint8_t x = 0;
  for (const uint8_t b : bytes) x ^= b;
  return x;
}

// The promises of one transact: its waits ended within the limit, success
// only for a reply that came whole, and a reply taken as whole is a sound
// frame whose status decided the result.
inline void check_reply(const link::ReplyFrame& reply, StatusCode result, uint32_t waited_ms,
                        uint32_t limit_ms) {
  require(waited_ms <= limit_ms, "every wait ends within its limit");
  require(result != status::kOk || reply.checked(), "success only for a reply received whole");
  if (!reply.checked()) return;
  require(reply.size() <= link::ReplyFrame::capacity(), "a whole reply fits the reply buffer");
  require(reply.raw()[0] == 0x55, "a whole reply starts with its start byte");
  require(xor_of({reply.raw(), reply.size()}) == 0, "a whole reply's check byte is right");
  require((result == status::kOk) == (reply.status() == 0), "a whole reply's status decides the result");
}

inline bool is_prefix(std::span<const uint8_t> part, std::span<const uint8_t> whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

}  // namespace yurn::fuzz
