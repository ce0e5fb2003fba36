/*
 * Carries a memory transfer of arbitrary length over a link whose requests hold only one piece
 * each. The caller's PieceTransfer supplies command, address layout and wait, and both directions
 * step through the range alike. Neither direction checks the range, so check_address_and_count
 * belongs before them.
 */
#include "link/pieces.h"

#include <algorithm>
#include <span>

namespace yurn::link {

AddressField address_in_low_bytes(uint32_t address) {
  // Keeps the low 16 bits only: 0x12345 becomes 0x2345.
  return AddressField::at(static_cast<uint16_t>(address));
}

StatusCode read_pieces(DeviceHandle handle, const PieceTransfer& transfer, uint32_t address,
                       uint32_t count, uint8_t* out) {
  // A count of 300 with pieces of 144 gives 144, 144 and 12. A zero count sends nothing and
  // returns kOk; piece_size must not be 0, or `done` would never advance.
  for (uint32_t done = 0; done < count; done += transfer.piece_size) {
    const auto piece = static_cast<uint16_t>(std::min<uint32_t>(transfer.piece_size, count - done));
    const RequestFrame request = RequestFrame::with_count(transfer.command, transfer.card_type,
                                                          transfer.layout(address + done), piece);
    const size_t reply_bytes = static_cast<size_t>(piece) * transfer.reply_bytes_per_byte;
    const StatusCode result = exchange(
        handle, request, std::span<uint8_t>(out + done * transfer.reply_bytes_per_byte, reply_bytes),
        transfer.wait);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

StatusCode write_pieces(DeviceHandle handle, const PieceTransfer& transfer, uint32_t address,
                        uint32_t count, const uint8_t* data) {
  for (uint32_t done = 0; done < count; done += transfer.piece_size) {
    const uint32_t piece = std::min<uint32_t>(transfer.piece_size, count - done);
    const RequestFrame request =
        RequestFrame::make(transfer.command, transfer.card_type, transfer.layout(address + done),
                           std::span<const uint8_t>(data + done, piece));
    const StatusCode result = exchange(handle, request, {}, transfer.wait);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

StatusCode check_address_and_count(int32_t address, int32_t count, int32_t address_max, int32_t end) {
  if (address < 0 || address > address_max) return status::kBadAddress;
  // Subtracting avoids the overflow that address + count could hit: with end 256 and address 250,
  // at most 6 bytes pass.
  if (count < 1 || count > end - address) return status::kBadLength;
  return status::kOk;
}

}  // namespace yurn::link
