// SPDX-License-Identifier: MIT
#include "sim/cards/flash_models.h"
#include "sim/virtual_reader.h"

namespace yurn::sim {

namespace {

inline constexpr uint8_t kCardType = 0x6E;
inline constexpr uint8_t kRead = 0x61;
inline constexpr uint8_t kWrite = 0x60;
inline constexpr uint8_t kStatusRegister = 0x77;

// The page is in the first two address bytes, high byte first; the offset within it is in the last
// two.
uint16_t page_of(const CardRequest& request) { return static_cast<uint16_t>(request.address[0] << 8 | request.address[1]); }

CardReply refused(uint8_t status) {
  CardReply reply;
  reply.status = status;
  return reply;
}

}  // namespace

CardReply At45d041Model::handle(const CardRequest& request) {
  if (request.card_type != kCardType) return undriven_line(request);
  const size_t page = page_of(request);
  const size_t offset = request.address16();
  // The offset is checked on its own because the start address is a flat sum: an offset past the
  // page's end would otherwise land silently in a following page.
  const bool in_chip = page < kPages && offset < kPageBytes;
  const size_t start = page * kPageBytes + offset;
  switch (request.command) {
    case kRead:
      // A read may run on over page ends, but not past the last byte of the chip.
      if (!in_chip || start + request.count16() > kPages * kPageBytes) return refused(kStatusBadAddress);
      return read_cells(start, request.count16());
    case kWrite:
      // Busy is tested before the address, so a write to a bad address also uses up one of the
      // pending busy answers. Reads and status requests leave the count alone.
      if (busy_writes_ > 0) {
        --busy_writes_;
        return refused(kStatusBusy);
      }
      if (!in_chip || start + request.payload.size() > kPages * kPageBytes) return refused(kStatusBadAddress);
      return write_cells(start, request.payload);
    case kStatusRegister:
      return CardReply{0, {status_register_}};
    default:
      return unknown_command();
  }
}

}  // namespace yurn::sim
