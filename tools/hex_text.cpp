// SPDX-License-Identifier: MIT
#include "tools/hex_text.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace yurn::cli {

namespace {

// Writes bytes as an xxd-style dump and reads bytes back from such a dump or from loose hex.
// parse_hex_text looks at the first line alone to choose the form: a dump is cut line by line to
// its hex column, anything else goes whole to parse_pairs. Both ways end in parse_pairs, which
// appends to the caller's vector and returns an empty string on success.
constexpr size_t kBytesPerLine = 16;
constexpr size_t kBytesPerGroup = 2;
constexpr char kColumnGap[] = "  ";

bool printable(uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// xxd prints at least this many offset digits; fewer is hex typed with colons.
constexpr size_t kMinOffsetDigits = 6;

// "0000001f: ..." : the offset's hex digits, a colon, a space.
bool is_dump_line(const std::string& line) {
  const size_t colon = line.find(':');
  // "aa:bb" has its first colon at 2, below the minimum of 6, so it stays plain hex.
  if (colon == std::string::npos || colon < kMinOffsetDigits || line.compare(colon, 2, ": ") != 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
  }
  return true;
}

// The hex column of a dump line: after the colon, up to the gap before the text.
std::string hex_column(const std::string& line) {
  const size_t start = line.find(':') + 1;
  // The first double space ends the column. On a short last row that is the padding, which comes
  // before the text column.
  const size_t gap = line.find(kColumnGap, start + 1);
  return line.substr(start, gap == std::string::npos ? std::string::npos : gap - start);
}

// Digits are joined before pairing, so "A AB B" gives AA BB. Both checks run before the first
// push_back, so a failure adds nothing to `bytes`.
std::string parse_pairs(const std::string& text, std::vector<uint8_t>& bytes) {
  std::string digits;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == ':') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::string("'") + c + "' is not a hex digit";
    digits += c;
  }
  if (digits.size() % 2 != 0) return "an odd number of hex digits";
  for (size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return {};
}

}  // namespace

std::string spaced_hex(std::span<const uint8_t> bytes) {
  std::string text;
  char pair[4];
  for (const uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", b);
    text += pair;
  }
  return text;
}

std::string xxd_dump(uint32_t first_offset, std::span<const uint8_t> bytes) {
  std::string out;
  char piece[16];
  for (size_t row = 0; row < bytes.size(); row += kBytesPerLine) {
    std::snprintf(piece, sizeof piece, "%08x:", static_cast<unsigned>(first_offset + row));
    out += piece;
    // Runs over all 16 columns even on a short row; missing bytes become two spaces, which keeps
    // the text column aligned.
    for (size_t i = 0; i < kBytesPerLine; ++i) {
      if (i % kBytesPerGroup == 0) out += ' ';
      if (row + i < bytes.size()) {
        std::snprintf(piece, sizeof piece, "%02x", bytes[row + i]);
        out += piece;
      } else {
        out += "  ";
      }
    }
    out += kColumnGap;
    for (size_t i = row; i < row + kBytesPerLine && i < bytes.size(); ++i) out += printable(bytes[i]) ? char(bytes[i]) : '.';
    out += '\n';
  }
  return out;
}

// The "no bytes" tests look at the whole vector, so they count on the caller passing it in empty.
std::string parse_hex_text(const std::string& text, std::vector<uint8_t>& bytes) {
  std::istringstream in(text);
  std::string first;
  std::getline(in, first);
  if (!is_dump_line(first)) {
    const std::string problem = parse_pairs(text, bytes);
    if (problem.empty() && bytes.empty()) return "no bytes";
    return problem;
  }
  in.clear();
  in.seekg(0);
  size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty()) continue;
    if (!is_dump_line(line)) return "line " + std::to_string(number) + " is not a line of a hex dump";
    const std::string problem = parse_pairs(hex_column(line), bytes);
    if (!problem.empty()) return "line " + std::to_string(number) + ": " + problem;
  }
  return bytes.empty() ? "no bytes" : std::string();
}

}  // namespace yurn::cli
