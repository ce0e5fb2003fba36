// The memories the CLI can read and write, by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yurn::cli {

using ReadCall = int16_t (*)(int32_t handle, int16_t address, int16_t count, uint8_t* out);
using WriteCall = int16_t (*)(int32_t handle, int16_t address, int16_t count, const uint8_t* data);

struct CardEntry {
  const char* name;
  int32_t size;        // addressable units
  int32_t unit_bytes;  // bytes per address unit (2 for word-organised chips)
  ReadCall read;
  WriteCall write;
};

const CardEntry* find_card(const std::string& name);
std::vector<std::string> card_table_names();

}  // namespace yurn::cli
