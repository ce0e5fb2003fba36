// SPDX-License-Identifier: MIT
#include "platform/posix/numbered_name.h"

namespace yurn::platform::posix {

namespace {

// Device numbers are small; a longer digit string is no device entry.
constexpr size_t kMaxDigits = 6;

}  // namespace

std::optional<unsigned long> name_number(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > kMaxDigits || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  unsigned long number = 0;
  for (const char digit : digits) number = number * 10 + static_cast<unsigned long>(digit - '0');
  return number;
}

}  // namespace yurn::platform::posix
