// SPDX-License-Identifier: MIT
// What atr, apdu and block share: --slot N (0 the main contact, 1 to 5
// the SAM slots) and the card's answer to reset.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yurn::cli {

struct SlotChoice {
  std::string slot;  // empty: the main contact through the CPU calls

  std::optional<uint8_t> slot_number() const;
  // The card-type byte of the card's blocks.
  uint8_t card_type() const;
};

void add_slot_option(CLI::App& command, SlotChoice& choice);

// Resets the card and puts its answer in `atr`; kExitFailure after
// printing why: the reader's refusal, or "no CPU card in the reader" when
// nothing answered (a memory card, which has no answer to reset to give).
int reset_cpu_card(int32_t handle, const SlotChoice& choice, std::vector<uint8_t>& atr);

}  // namespace yurn::cli
