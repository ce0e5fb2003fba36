#include "link/transfer.h"

#include <algorithm>
#include <span>

namespace yurn::link {

namespace {

struct Piece {
  uint32_t first_unit = 0;
  uint32_t units = 0;
};

// At least one, so that a unit wider than its piece cannot stall the loop.
uint32_t units_per_piece(const Transfer& transfer, uint32_t units) {
  const uint32_t step = transfer.piece_bytes == kOneRequest ? units : transfer.piece_bytes / transfer.unit_bytes;
  return std::max<uint32_t>(step, 1);
}

// Runs send for each piece in order until one fails.
template <class Send>
StatusCode for_each_piece(const Transfer& transfer, uint32_t units, Send send) {
  const uint32_t step = units_per_piece(transfer, units);
  for (uint32_t done = 0; done < units; done += step) {
    const StatusCode result = send(Piece{done, std::min(step, units - done)});
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

AddressField field_of(const Transfer& transfer, Place start, const Piece& piece) {
  return transfer.form.field(start.zone, start.address + piece.first_unit);
}

size_t bytes_of(const Transfer& transfer, uint32_t units) {
  return static_cast<size_t>(units) * transfer.unit_bytes;
}

// Reads and erases ask for the piece's unit count.
RequestFrame count_request(const Transfer& transfer, Place start, const Piece& piece) {
  return RequestFrame::with_count(transfer.command, transfer.card_type, field_of(transfer, start, piece),
                                  static_cast<uint16_t>(piece.units));
}

}  // namespace

StatusCode read_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                          uint8_t* out) {
  return for_each_piece(transfer, units, [&](const Piece& piece) {
    const std::span<uint8_t> reply(out + bytes_of(transfer, piece.first_unit), bytes_of(transfer, piece.units));
    return exchange(handle, count_request(transfer, start, piece), reply, transfer.wait);
  });
}

StatusCode write_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                           const uint8_t* data) {
  return for_each_piece(transfer, units, [&](const Piece& piece) {
    const std::span<const uint8_t> payload(data + bytes_of(transfer, piece.first_unit),
                                           bytes_of(transfer, piece.units));
    const RequestFrame request = RequestFrame::make(transfer.command, transfer.card_type,
                                                    field_of(transfer, start, piece), payload);
    return exchange(handle, request, {}, transfer.wait);
  });
}

StatusCode erase_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units) {
  return for_each_piece(transfer, units, [&](const Piece& piece) {
    return exchange(handle, count_request(transfer, start, piece), {}, transfer.wait);
  });
}

}  // namespace yurn::link
