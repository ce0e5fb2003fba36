// SPDX-License-Identifier: MIT
// Identification probes: read a few card bytes and compare them with the
// codes a family is known by and with the codes that the application
// registered in IdCodeTable. The probes differ only in data, so each one is
// an IdProbe table run by run_id_probe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/checked_transfer.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards {

inline constexpr size_t kMaxIdBytes = 8;

// Identification bytes a family is known by; positions whose mask is 0 are
// not looked at.
struct IdPattern {
  std::array<uint8_t, kMaxIdBytes> value{};
  std::array<uint8_t, kMaxIdBytes> mask{};
  size_t size = 0;

  constexpr bool matches(std::span<const uint8_t> bytes) const {
    if (bytes.size() < size) return false;
    for (size_t i = 0; i < size; ++i) {
      if ((bytes[i] & mask[i]) != (value[i] & mask[i])) return false;
    }
    return true;
  }
};

namespace detail {
consteval uint8_t hex_digit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  throw "identification pattern: not a hexadecimal digit";
}
}  // namespace detail

// "A2 13 10 91 ?? ?? 82 15": upper-case hexadecimal bytes separated by
// single spaces, "??" for a byte that is not compared.
consteval IdPattern id_pattern(std::string_view text) {
  IdPattern pattern;
  for (size_t i = 0; i < text.size(); i += 3) {
    if (pattern.size == kMaxIdBytes) throw "identification pattern: too long";
    if (text.substr(i, 2) != "??") {
      pattern.value[pattern.size] =
          static_cast<uint8_t>(detail::hex_digit(text[i]) << 4 | detail::hex_digit(text[i + 1]));
      pattern.mask[pattern.size] = 0xFF;
    }
    ++pattern.size;
  }
  return pattern;
}

inline constexpr int kNoIdSlot = -1;

struct IdProbe {
  // The family's read that the probe goes through (its argument checks and
  // pieces included).
  const link::CheckedTransfer* read = nullptr;
  int32_t address = 0;
  int32_t count = 0;  // bytes read, at most kMaxIdBytes
  std::span<const IdPattern> known;
  // Registered codes: IdCodeTable slot, and the run of read bytes that its
  // entries (code_size bytes each) are compared with.
  int slot = kNoIdSlot;
  size_t code_offset = 0;
  size_t code_size = 0;
  // Some probes report a failed read as "not this card" rather than
  // passing the read's status on.
  bool read_failure_is_other_card = false;
};

// 0 when the bytes match a known pattern or one of the slot's first count
// registered entries, -133 otherwise; a failed read as the probe says.
StatusCode run_id_probe(DeviceHandle handle, const IdProbe& probe);

}  // namespace yurn::cards
