// SPDX-License-Identifier: MIT
// Where a command's transfer starts: ADDR, or ZONE:ADDR on the cards
// whose memory is in zones.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "tools/card_io.h"
#include "tools/card_table.h"

namespace yurn::cli {

// NUMBER or NUMBER:NUMBER, each decimal or 0x hex.
CLI::Validator place_syntax();

// Reads ADDR or ZONE:ADDR for the card; kExitUsage after printing why (a
// zone on a card without zones, none or one out of range on a card with
// them), else 0.
int parse_place(const CardEntry& card, const std::string& text, Place& at);

// "at 16", "at word 8", or "at zone 1, 16".
std::string place(const CardEntry& card, Place at);

}  // namespace yurn::cli
