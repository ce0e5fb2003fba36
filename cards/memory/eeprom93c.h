// SPDX-License-Identifier: MIT
// Three-wire serial EEPROM cards: the word-organised 93C46A (64 words of
// 16 bits) and the byte-organised 93C46, 93C57 and 93C66. Reads, writes,
// erase-all and the probes.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::eeprom93c {

enum class Chip : uint8_t { k46a, k46, k57, k66 };

// On the 93C46A addresses and counts are in words, and every word travels
// as two bytes in the caller's buffer order.
StatusCode read(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data);
StatusCode erase_all(DeviceHandle handle, Chip chip);
// 0 when the card is this chip, -133 for anything else.
StatusCode probe(DeviceHandle handle, Chip chip);

}  // namespace yurn::cards::eeprom93c
