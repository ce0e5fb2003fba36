// SPDX-License-Identifier: MIT
#include "script/data_block.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/script_file.h"
#include "script/statement.h"
#include "script/text_scan.h"

namespace yurn::script {

namespace {

using status::kOk;
using status::kScriptFailed;

constexpr std::string_view kNumberEnds = " )}\n\t\r(,";
// "\r" ends a count as it ends a number: a line that ends in "\r\n" keeps
// its count.
constexpr std::string_view kCountEnds = ", }\t\n\r;";
constexpr size_t kCopyPiece = 4096;

// A "0x" number with no digit after it gives this byte: nothing past the
// token is read.
constexpr uint8_t kBareHexMarkerByte = 0;

// The byte of a number token: "0xA" or "0x41..." (two digits at most,
// a character that is no digit counting 0), else decimal modulo 256.
uint8_t number_byte(std::string_view token) {
  if (!has_hex_marker(token)) return static_cast<uint8_t>(decimal_value(token));
  const auto digit = [&](size_t at) { return hex_digit(token[at]).value_or(0); };
  if (token.size() == 2) return kBareHexMarkerByte;
  if (token.size() == 3) return static_cast<uint8_t>(digit(2));
  return static_cast<uint8_t>(digit(2) << 4 | digit(3));
}

// An offset the C library can seek to (long is 32 bits on Windows).
constexpr bool seekable(uint32_t offset) {
  if constexpr (sizeof(long) > sizeof(uint32_t)) return true;
  return offset <= static_cast<uint32_t>(LONG_MAX);
}

bool copy_bytes(std::FILE* from, std::FILE* to, uint64_t count) {
  std::array<uint8_t, kCopyPiece> piece{};
  while (count > 0) {
    const size_t want = count < piece.size() ? static_cast<size_t>(count) : piece.size();
    const size_t got = std::fread(piece.data(), 1, want, from);
    if (got != want || std::fwrite(piece.data(), 1, got, to) != got) return false;
    count -= got;
  }
  return true;
}

// The size of the file as it stands now; nothing when it cannot be told.
std::optional<uint64_t> size_of(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(file);
  if (size < 0) return std::nullopt;
  return static_cast<uint64_t>(size);
}

class BlockBuilder {
 public:
  BlockBuilder(std::FILE* in, std::FILE* out, uint32_t usable_bytes) : in_(in), out_(out), usable_(usable_bytes) {}

  StatusCode run() {
    int c;
    while ((c = next()) != '{') {
      if (c == EOF) return kScriptFailed;
    }
    for (;;) {
      c = next();
      StatusCode result = kOk;
      switch (c) {
        case EOF: return kScriptFailed;
        case '}': return finish();
        case '"': result = string_item(); break;
        case '\'': result = character_item(); break;
        case '<': result = include_item(); break;
        case '(': group_start_ = count_; break;
        case ')': result = repeat_item(); break;
        default:
          if (is_decimal_digit(c)) result = number_item(c);
          break;  // separators and characters that start no item
      }
      if (result != kOk) return result;
    }
  }

 private:
  int next() { return std::fgetc(in_); }
  // The character that ended a token is the block's next character.
  void read_again(int c) { std::ungetc(c, in_); }

  int next_not_space() {
    int c;
    while ((c = next()) == ' ') {
    }
    return c;
  }

  // Whether `more` bytes still fit what the statement can use: the check
  // comes before they are written, so a block that asks for gigabytes
  // writes none of them.
  bool room_for(uint64_t more) const { return more <= usable_ - count_; }

  StatusCode append(uint8_t byte) {
    if (!room_for(1) || std::fputc(byte, out_) == EOF) return kScriptFailed;
    ++count_;
    return kOk;
  }

  // Characters up to one of `ends` (left as the next character), at most
  // kMaxTokenLength of them; nothing at the end of the file.
  std::optional<std::string> token_until(std::string token, std::string_view ends) {
    for (;;) {
      const int c = next();
      if (c == EOF) return std::nullopt;
      if (ends.find(static_cast<char>(c)) != std::string_view::npos) {
        read_again(c);
        return token;
      }
      if (token.size() == kMaxTokenLength) return std::nullopt;
      token.push_back(static_cast<char>(c));
    }
  }

  // Characters up to `close` (consumed), spaces dropped.
  std::optional<std::string> enclosed(char close) {
    std::string text;
    for (;;) {
      const int c = next();
      if (c == EOF) return std::nullopt;
      if (c == close) return text;
      if (c == ' ') continue;
      if (text.size() == kMaxTokenLength) return std::nullopt;
      text.push_back(static_cast<char>(c));
    }
  }

  StatusCode string_item() {
    for (;;) {
      const int c = next();
      if (c == EOF) return kScriptFailed;
      if (c == '"') return kOk;
      if (append(static_cast<uint8_t>(c)) != kOk) return kScriptFailed;
    }
  }

  StatusCode character_item() {
    const int byte = next();
    if (byte == EOF) return kScriptFailed;
    if (append(static_cast<uint8_t>(byte)) != kOk) return kScriptFailed;
    if (byte == '\'') return kOk;
    int c;
    while ((c = next()) != '\'') {
      if (c == EOF) return kScriptFailed;
    }
    return kOk;
  }

