// SPDX-License-Identifier: MIT
#include "tools/numbers.h"

#include <cctype>

namespace yurn::cli {

namespace {

// Far beyond every range the tool checks, and far from overflowing.
constexpr int64_t kLargest = int64_t{1} << 48;

// Having no digits at all counts as a failure, so empty text is not a number.
bool all_digits(const std::string& text, size_t from, int base) {
  if (from >= text.size()) return false;
  for (size_t i = from; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (base == 16 ? !std::isxdigit(c) : !std::isdigit(c)) return false;
  }
  return true;
}

}  // namespace

std::optional<int64_t> parse_number(const std::string& text) {
  // A bare "0x" is too short to count as hex; it is then read as decimal and refused at the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const int base = hex ? 16 : 10;
  const size_t digits_from = hex ? 2 : 0;
  if (!all_digits(text, digits_from, base)) return std::nullopt;
  int64_t value = 0;
  for (size_t i = digits_from; i < text.size(); ++i) {
    const int digit = std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0'
                                                                         : std::tolower(text[i]) - 'a' + 10;
    value = value * base + digit;
    // Tested after each digit: value is at most 2^48 before the next step, so even times 16 plus
    // 15 it stays far inside int64_t.
    if (value > kLargest) return std::nullopt;
  }
  return value;
}

std::string range_problem(const std::string& what, int64_t value, int64_t low, int64_t high) {
  if (value >= low && value <= high) return {};
  return what + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
}

CLI::Validator number_syntax() {
  return CLI::Validator(
      [](std::string& text) {
        // CLI11 takes an empty string as accepted and any other as the error message.
        return parse_number(text) ? std::string() : "'" + text + "' is not a number (decimal, or hex after 0x)";
      },
      "");
}

CLI::Validator number_in(int64_t low, int64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        const std::optional<int64_t> value = parse_number(text);
        if (!value) return "'" + text + "' is not a number (decimal, or hex after 0x)";
        return range_problem("the value", *value, low, high);
      },
      "");
}

// Text that does not parse gives 0, which the caller cannot tell from a typed 0, so check the
// syntax first.
int64_t number_of(const std::string& text) { return parse_number(text).value_or(0); }

}  // namespace yurn::cli
