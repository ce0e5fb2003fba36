// SPDX-License-Identifier: MIT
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

#include "util/status.h"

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
  // A frame with the ordinary check byte over everything before it. A
  // payload over kMaxRequestPayload gives a refused frame, never a cut one.
  static RequestFrame make(uint8_t command, uint8_t card_type, AddressField address,
                           std::span<const uint8_t> payload = {});
  // The common read request: the payload is a 16-bit big-endian count.
  static RequestFrame with_count(uint8_t command, uint8_t card_type, AddressField address,
                                 uint16_t count);
  // A frame built byte by byte by its sender (frames whose check byte
  // covers a shorter span); the bytes are taken as they are, and more than
  // kMaxRequestSize of them give a refused frame.
  static RequestFrame raw(std::span<const uint8_t> bytes);

  // False for a refused frame: it has no bytes, and transact sends nothing.
  bool valid() const { return size_ != 0; }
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
  // The whole frame the header announces: header, data, check byte.
  size_t size() const { return length() + kReplyOverhead; }
  // The data bytes the length field announces.
  std::span<const uint8_t> data() const { return {bytes_.data() + kReplyHeaderSize, length()}; }

  // The checks of a reply, written once for every transport; each runs as
  // soon as its bytes are in, so a bad frame is refused before more of it
  // is read.
  // After byte 0: kBadStartByte unless it is 0x55.
  StatusCode check_start() const;
  // After bytes 0 to 3: a length beyond the buffer is a corrupt frame
  // (kBadCheckByte); the rest of it stays unread.
  StatusCode check_length() const;
  // After the whole frame: kBadCheckByte unless its bytes XOR to 0.
  StatusCode check_sum() const;

  // Whether the last receive into this buffer brought a whole reply that
  // passed every check, so that a reader status can be told from a link
  // failure of the same value.
  bool checked() const { return checked_; }
  void set_checked(bool checked) { checked_ = checked; }

  // How many bytes, from offset 0, the last receive put in (as far as its
  // transport counts them): what of a failed reply came.
  size_t received() const { return received_; }
  void set_received(size_t count) { received_ = count; }

 private:
  std::array<uint8_t, kReplyCapacity> bytes_{};
  size_t received_ = 0;
  bool checked_ = false;
};

}  // namespace yurn::link
