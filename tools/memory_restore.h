// SPDX-License-Identifier: MIT
// Writing a card's memory back from an image: every byte the card's own
// writes reach, read back and compared. On the cards whose writes only
// clear bits (the SLE4404 and the AT88SC cards) the bytes that differ are
// written, erased first where a bit must come back to 1; a card's other
// memories take one write of the whole range.
#pragma once

#include <cstdint>
#include <span>

#include "tools/card_table.h"

namespace yurn::cli {

// 0, or kExitFailure after printing what did not take or cannot be written.
int restore_memory(int32_t handle, const CardEntry& card, std::span<const uint8_t> memory);

}  // namespace yurn::cli
