// SPDX-License-Identifier: MIT
#include "link/transfer.h"

#include <algorithm>
#include <limits>
#include <span>

#include "link/trace.h"

namespace yurn::link {

namespace {

struct Piece {
  uint32_t first_unit = 0;  // units before it, for the buffer offset
  uint32_t units = 0;
  Place place{};
};

// At least one, so that a unit wider than its piece cannot stall the loop.
uint32_t units_per_piece(const Transfer& transfer, uint32_t units) {
  const uint32_t step = transfer.piece_bytes == kOneRequest ? units : transfer.piece_bytes / transfer.unit_bytes;
  return std::max<uint32_t>(step, 1);
}

// Where the unit `done` units after the start lies: past a zone's end, in
// the next zone.
Place place_of(const Transfer& transfer, Place start, uint32_t done) {
  const uint32_t address = start.address + done;
  if (transfer.zone_units == kNoZones) return {start.zone, address};
  return {start.zone + static_cast<int32_t>(address / transfer.zone_units), address % transfer.zone_units};
}

// Units from `place` to its zone's end; no limit on a memory without zones.
uint32_t left_in_zone(const Transfer& transfer, Place place) {
  if (transfer.zone_units == kNoZones) return std::numeric_limits<uint32_t>::max();
  return transfer.zone_units - place.address;
}

// Runs send for each piece in order until one fails.
template <class Send>
StatusCode for_each_piece(const Transfer& transfer, Place start, uint32_t units, Send send) {
  // A single-request transfer sends its request whatever the count, an
  // empty one included: the card answers it, as the command's frame says.
  if (transfer.piece_bytes == kOneRequest && transfer.zone_units == kNoZones) return send(Piece{0, units, start});
  const uint32_t step = units_per_piece(transfer, units);
  for (uint32_t done = 0; done < units;) {
    const Place place = place_of(transfer, start, done);
    const uint32_t size = std::min({step, units - done, left_in_zone(transfer, place)});
    const StatusCode result = send(Piece{done, size, place});
    if (result != status::kOk) return result;
    done += size;
  }
  return status::kOk;
}

AddressField field_of(const Transfer& transfer, const Piece& piece) {
  return transfer.form.field(piece.place.zone, piece.place.address);
}

size_t bytes_of(const Transfer& transfer, uint32_t units) {
  return static_cast<size_t>(units) * transfer.unit_bytes;
}

// Reads and erases ask for the piece's unit count.
RequestFrame count_request(const Transfer& transfer, const Piece& piece) {
  return RequestFrame::with_count(transfer.command, transfer.card_type, field_of(transfer, piece),
                                  static_cast<uint16_t>(piece.units));
}

// Marks the piece's exchanges as secret while it runs, if it reaches one.
SecretExchanges secret_if_reached(std::span<const Span> secret_bytes, const Piece& piece) {
  return SecretExchanges(reaches_any(secret_bytes, piece.place.address, piece.units));
}

}  // namespace

StatusCode read_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                          uint8_t* out, std::span<const Span> secret_bytes) {
  return for_each_piece(transfer, start, units, [&](const Piece& piece) {
    const SecretExchanges secret = secret_if_reached(secret_bytes, piece);
    const std::span<uint8_t> reply(out + bytes_of(transfer, piece.first_unit), bytes_of(transfer, piece.units));
    return exchange(handle, count_request(transfer, piece), reply, transfer.wait);
  });
}

StatusCode write_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                           const uint8_t* data, std::span<const Span> secret_bytes) {
  return for_each_piece(transfer, start, units, [&](const Piece& piece) {
    const SecretExchanges secret = secret_if_reached(secret_bytes, piece);
    const std::span<const uint8_t> payload(data + bytes_of(transfer, piece.first_unit),
                                           bytes_of(transfer, piece.units));
    const RequestFrame request = RequestFrame::make(transfer.command, transfer.card_type,
                                                    field_of(transfer, piece), payload);
    return exchange(handle, request, {}, transfer.wait);
  });
}

StatusCode erase_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units) {
  return for_each_piece(transfer, start, units, [&](const Piece& piece) {
    return exchange(handle, count_request(transfer, piece), {}, transfer.wait);
  });
}

}  // namespace yurn::link
