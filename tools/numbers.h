// SPDX-License-Identifier: MIT
// Numbers on the command line: decimal, or hexadecimal after 0x. Never
// octal: a leading 0 is just a decimal digit, so 010 is ten.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace yurn::cli {

std::optional<int64_t> parse_number(const std::string& text);

// Empty when low <= value <= high; else "WHAT VALUE is outside LOW..HIGH".
std::string range_problem(const std::string& what, int64_t value, int64_t low, int64_t high);

// For CLI11 options read as text: the syntax alone, or the syntax and a range.
CLI::Validator number_syntax();
CLI::Validator number_in(int64_t low, int64_t high);

// The value of a text option that passed number_syntax().
int64_t number_of(const std::string& text);

}  // namespace yurn::cli
