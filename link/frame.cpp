// SPDX-License-Identifier: MIT
#include "link/frame.h"

#include <algorithm>

#include "util/check_byte.h"

namespace yurn::link {

RequestFrame RequestFrame::make(uint8_t command, uint8_t card_type, AddressField address,
                                std::span<const uint8_t> payload) {
  RequestFrame frame;
  // The frame still has size 0 here, which is what valid() reports as refused.
  if (payload.size() > kMaxRequestPayload) return frame;
  // For a 2-byte payload, length is 7 (bytes 2 and 3 hold 00 07), body is 11, the check byte goes
  // to index 11 and the frame has 12 bytes.
  const size_t length = kRequestFixedLength + payload.size();
  auto& b = frame.bytes_;
  b[0] = kRequestStart;
  b[1] = command;
  b[2] = static_cast<uint8_t>(length >> 8);
  b[3] = static_cast<uint8_t>(length & 0xFF);
  b[4] = card_type;
  std::copy(address.bytes.begin(), address.bytes.end(), b.begin() + 5);
  std::copy(payload.begin(), payload.end(), b.begin() + kRequestHeaderSize);
  const size_t body = kRequestHeaderSize + payload.size();
  b[body] = xor_bytes(b.data(), body);
  frame.size_ = static_cast<uint16_t>(body + 1);
  return frame;
}

RequestFrame RequestFrame::with_count(uint8_t command, uint8_t card_type, AddressField address,
                                      uint16_t count) {
  // High byte first: a count of 300 becomes 01 2C.
  const uint8_t payload[2] = {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count & 0xFF)};
  return make(command, card_type, address, payload);
}

RequestFrame RequestFrame::raw(std::span<const uint8_t> bytes) {
  RequestFrame frame;
  // An empty span passes this test but leaves size 0, so it also yields a frame that valid()
  // rejects.
  if (bytes.size() > kMaxRequestSize) return frame;
  std::copy(bytes.begin(), bytes.end(), frame.bytes_.begin());
  frame.size_ = static_cast<uint16_t>(bytes.size());
  return frame;
}

StatusCode ReplyFrame::check_start() const {
  return bytes_[0] == kReplyStart ? status::kOk : status::kBadStartByte;
}

StatusCode ReplyFrame::check_length() const {
  // The limit is inclusive: 1024 data bytes make a 1029-byte frame, which fills the buffer
  // exactly.
  return length() <= kMaxReplyData ? status::kOk : status::kBadCheckByte;
}

StatusCode ReplyFrame::check_sum() const {
  // Never past the buffer, even if a caller skipped the length check.
  if (check_length() != status::kOk) return status::kBadCheckByte;
  // The span includes the check byte, which cancels the XOR of the bytes before it: 55 00 00 00 55
  // gives 0.
  return xor_bytes(bytes_.data(), size()) == 0 ? status::kOk : status::kBadCheckByte;
}

}  // namespace yurn::link
