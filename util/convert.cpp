// SPDX-License-Identifier: MIT
#include "util/convert.h"

#include <algorithm>
#include <cstring>

#include "util/check_byte.h"

namespace yurn {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNotHex = -1;

// ASCII only: the text is card data, not words of any locale.
void upper_case(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
}

// Upper-case input only: callers upper-case the text first.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return kNotHex;
}

// Converts up to count byte values of upper-cased text into out and returns
// how many were converted before the first non-hexadecimal character. Byte
// i is written after characters 2i and 2i + 1 were read, so out may be the
// text itself.
size_t convert_hex(const char* text, uint8_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int high = digit_value(text[2 * i]);
    if (high == kNotHex) return i;
    const int low = digit_value(text[2 * i + 1]);
    if (low == kNotHex) return i;
    out[i] = static_cast<uint8_t>((high << 4) | low);
  }
  return count;
}

size_t non_negative(int count) { return count > 0 ? static_cast<size_t>(count) : 0; }

}  // namespace

void put_u16(uint16_t value, uint8_t* out) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t get_u16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

void put_u32(uint32_t value, uint8_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get_u32(const uint8_t* in) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

uint8_t check_byte_of(int count, const uint8_t* bytes) {
  return xor_bytes(bytes, non_negative(count));
}

uint8_t verify_check_byte(int count, const uint8_t* bytes) {
  return check_byte_of(count, bytes) == 0 ? 0 : kCheckByteMismatch;
}

StatusCode hex_to_bytes(char* text, uint8_t* out, int count) {
  upper_case(text);
  const size_t wanted = non_negative(count);
  return convert_hex(text, out, wanted) == wanted ? status::kOk : status::kOutOfReach;
}

void bytes_to_hex(const uint8_t* bytes, char* out, int count) {
  const size_t n = non_negative(count);
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = kHexDigits[bytes[i] >> 4];
    out[2 * i + 1] = kHexDigits[bytes[i] & 0xF];
  }
  out[2 * n] = '\0';
}

uint8_t hex_to_checked_bytes(int length, char* text) {
  upper_case(text);
  const size_t text_length = std::strlen(text);
  const size_t wanted = std::min(non_negative(length) / 2, kCheckedHexMaxBytes);
  // The bytes land over the text they came from: byte i needs characters
  // 2i and 2i + 1 only, which are read before it is written.
  auto* bytes = reinterpret_cast<uint8_t*>(text);
  const size_t converted = convert_hex(text, bytes, wanted);
  const uint8_t check = xor_bytes(bytes, converted);
  bytes[converted] = check;
  // The zero byte stays within the text's own buffer: an empty text holds
  // only its check byte (0), which ends it as well.
  if (converted + 1 <= text_length) bytes[converted + 1] = 0;
  return check;
}

}  // namespace yurn
