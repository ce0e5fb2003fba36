// SPDX-License-Identifier: MIT
// --json output: one JSON object per line, its keys in the order added.
// Texts are escaped as JSON asks (quotes, backslashes, control bytes);
// bytes travel as hex texts ("a21310").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace yurn::cli {

class JsonLine {
 public:
  JsonLine& text(std::string_view key, std::string_view value);
  JsonLine& number(std::string_view key, int64_t value);
  JsonLine& flag(std::string_view key, bool value);
  JsonLine& null(std::string_view key);
  JsonLine& hex(std::string_view key, std::span<const uint8_t> bytes);
  JsonLine& texts(std::string_view key, const std::vector<std::string>& values);
  JsonLine& numbers(std::string_view key, const std::vector<int64_t>& values);
  JsonLine& objects(std::string_view key, const std::vector<JsonLine>& values);

  std::string str() const { return "{" + members_ + "}"; }
  // The object and a newline on standard output.
  void print() const;

 private:
  JsonLine& member(std::string_view key, const std::string& value);
  std::string members_;
};

std::string json_quoted(std::string_view text);

// Whether the run was asked for JSON (--json): set once, before the command.
void use_json_output(bool on);
bool json_output();
// The text line, or under --json the object, on standard output.
void print_either(const std::string& text, const JsonLine& json);
// A counter of a card: "LABEL: VALUE", or {"card", "counter", "value"}.
void print_counter(std::string_view card, std::string_view label, int64_t value);

}  // namespace yurn::cli
