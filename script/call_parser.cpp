// SPDX-License-Identifier: MIT
#include "script/call_parser.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "script/script_file.h"
#include "script/text_scan.h"

namespace yurn::script {

namespace {

using status::kOk;
using status::kScriptFailed;

// Reads one call statement from kStatementFile into a StatementRecord: a lower-cased name, up to
// four numbers and an optional output with its mode. parse_call opens the file and CallParser
// reads it a character at a time without stepping back, so the character that ends one loop
// decides what the next step does. Collected tokens go to number_argument or take_output. On
// failure the record keeps whatever was stored before the error.
constexpr int kArgumentSlots = 4;
constexpr int32_t kMinusArgument = -1;

constexpr bool is_blank(int c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Dropped characters do not count towards the limit, and blanks inside a name vanish: "ab c"
// becomes "abc". False means the name is already full.
bool lower_name_char(int c, std::string& name) {
  if (is_blank(c) || c == ',' || c == ';') return true;  // dropped
  if (name.size() == kMaxNameLength) return false;
  name.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  return true;
}

// `"name/mode"` or `"name"` (mode "w").
StatusCode take_output(std::string_view token, StatementRecord& record) {
  // Without its opening quote, "out.txt/a" has the slash at 7 and the closing quote at 9, giving
  // the name out.txt and the mode a. Text after the closing quote is ignored.
  const std::string_view text = token.substr(1);
  const size_t name_end = text.find_first_of("/\"");
  if (name_end == std::string_view::npos) return kScriptFailed;
  std::string_view mode = kDefaultMode;
  if (text[name_end] == '/') {
    const size_t mode_end = text.find('"', name_end + 1);
    if (mode_end == std::string_view::npos) return kScriptFailed;
    mode = text.substr(name_end + 1, mode_end - name_end - 1);
  }
  if (name_end > kMaxNameLength || mode.size() > kMaxModeLength || !is_valid_mode(mode)) return kScriptFailed;
  record.output_name = text.substr(0, name_end);
  record.output_mode = mode;
  record.has_output = true;
  return kOk;
}

// A numeric argument by its length; nothing for a hexadecimal one that
// holds another character.
std::optional<int32_t> number_argument(std::string_view token) {
  // Unsigned arithmetic makes a character below '0' wrap instead of going negative. Nothing checks
  // for a digit here: 'A' gives 65 - 48 = 17.
  const auto digit = [](char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0'; };
  if (token.empty()) return 0;
  if (token.size() == 1) return static_cast<int32_t>(digit(token[0]));
  // What follows the minus is not read: "-5" gives -1 too.
  if (token[0] == '-') return kMinusArgument;
  if (token.size() == 2) return static_cast<int32_t>(10u * digit(token[0]) + digit(token[1]));
  const auto value = has_hex_marker(token) ? hex_value(token.substr(2)) : decimal_value(token);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

class CallParser {
 public:
  CallParser(std::FILE* in, StatementRecord& record) : in_(in), record_(record) {}

  StatusCode run() {
    record_.name.clear();
    record_.output_name.clear();
    record_.output_mode.clear();
    record_.has_output = false;
    int c;
    // End of file also leaves this loop; the next one turns it into a failure.
    while ((c = next()) == ' ' || c == '\n' || c == '\t' || c == ';') {
    }
    for (; c != '('; c = next()) {
      // EOF must be tested first, as lower_name_char would store it as a character.
      if (c == EOF || !lower_name_char(c, record_.name)) return kScriptFailed;
    }
    // Arguments the call leaves out therefore read as 0.
    record_.s0 = record_.s1 = record_.s2 = record_.s3 = 0;
    // The first argument stands for the handle: skipped.
    while ((c = next()) != ',') {
      if (c == ')') return kOk;
      if (c == EOF) return kScriptFailed;
    }
    int32_t* const slots[kArgumentSlots] = {&record_.s0, &record_.s1, &record_.s2, &record_.s3};
    for (int32_t* slot : slots) {
      std::string token;
      int end;
      while ((end = next()) != ',' && end != ')') {
        // Blanks are dropped, even inside quotes, so they pass when the token is already full.
        if (end == EOF || (!is_blank(end) && token.size() == kMaxTokenLength)) return kScriptFailed;
        if (!is_blank(end)) token.push_back(static_cast<char>(end));
      }
      // The name ends parsing here, and later slots stay 0.
      if (!token.empty() && (token[0] == '*' || token[0] == '"')) return take_name(token);
      const auto value = number_argument(token);
      if (!value) return kScriptFailed;
      *slot = *value;
      if (end == ')') return kOk;
    }
    return kOk;
  }

 private:
  int next() { return std::fgetc(in_); }

  // A star or a quoted output ("name/mode") ends the argument list.
  StatusCode take_name(std::string_view token) {
    if (token[0] == '"') return take_output(token, record_);
    // has_output is set for a star too; only the name kNoFileName tells it from a quoted output.
    record_.output_name = std::string(kNoFileName);
    record_.output_mode = std::string(kDefaultMode);
    record_.has_output = true;
    return kOk;
  }

  std::FILE* in_;
  StatementRecord& record_;
};

}  // namespace

// After the first letter, one plus and one of b or t may come in either order: "w+b" and "wb+"
// pass, "wbt" and "w++" do not.
bool is_valid_mode(std::string_view mode) {
  if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return false;
  int plus = 0;
  int kind = 0;
  for (const char c : mode.substr(1)) {
    if (c == '+') ++plus;
    else if (c == 'b' || c == 't') ++kind;
    else return false;
  }
  return plus <= 1 && kind <= 1;
}

StatusCode parse_call(StatementRecord& record) {
  File in = reopen_own_file(kStatementFile);
  if (!in) return kScriptFailed;
  return CallParser(in.get(), record).run();
}

}  // namespace yurn::script
