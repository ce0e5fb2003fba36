// SPDX-License-Identifier: MIT
#include "tools/card_io.h"

#include <algorithm>

namespace yurn::cli {

namespace {

// A card with zones takes a transfer in one call: a read may run on from
// one zone into the next, but a zone-relative start past the zone's own
// addresses is refused.
int32_t piece_units(const CardEntry& card, int32_t units) { return card.zoned() ? units : kPieceUnits; }

// Addresses count units while the buffer counts bytes. 600 units from address 10 on a card without
// zones go as 256, 256 and 88, at 10, 266 and 522. Buffer is const for writes.
template <typename Buffer, typename Call>
Transferred in_pieces(const CardEntry& card, int32_t address, int32_t units, Buffer* bytes, Progress& progress,
                      Call call) {
  Transferred done;
  while (done.units_done < units) {
    // Tested before every piece, the first included, so no card call is cut short and a finished
    // transfer is not reported as interrupted.
    if (interrupt_requested()) {
      done.interrupted = true;
      break;
    }
    const int32_t piece = std::min(piece_units(card, units), units - done.units_done);
    const auto offset = static_cast<size_t>(done.units_done * card.unit_bytes);
    done.status = call(static_cast<int16_t>(address + done.units_done), static_cast<int16_t>(piece), bytes + offset);
    // The failed piece stays out of units_done, which counts completed pieces only.
    if (done.status != 0) break;
    done.units_done += piece;
    progress.update(static_cast<size_t>(done.units_done * card.unit_bytes));
  }
  progress.finish();
  return done;
}

}  // namespace

// Rounds up: 256 units are 1 piece, 257 are 2, and 0 are none.
size_t piece_count(int32_t units) { return static_cast<size_t>((units + kPieceUnits - 1) / kPieceUnits); }

Transferred read_units(int32_t handle, const CardEntry& card, Place at, int32_t units, std::vector<uint8_t>& out,
                       Progress& progress) {
  out.assign(static_cast<size_t>(units * card.unit_bytes), 0);
  Transferred done = in_pieces(card, at.address, units, out.data(), progress,
                               [&](int16_t address, int16_t count, uint8_t* into) {
                                 return card.by_zone ? card.by_zone->read(handle, at.zone, address, count, into)
                                                    : card.read(handle, address, count, into);
                               });
  out.resize(static_cast<size_t>(done.units_done * card.unit_bytes));
  return done;
}

Transferred write_units(int32_t handle, const CardEntry& card, Place at, std::span<const uint8_t> data,
                        Progress& progress) {
  const auto units = static_cast<int32_t>(data.size() / static_cast<size_t>(card.unit_bytes));
  return in_pieces(card, at.address, units, data.data(), progress,
                   [&](int16_t address, int16_t count, const uint8_t* from) {
                     return card.by_zone ? card.by_zone->write(handle, at.zone, address, count, from)
                                        : card.write(handle, address, count, from);
                   });
}

// If one span is a prefix of the other, the result is the shorter length: 4 wanted against 3 equal
// bytes gives 3.
std::ptrdiff_t first_difference(std::span<const uint8_t> wanted, std::span<const uint8_t> found) {
  const auto [w, f] = std::mismatch(wanted.begin(), wanted.end(), found.begin(), found.end());
  if (w == wanted.end() && f == found.end()) return -1;
  return w - wanted.begin();
}

}  // namespace yurn::cli
