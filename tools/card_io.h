// SPDX-License-Identifier: MIT
// Reading and writing a card's memory in pieces, so that a long transfer
// shows its progress and Ctrl-C stops it between two pieces; writes are
// read back and compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/card_table.h"
#include "tools/progress.h"

namespace yurn::cli {

// Units per piece: a few of the library's own frames.
inline constexpr int32_t kPieceUnits = 256;

struct Transferred {
  int16_t status = 0;        // the first failure, or 0
  int32_t units_done = 0;    // before the failure or the interruption
  bool interrupted = false;  // Ctrl-C between two pieces
};

size_t piece_count(int32_t units);

// Where a transfer starts: the zone on cards that have zones, the address
// (zone-relative there).
struct Place {
  int16_t zone = 0;
  int32_t address = 0;
};

Transferred read_units(int32_t handle, const CardEntry& card, Place at, int32_t units, std::vector<uint8_t>& out,
                       Progress& progress);
Transferred write_units(int32_t handle, const CardEntry& card, Place at, std::span<const uint8_t> data,
                        Progress& progress);

// The first byte where the two differ, or -1.
std::ptrdiff_t first_difference(std::span<const uint8_t> wanted, std::span<const uint8_t> found);

}  // namespace yurn::cli
