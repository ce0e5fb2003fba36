// SPDX-License-Identifier: MIT
// The hexadecimal and check-byte helpers on any text and count. Every
// buffer is exactly as large as the call may use, so that the sanitizer
// sees any byte read or written past it.
//
// Input: a 16-bit count (high byte first), then the text or bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "scripted_session.h"
#include "yurn_32.h"

namespace {

using yurn::fuzz::require;

// The input as a zero-terminated text in a buffer of its own length.
std::vector<char> text_of(const uint8_t* bytes, size_t size) {
  std::vector<char> text(bytes, bytes + size);
  text.push_back('\0');
  text.resize(std::strlen(text.data()) + 1);
  return text;
}

void fuzz_asc_hex(int16_t count, const uint8_t* bytes, size_t size) {
  std::vector<char> text = text_of(bytes, size);
  std::vector<uint8_t> out(count > 0 ? static_cast<size_t>(count) : 1);
  const int16_t result = asc_hex(text.data(), out.data(), count);
  require(result == 0 || result == YURN_OUT_OF_REACH, "asc_hex answers 0 or out of reach");
}

void fuzz_hex_asc(int16_t count, const uint8_t* bytes, size_t size) {
  const size_t n = count > 0 ? std::min<size_t>(static_cast<size_t>(count), size) : 0;
  const std::vector<uint8_t> data(bytes, bytes + n);
  std::vector<char> out(2 * n + 1, 'x');
  hex_asc(data.empty() ? bytes : data.data(), out.data(), static_cast<int16_t>(count > 0 ? n : count));
  require(std::strlen(out.data()) == 2 * n, "hex_asc writes two characters a byte and a zero");
}

void fuzz_comm_bcc(int16_t length, const uint8_t* bytes, size_t size) {
  std::vector<char> text = text_of(bytes, size);
  comm_bcc(length, text.data());
}

void fuzz_check_bytes(int16_t count, const uint8_t* bytes, size_t size) {
  const size_t n = count > 0 ? std::min<size_t>(static_cast<size_t>(count), size) : 0;
  const std::vector<uint8_t> data(bytes, bytes + n);
  const int16_t used = count > 0 ? static_cast<int16_t>(n) : count;
  const uint8_t* run = data.empty() ? bytes : data.data();
  const uint8_t check = cr_bcc(used, run);
  std::vector<uint8_t> checked(data);
  checked.push_back(check);
  require(ck_bcc(static_cast<int16_t>(checked.size()), checked.data()) == 0, "a run with its own check byte checks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto count = static_cast<int16_t>(data[0] << 8 | data[1]);
  fuzz_asc_hex(count, data + 2, size - 2);
  fuzz_hex_asc(count, data + 2, size - 2);
  fuzz_comm_bcc(count, data + 2, size - 2);
  fuzz_check_bytes(count, data + 2, size - 2);
  return 0;
}
