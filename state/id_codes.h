// SPDX-License-Identifier: MIT
// IdCodeTable's writer and matcher: the identification codes that
// applications register, and the comparison the card probes make with them.
#pragma once

#include <cstdint>
#include <span>

#include "util/status.h"

namespace yurn::state {

// Stores the count (capped at 20) and up to 100 bytes of entries in a slot.
// A slot outside 0..8 or a negative byte count writes nothing and is
// refused (-144, -143).
StatusCode set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t* entries);

// True when `code` equals one of the slot's first `count` registered
// entries, entries being code.size() bytes each, laid end to end. Entries
// that would reach past the slot's area are not looked at.
bool registered_code_matches(int slot, std::span<const uint8_t> code);

}  // namespace yurn::state
