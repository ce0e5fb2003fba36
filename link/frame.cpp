#include "link/frame.h"

#include <algorithm>

#include "util/check_byte.h"

namespace yurn::link {

RequestFrame RequestFrame::make(uint8_t command, uint8_t card_type, AddressField address,
                                std::span<const uint8_t> payload) {
  RequestFrame frame;
  const size_t payload_size = std::min(payload.size(), kMaxRequestPayload);
  const size_t length = kRequestFixedLength + payload_size;
  auto& b = frame.bytes_;
  b[0] = kRequestStart;
  b[1] = command;
  b[2] = static_cast<uint8_t>(length >> 8);
  b[3] = static_cast<uint8_t>(length & 0xFF);
  b[4] = card_type;
  std::copy(address.bytes.begin(), address.bytes.end(), b.begin() + 5);
  std::copy_n(payload.begin(), payload_size, b.begin() + kRequestHeaderSize);
  const size_t body = kRequestHeaderSize + payload_size;
  b[body] = xor_bytes(b.data(), body);
  frame.size_ = static_cast<uint16_t>(body + 1);
  return frame;
}

RequestFrame RequestFrame::with_count(uint8_t command, uint8_t card_type, AddressField address,
                                      uint16_t count) {
  const uint8_t payload[2] = {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count & 0xFF)};
  return make(command, card_type, address, payload);
}

RequestFrame RequestFrame::raw(std::span<const uint8_t> bytes) {
  RequestFrame frame;
  const size_t size = std::min(bytes.size(), kMaxRequestSize);
  std::copy_n(bytes.begin(), size, frame.bytes_.begin());
  frame.size_ = static_cast<uint16_t>(size);
  return frame;
}

}  // namespace yurn::link
