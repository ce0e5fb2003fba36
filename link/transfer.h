// SPDX-License-Identifier: MIT
// One description of a memory transfer, as every card family and the
// reader's own memory state it: the request's command and card-type byte,
// how bytes 5 to 8 of the address field are formed, how a long transfer is
// cut into pieces, how many data bytes one addressed unit takes, and how
// long the reply may take. One function runs a read, one a write, one an
// erase; all three cut into pieces the same way: piece i starts piece_units
// * i units after the start, pieces go strictly in order, and the first
// failure ends the transfer with earlier pieces done. On a memory of zones
// that a transfer runs across, no piece crosses a zone's end: the cutting
// starts afresh at address 0 of the next zone.
#pragma once

#include <cstdint>
#include <span>

#include "link/exchange.h"
#include "link/frame.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// Data bytes in one exchange of a memory card.
inline constexpr uint16_t kPieceSize = 144;
// A piece size that sends the whole transfer in a single request.
inline constexpr uint16_t kOneRequest = 0;
// A memory whose addresses run on without zones.
inline constexpr uint16_t kNoZones = 0;

// How bytes 5 to 8 of the address field are formed from a zone and an
// (absolute) address.
struct AddressForm {
  // Byte 5: a variant marker, or the flag that selects a configuration area.
  uint8_t byte5 = 0;
  // Byte 6: the zone number, or else a fixed area number.
  bool zone_in_byte6 = false;
  uint8_t byte6 = 0;
  // Byte 8 alone carries the address modulo 256; otherwise bytes 7 (high)
  // and 8 (low) carry it as a 16-bit value.
  bool one_byte_address = false;

  constexpr AddressField field(int32_t zone, uint32_t address) const {
    return AddressField::of(byte5, zone_in_byte6 ? static_cast<uint8_t>(zone) : byte6,
                            one_byte_address ? uint8_t{0} : static_cast<uint8_t>(address >> 8),
                            static_cast<uint8_t>(address & 0xFF));
  }
};

inline constexpr AddressForm kAddressInLowBytes{};
inline constexpr AddressForm kAddressInByte8{.one_byte_address = true};

// Where a transfer starts: the zone for byte 6, the absolute address (the
// zone-relative one on a memory of zones that transfers run across).
struct Place {
  int32_t zone = 0;
  uint32_t address = 0;
};

// first..last; empty when last < first.
struct Span {
  int32_t first = 0;
  int32_t last = -1;

  constexpr bool holds(int32_t value) const { return value >= first && value <= last; }
};

// Whether units first..first+count-1 reach one of the runs.
constexpr bool reaches_any(std::span<const Span> runs, int64_t first, int64_t count) {
  for (const Span& run : runs) {
    if (run.first <= run.last && first <= run.last && first + count - 1 >= run.first) return true;
  }
  return false;
}

struct Transfer {
  uint8_t command = 0;
  uint8_t card_type = 0;
  AddressForm form{};
  // Data bytes per piece, or kOneRequest.
  uint16_t piece_bytes = kPieceSize;
  // Data bytes per addressed unit, in reads and writes alike: addresses and
  // count fields are in units (a word chip's words, or card bytes that a
  // read returns together with their protection bytes), buffers in bytes.
  uint8_t unit_bytes = 1;
  ReplyWait wait = ReplyWait::kOrdinary;
  // Units per zone, on a memory whose transfers run from one zone into the
  // next (each piece at its own zone and zone-relative address), or kNoZones.
  uint16_t zone_units = kNoZones;
};

// `secret_bytes`: the units, as the pieces' places address them, that are
// codes, keys or passwords; the trace masks the frames of each piece that
// reaches one.
//
// Each piece's request carries its unit count; its reply data, unit_bytes
// per unit, go to out at the piece's offset.
StatusCode read_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                          uint8_t* out, std::span<const Span> secret_bytes = {});
// Each piece's request carries the piece's bytes of data.
StatusCode write_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units,
                           const uint8_t* data, std::span<const Span> secret_bytes = {});
// Each piece's request carries its unit count; no reply data are used.
StatusCode erase_in_pieces(DeviceHandle handle, const Transfer& transfer, Place start, uint32_t units);

}  // namespace yurn::link
