// SPDX-License-Identifier: MIT
// Character tests and number readings shared by the script's two parsers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yurn::script {

constexpr bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

// 0..15 for a hexadecimal digit, nothing for any other character.
constexpr std::optional<uint32_t> hex_digit(int c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

constexpr bool has_hex_marker(std::string_view token) {
  return token.size() >= 2 && (token[1] == 'x' || token[1] == 'X');
}

// Every character taken as a decimal digit (its code minus that of "0",
// unchecked), 32 bits wrapping.
constexpr uint32_t decimal_value(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) value = value * 10u + (static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0');
  return value;
}

// Hexadecimal digits, 32 bits wrapping; nothing if one is not a digit.
constexpr std::optional<uint32_t> hex_value(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) {
    const auto digit = hex_digit(c);
    if (!digit) return std::nullopt;
    value = value * 16u + *digit;
  }
  return value;
}

// Decimal digits, 32 bits wrapping; nothing if one is not a digit.
constexpr std::optional<uint32_t> checked_decimal_value(std::string_view digits) {
  for (const char c : digits) {
    if (!is_decimal_digit(c)) return std::nullopt;
  }
  return decimal_value(digits);
}

// A repeat count: hexadecimal from the third character when the second is
// "x" or "X", else decimal; nothing when a character is no digit of its
// base (a count read from letters could run into the billions).
constexpr std::optional<uint32_t> count_value(std::string_view token) {
  if (has_hex_marker(token)) return hex_value(token.substr(2));
  return checked_decimal_value(token);
}

}  // namespace yurn::script
