// SPDX-License-Identifier: MIT
// A card's status word in a few words, as apdu prints it beside SW1 SW2.
#pragma once

#include <cstdint>
#include <string>

namespace yurn::cli {

// "success", "file or application not found", "wrong length (Le 10)"; the
// ISO 7816-4 meaning of the word or of its SW1 class.
std::string status_word_meaning(uint8_t sw1, uint8_t sw2);

// 90 00 and 61 xx (more response bytes to fetch) end a command well;
// everything else counts as its failure.
bool status_word_succeeded(uint8_t sw1, uint8_t sw2);

}  // namespace yurn::cli
