// SPDX-License-Identifier: MIT
#include "state/id_codes.h"

#include <algorithm>
#include <cstring>

#include "state/process_values.h"

namespace yurn::state {

// Keeps registered codes in the slots of process_values() and compares a code with them. set_code
// stores raw bytes without an entry width; registered_code_matches takes the width from the code
// it is given. Both refuse a slot out of range before touching the table.
StatusCode set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t* entries) {
  if (slot < 0 || slot >= kIdCodeSlots) return status::kBadAddress;
  if (byte_count < 0) return status::kBadLength;
  IdCodeSlot& target = process_values().id_codes[static_cast<size_t>(slot)];
  target.count = std::min<int16_t>(count, kIdCodeMaxEntries);
  const auto bytes = std::min<size_t>(static_cast<size_t>(byte_count), kIdCodeAreaBytes);
  if (bytes > 0) std::memcpy(target.area.data(), entries, bytes);
  return status::kOk;
}

bool registered_code_matches(int slot, std::span<const uint8_t> code) {
  if (slot < 0 || slot >= kIdCodeSlots || code.empty()) return false;
  const IdCodeSlot& source = process_values().id_codes[static_cast<size_t>(slot)];
  const size_t fitting = kIdCodeAreaBytes / code.size();
  // With 8-byte codes 12 entries fit in 100 bytes, so a count of 20 looks at 12; a negative count
  // looks at none.
  const size_t entries = std::min<size_t>(source.count > 0 ? static_cast<size_t>(source.count) : 0, fitting);
  for (size_t i = 0; i < entries; ++i) {
    if (std::equal(code.begin(), code.end(), source.area.begin() + i * code.size())) return true;
  }
  return false;
}

}  // namespace yurn::state
