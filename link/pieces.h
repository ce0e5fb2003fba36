// Long memory transfers: cut into pieces of a fixed size plus a remainder,
// one exchange per piece, strictly in order; the first failure ends the
// transfer and earlier pieces stay done.
#pragma once

#include <cstdint>

#include "link/exchange.h"
#include "link/frame.h"

namespace yurn::link {

inline constexpr uint16_t kPieceSize = 144;

// How a family addresses one piece in the request's address field.
using AddressLayout = AddressField (*)(uint32_t address);

// Bytes 7 (high) and 8 (low): the layout of most memory cards and of the
// reader's own memory. One-byte addresses land in byte 8 the same way.
AddressField address_in_low_bytes(uint32_t address);

struct PieceTransfer {
  uint8_t command = 0;
  uint8_t card_type = 0;
  uint16_t piece_size = kPieceSize;
  AddressLayout layout = address_in_low_bytes;
  ReplyWait wait = ReplyWait::kOrdinary;
  // Reply bytes per card byte (2 where a read returns data and protection).
  uint8_t reply_bytes_per_byte = 1;
};

// Read: payload is the 16-bit piece length; piece i's reply data go to
// out + reply_bytes_per_byte * piece_size * i.
StatusCode read_pieces(DeviceHandle handle, const PieceTransfer& transfer, uint32_t address,
                       uint32_t count, uint8_t* out);

// Write: payload is the piece's bytes, taken from data + piece_size * i.
StatusCode write_pieces(DeviceHandle handle, const PieceTransfer& transfer, uint32_t address,
                        uint32_t count, const uint8_t* data);

// Argument checks in the usual order: address within 0..address_max
// (else -144), count at least 1 (else -143), address + count within end
// (else -143).
StatusCode check_address_and_count(int32_t address, int32_t count, int32_t address_max, int32_t end);

}  // namespace yurn::link
