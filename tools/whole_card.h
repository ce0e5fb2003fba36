// SPDX-License-Identifier: MIT
// A whole card as one file, in the virtual reader's image layout: the
// memory, then what the card keeps beside it that a caller can read (the
// SLE4442 family's protection memory, error counter and code; the
// SLE4428's protection bits). yurn-sim --card CARD --image FILE loads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/card_table.h"
#include "tools/progress.h"

namespace yurn::cli {

struct ImageLayout {
  size_t memory = 0;
  size_t protection = 0;  // the protection memory, or the packed protection bits
  size_t security = 0;    // the error counter and the code

  size_t whole() const { return memory + protection + security; }
};

ImageLayout image_layout(const CardEntry& card);

// Reads the whole card; a status after printing nothing (the caller says
// what failed), with `interrupted` set when Ctrl-C stopped the memory's
// read. Notes about bytes the card does not show go to standard error.
int16_t dump_card(int32_t handle, const CardEntry& card, bool code_presented, Progress& progress,
                  std::vector<uint8_t>& image, bool& interrupted);

// Writes back what the card lets a caller write from an image of the
// memory or of the whole layout, reads it back and compares; the
// protection only with `with_protection`. 0, or kExitFailure after
// printing what did not take or cannot be written.
int restore_card(int32_t handle, const CardEntry& card, std::span<const uint8_t> image, bool with_protection);

}  // namespace yurn::cli
