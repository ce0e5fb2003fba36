// Request and reply frames as values.
//
//   request: AA, command, length (16-bit BE), card-type byte, 4-byte
//            address field, payload, check byte
//   reply:   55, status, length (16-bit BE), data, check byte
//
// The check byte is the XOR of every byte before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace yurn::link {

inline constexpr uint8_t kRequestStart = 0xAA;
inline constexpr uint8_t kReplyStart = 0x55;

// Card-type byte of the commands addressed to the reader itself.
inline constexpr uint8_t kReaderTarget = 0x80;

// Start byte, command, two length bytes, card-type byte, address field.
inline constexpr size_t kRequestHeaderSize = 9;
// The length field counts the card-type byte and the address field.
inline constexpr size_t kRequestFixedLength = 5;
// Start byte, status, two length bytes.
inline constexpr size_t kReplyHeaderSize = 4;
// Header plus check byte.
inline constexpr size_t kReplyOverhead = 5;

// The largest payload any request carries is a 1024-byte flash piece.
inline constexpr size_t kMaxRequestPayload = 1024;
inline constexpr size_t kMaxRequestSize = kRequestHeaderSize + kMaxRequestPayload + 1;

// The largest reply any call expects carries 1024 data bytes (a flash
// piece); CPU answers (300) and two-report HID replies (508 frame bytes)
// fit as well. A reply announcing more is refused before its data are read.
inline constexpr size_t kMaxReplyData = 1024;
inline constexpr size_t kReplyCapacity = kMaxReplyData + kReplyOverhead;

// The four address bytes (request bytes 5 to 8); unused bytes are 0.
struct AddressField {
  std::array<uint8_t, 4> bytes{};

  static constexpr AddressField none() { return {}; }
  // A 16-bit address in bytes 7 (high) and 8 (low); an 8-bit address
  // lands in byte 8 the same way.
  static constexpr AddressField at(uint16_t address) {
    return {{0, 0, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF)}};
  }
  static constexpr AddressField of(uint8_t b5, uint8_t b6, uint8_t b7, uint8_t b8) {
    return {{b5, b6, b7, b8}};
  }
};

class RequestFrame {
 public:
  // A frame with the ordinary check byte over everything before it.
  static RequestFrame make(uint8_t command, uint8_t card_type, AddressField address,
                           std::span<const uint8_t> payload = {});
  // The common read request: the payload is a 16-bit big-endian count.
  static RequestFrame with_count(uint8_t command, uint8_t card_type, AddressField address,
                                 uint16_t count);
  // A frame built byte by byte by its sender (frames whose check byte
  // covers a shorter span); the bytes are taken as they are.
  static RequestFrame raw(std::span<const uint8_t> bytes);

  const uint8_t* data() const { return bytes_.data(); }
  uint16_t size() const { return size_; }
  std::span<const uint8_t> bytes() const { return {bytes_.data(), size_}; }

 private:
  std::array<uint8_t, kMaxRequestSize> bytes_{};
  uint16_t size_ = 0;
};

// The reply buffer that the receive operations fill from offset 0.
class ReplyFrame {
 public:
  uint8_t* raw() { return bytes_.data(); }
  const uint8_t* raw() const { return bytes_.data(); }
  static constexpr size_t capacity() { return kReplyCapacity; }

  uint8_t status() const { return bytes_[1]; }
  uint16_t length() const { return static_cast<uint16_t>(bytes_[2] << 8 | bytes_[3]); }
  // The data bytes the length field announces.
  std::span<const uint8_t> data() const { return {bytes_.data() + kReplyHeaderSize, length()}; }

 private:
  std::array<uint8_t, kReplyCapacity> bytes_{};
};

// Length field of a reply header (bytes 2 and 3).
constexpr uint16_t reply_length_field(const uint8_t* header) {
  return static_cast<uint16_t>(header[2] << 8 | header[3]);
}

}  // namespace yurn::link