  StatusCode number_item(int first) {
    const auto token = token_until(std::string(1, static_cast<char>(first)), kNumberEnds);
    if (!token) return kScriptFailed;
    return append(number_byte(*token));
  }

  // After ">" or "]": "[" opens the next part; "}" and ")" belong to the
  // block; any other character is lost. False at the end of the file.
  bool opens_part(bool& opens) {
    const int c = next_not_space();
    if (c == EOF) return false;
    opens = c == '[';
    if (c == '}' || c == ')') read_again(c);
    return true;
  }

  StatusCode include_item() {
    const auto path = enclosed('>');
    if (!path) return kScriptFailed;
    uint32_t offset = 0;
    uint32_t length = 0;
    bool opens = false;
    if (!opens_part(opens)) return kScriptFailed;
    if (opens) {
      const auto text = enclosed(']');
      if (!text) return kScriptFailed;
      const auto offset_value = checked_decimal_value(*text);
      if (!offset_value) return kScriptFailed;
      offset = *offset_value;
      if (!opens_part(opens)) return kScriptFailed;
      if (opens) {
        const auto count = enclosed(']');
        const auto length_value = count ? checked_decimal_value(*count) : std::nullopt;
        if (!length_value) return kScriptFailed;
        length = *length_value;
      }
    }
    return copy_include(*path, offset, length);
  }

  // The file as it stood when opened: one that grows while it is copied
  // (the data file itself, a device without end) stops there. The data
  // file's bytes so far are on disk first, so that a block may include it.
  StatusCode copy_include(const std::string& path, uint32_t offset, uint32_t length) {
    if (std::fflush(out_) != 0) return kScriptFailed;
    File file = open_named_file(path.c_str());
    if (!file || !seekable(offset)) return kScriptFailed;
    const auto size = size_of(file.get());
    if (!size || std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return kScriptFailed;
    const uint64_t left = *size > offset ? *size - offset : 0;
    const uint64_t count = length > 0 ? length : left;
    // A length past the file's end fails as the copy would, before it.
    if (count > left || !room_for(count) || !copy_bytes(file.get(), out_, count)) return kScriptFailed;
    count_ += static_cast<uint32_t>(count);
    return kOk;
  }

  StatusCode repeat_item() {
    // A ")" with no "(" before it has no group to repeat.
    if (next() != '*' || !group_start_) return kScriptFailed;
    const int first = next_not_space();
    if (first == EOF) return kScriptFailed;
    read_again(first);
    const auto token = token_until({}, kCountEnds);
    if (!token) return kScriptFailed;
    const auto count = count_value(*token);
    if (!count) return kScriptFailed;
    return repeat_group(*count);
  }

  // The bytes since the group's start, count times in all.
  StatusCode repeat_group(uint32_t count) {
    const uint32_t group_bytes = count_ - *group_start_;
    if (count > 1 && !room_for(uint64_t{group_bytes} * (count - 1))) return kScriptFailed;
    File group = create_own_file(kGroupFile);
    if (!group) return kScriptFailed;
    bool written = std::fseek(out_, static_cast<long>(*group_start_), SEEK_SET) == 0 &&
                   copy_bytes(out_, group.get(), group_bytes) && std::fseek(out_, 0, SEEK_END) == 0;
    // An empty group gives nothing however often it is repeated: no pass
    // over it for each of a count that may run into the billions.
    for (uint32_t copy = 1; written && group_bytes > 0 && copy < count; ++copy) {
      written = std::fseek(group.get(), 0, SEEK_SET) == 0 && copy_bytes(group.get(), out_, group_bytes);
      count_ += group_bytes;
    }
    group.reset();
    remove_file(kGroupFile);
    return written ? kOk : kScriptFailed;
  }

  StatusCode finish() {
    if (count_ > 0) return kOk;
    for (size_t i = 0; i < kEmptyBlockBytes; ++i) {
      if (std::fputc(kEmptyBlockByte, out_) == EOF) return kScriptFailed;
    }
    return kOk;
  }

  std::FILE* in_;
  std::FILE* out_;
  // Bytes written so far, never more than usable_.
  uint32_t count_ = 0;
  const uint32_t usable_;
  // A single mark, kept until the next "(": groups do not nest.
  std::optional<uint32_t> group_start_;
};

}  // namespace

StatusCode build_data_file(int32_t usable_bytes) {
  File in = reopen_own_file(kStatementFile);
  if (!in) return kScriptFailed;
  File out = create_own_file(kDataFile);
  const auto usable = static_cast<uint32_t>(std::max(usable_bytes, int32_t{0}));
  StatusCode result = out ? BlockBuilder(in.get(), out.get(), usable).run() : kScriptFailed;
  if (out && !close_file(out)) result = kScriptFailed;
  if (result != kOk) {
    remove_file(kDataFile);
    remove_file(kGroupFile);
  }
  return result;
}

}  // namespace yurn::script
