// The shared shape of a memory-card family: a constexpr table of its
// card-type byte, address layout and one row per memory operation, and the
// generic checked, piecewise read and write that the rows drive.
#pragma once

#include <cstdint>

#include "link/exchange.h"
#include "link/pieces.h"

namespace yurn::cards {

// One memory operation of a family: command, bounds, piece size.
// Addresses run 0..address_max (else -144); counts 1..end - address
// (else -143).
struct MemoryOperation {
  uint8_t command = 0;
  int32_t address_max = 0;
  int32_t end = 0;
  uint16_t piece_size = link::kPieceSize;
  uint8_t reply_bytes_per_byte = 1;
  link::ReplyWait wait = link::ReplyWait::kOrdinary;
};

struct MemoryFamily {
  uint8_t card_type = 0;
  link::AddressLayout layout = link::address_in_low_bytes;
};

link::PieceTransfer piece_transfer(const MemoryFamily& family, const MemoryOperation& operation);

// Checks the arguments, then reads or writes in pieces.
StatusCode read_memory(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& operation,
                       int32_t address, int32_t count, uint8_t* out);
StatusCode write_memory(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& operation,
                        int32_t address, int32_t count, const uint8_t* data);

// Chips with a one-byte address: the address (modulo 256) in byte 8 alone.
link::AddressField address_in_byte8(uint32_t address);

}  // namespace yurn::cards
