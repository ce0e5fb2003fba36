// SPDX-License-Identifier: MIT
// How a transfer that stopped early, or a write that did not take, is
// told to the user: the same words for every card.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/card_io.h"
#include "tools/commands.h"

namespace yurn::cli {

// A hint when the virtual reader holds no card, then "interrupted after
// DONE of TOTAL" (exit 130) or the failure of DOING CARD after DONE. The
// amounts are written as the card counts them ("12 bytes", "6 words").
int report_stop(Context& context, const std::string& doing, const char* card_name, const Transferred& done,
                const std::string& done_amount, const std::string& total_amount);

// Compares a write with what was read back (the same length); 0 when they
// agree, else prints the first byte that did not take, counted from the
// card's first byte, and returns kExitFailure.
// What a read reached, for its summary.
struct ReadSummary {
  const char* card;
  int64_t address;   // in the card's units
  int64_t count;     // units
  const char* unit;  // "bytes" or "words"
  std::string amount_text;
  std::string place_text;
};

// Whether the bytes read go to OUTPUT: not when --json carries them on
// standard output.
bool read_goes_to_output(const std::string& output);
// "read AMOUNT of CARD PLACE" on standard error (not with -q); under --json
// an object on standard output, with the bytes in hex unless OUTPUT got them.
void report_read(const Context& context, const ReadSummary& summary, const std::string& output,
                 std::span<const uint8_t> data);

int compare_read_back(const char* card_name, int64_t first_byte, std::span<const uint8_t> written,
                      std::span<const uint8_t> back);

}  // namespace yurn::cli
