// SPDX-License-Identifier: MIT
// The memories the CLI reads and writes, by name: one row per card. A card
// family joins the CLI with a row here; a card with codes, keys, counters
// or protection names its security calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cards/secure_memory.h"
#include "tools/security_cards.h"
#include "yurn_32.h"

namespace yurn::cli {

using ReadCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, uint8_t* out);
using WriteCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, const uint8_t* data);
struct CardEntry {
  const char* name;
  int32_t size;        // addressable units
  int32_t unit_bytes;  // bytes per address unit (2 for word-organised chips)
  ReadCall read;
  WriteCall write;
  const SecurityCalls* security = nullptr;  // cards without codes or protection: none
  // The AT88SC cards: reads and writes by zone (ZONE:ADDR where the card
  // has zones); read and write are then unused.
  const ZonedCalls* by_zone = nullptr;
  // The library's own table of a card on the secure-memory engine: where
  // its writes and erases may go, for a restore.
  const cards::secure::SecureCard* engine = nullptr;
  // Units a write reaches from 0 (0: the whole size), and the units of
  // memory the card's image holds (0: its size; more where the card
  // keeps bytes that no read reaches).
  int32_t writable_units = 0;
  int32_t image_units = 0;

  bool word_organised() const { return unit_bytes > 1; }
  bool zoned() const { return by_zone != nullptr && by_zone->zones > 0; }
  // The card's secure code 0, presented by --code.
  const SecretCalls* code() const { return security != nullptr ? security->code : nullptr; }
  const char* unit_name() const { return word_organised() ? "words" : "bytes"; }
  int32_t writable() const { return writable_units != 0 ? writable_units : size; }
  int32_t image_memory_bytes() const { return (image_units != 0 ? image_units : size) * unit_bytes; }
};

const CardEntry* find_card(const std::string& name);
std::vector<std::string> card_table_names();

}  // namespace yurn::cli
