/*
 * Turns a family's table row into a checked transfer in pieces. Reads and writes take the same
 * path: the address and count are tested against the row's bounds, piece_transfer merges family
 * and row into one description, and the link layer's piece routines carry it out. No state is kept
 * between calls.
 */
#include "cards/memory/memory_family.h"

namespace yurn::cards {

link::PieceTransfer piece_transfer(const MemoryFamily& family, const MemoryOperation& operation) {
  link::PieceTransfer transfer;
  transfer.command = operation.command;
  transfer.card_type = family.card_type;
  transfer.piece_size = operation.piece_size;
  transfer.layout = family.layout;
  transfer.wait = operation.wait;
  transfer.reply_bytes_per_byte = operation.reply_bytes_per_byte;
  return transfer;
}

StatusCode read_memory(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& operation,
                       int32_t address, int32_t count, uint8_t* out) {
  const StatusCode checked = link::check_address_and_count(address, count, operation.address_max, operation.end);
  if (checked != status::kOk) return checked;
  // The casts to unsigned come after the check, so a negative address or count has already been
  // turned away.
  return link::read_pieces(handle, piece_transfer(family, operation), static_cast<uint32_t>(address),
                           static_cast<uint32_t>(count), out);
}

StatusCode write_memory(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& operation,
                        int32_t address, int32_t count, const uint8_t* data) {
  const StatusCode checked = link::check_address_and_count(address, count, operation.address_max, operation.end);
  if (checked != status::kOk) return checked;
  return link::write_pieces(handle, piece_transfer(family, operation), static_cast<uint32_t>(address),
                            static_cast<uint32_t>(count), data);
}

}  // namespace yurn::cards

namespace yurn::cards {

// Higher address bits are dropped without an error: address 300 goes out as 44.
link::AddressField address_in_byte8(uint32_t address) {
  return link::AddressField::of(0, 0, 0, static_cast<uint8_t>(address & 0xFF));
}

}  // namespace yurn::cards
