// SPDX-License-Identifier: MIT
// The memories the CLI reads and writes, by name: one row per card. A card
// family joins the CLI with a row here; a card with a code names the calls
// that present it and count the attempts left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/security_cards.h"

namespace yurn::cli {

using ReadCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, uint8_t* out);
using WriteCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, const uint8_t* data);
using PresentCall = int16_t(YURN_API*)(int32_t handle, int16_t length, const uint8_t* code);
using CounterCall = int16_t(YURN_API*)(int32_t handle, int16_t* attempts_left);

struct CodeCalls {
  int16_t length;  // bytes of the code
  PresentCall present;
  CounterCall attempts_left;
};

struct CardEntry {
  const char* name;
  int32_t size;        // addressable units
  int32_t unit_bytes;  // bytes per address unit (2 for word-organised chips)
  ReadCall read;
  WriteCall write;
  const CodeCalls* code = nullptr;  // cards without a code: none
  // Security cards: reads and writes by zone (ZONE:ADDR where the card has
  // zones), erases, codes and keys by number, counters. read and write are
  // then unused.
  const SecureCalls* secure = nullptr;

  bool word_organised() const { return unit_bytes > 1; }
  bool zoned() const { return secure != nullptr && secure->zones > 0; }
  const char* unit_name() const { return word_organised() ? "words" : "bytes"; }
};

const CardEntry* find_card(const std::string& name);
std::vector<std::string> card_table_names();

}  // namespace yurn::cli
