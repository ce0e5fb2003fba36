// SPDX-License-Identifier: MIT
#include "tools/json_line.h"

#include <cstdio>

namespace yurn::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool json_asked = false;

template <typename Item, typename Render>
std::string array_of(const std::vector<Item>& items, Render render) {
  std::string array = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i != 0) array += ',';
    array += render(items[i]);
  }
  array += ']';
  return array;
}

}  // namespace

std::string json_quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      quoted += "\\u00";
      quoted += kHexDigits[byte >> 4];
      quoted += kHexDigits[byte & 0x0F];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

JsonLine& JsonLine::member(std::string_view key, const std::string& value) {
  if (!members_.empty()) members_ += ",";
  members_ += json_quoted(key) + ":" + value;
  return *this;
}

JsonLine& JsonLine::text(std::string_view key, std::string_view value) { return member(key, json_quoted(value)); }

JsonLine& JsonLine::number(std::string_view key, int64_t value) { return member(key, std::to_string(value)); }

JsonLine& JsonLine::flag(std::string_view key, bool value) { return member(key, value ? "true" : "false"); }

JsonLine& JsonLine::null(std::string_view key) { return member(key, "null"); }

JsonLine& JsonLine::hex(std::string_view key, std::span<const uint8_t> bytes) {
  std::string digits;
  for (const uint8_t byte : bytes) {
    digits += kHexDigits[byte >> 4];
    digits += kHexDigits[byte & 0x0F];
  }
  return member(key, json_quoted(digits));
}

JsonLine& JsonLine::texts(std::string_view key, const std::vector<std::string>& values) {
  return member(key, array_of(values, [](const std::string& value) { return json_quoted(value); }));
}

JsonLine& JsonLine::objects(std::string_view key, const std::vector<JsonLine>& values) {
  return member(key, array_of(values, [](const JsonLine& value) { return value.str(); }));
}

JsonLine& JsonLine::numbers(std::string_view key, const std::vector<int64_t>& values) {
  return member(key, array_of(values, [](int64_t value) { return std::to_string(value); }));
}

void JsonLine::print() const { std::printf("%s\n", str().c_str()); }

void use_json_output(bool on) { json_asked = on; }

bool json_output() { return json_asked; }

void print_counter(std::string_view card, std::string_view label, int64_t value) {
  print_either(std::string(label) + ": " + std::to_string(value),
               JsonLine().text("card", card).text("counter", label).number("value", value));
}

void print_either(const std::string& text, const JsonLine& json) {
  if (json_asked) {
    json.print();
  } else {
    std::printf("%s\n", text.c_str());
  }
}

}  // namespace yurn::cli
