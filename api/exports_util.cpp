// SPDX-License-Identifier: MIT
// Exports of the data helpers and DES: argument widths of the ABI, then the
// util/ units.
#include <bit>
#include <cstring>

#include "api/pointer_checks.h"
#include "util/convert.h"
#include "util/des.h"
#include "yurn_32.h"

namespace {

// DES_Encrypt / DES_Decrypt report the bytes written in 32 bits.
uint32_t des_export(const uint8_t* key, int16_t key_len, yurn::des::Direction direction,
                    const uint8_t* in, uint32_t len, uint8_t* out) {
  return static_cast<uint32_t>(
      yurn::des::ecb(yurn::des::form_key(key, key_len), direction, in, len, out));
}

// ic_encrypt / ic_decrypt take the low 16 bits of the length and an 8-byte key.
constexpr uint32_t kIcLengthMask = 0xFFFF;

bool des_pointers_missing(const uint8_t* key, int16_t key_len, const uint8_t* in, uint32_t len,
                          const uint8_t* out) {
  using yurn::api::missing;
  return missing(key, key_len) || missing(in, len) || missing(out, len);
}

bool ic_pointers_missing(const uint8_t* key, const uint8_t* in, uint32_t len, const uint8_t* out) {
  return des_pointers_missing(key, yurn::des::kKeySize, in, len & kIcLengthMask, out);
}

yurn::StatusCode ic_export(const uint8_t* key, yurn::des::Direction direction, const uint8_t* in,
                           uint32_t len, uint8_t* out) {
  yurn::des::ecb(yurn::des::form_key(key, yurn::des::kKeySize), direction, in,
                 len & kIcLengthMask, out);
  return yurn::status::kOk;
}

}  // namespace

using yurn::api::missing;

extern "C" {

int16_t YURN_API short_uchar(int16_t value, uint8_t* out) {
  if (missing(out)) return yurn::status::kNullBuffer;
  yurn::put_u16(static_cast<uint16_t>(value), out);
  return yurn::status::kOk;
}

int16_t YURN_API uchar_short(const uint8_t* in, int16_t* value) {
  if (missing(in) || missing(value)) return yurn::status::kNullBuffer;
  *value = static_cast<int16_t>(yurn::get_u16(in));
  return yurn::status::kOk;
}

// long_uchar and float_uchar are one operation on the value's 32 bits; they
// stay two functions because a float argument travels in another register.
int16_t YURN_API long_uchar(int32_t value, uint8_t* out) {
  if (missing(out)) return yurn::status::kNullBuffer;
  yurn::put_u32(static_cast<uint32_t>(value), out);
  return yurn::status::kOk;
}

int16_t YURN_API float_uchar(float value, uint8_t* out) {
  if (missing(out)) return yurn::status::kNullBuffer;
  yurn::put_u32(std::bit_cast<uint32_t>(value), out);
  return yurn::status::kOk;
}

int16_t YURN_API uchar_long(const uint8_t* in, int32_t* value) {
  if (missing(in) || missing(value)) return yurn::status::kNullBuffer;
  *value = static_cast<int32_t>(yurn::get_u32(in));
  return yurn::status::kOk;
}

int16_t YURN_API uchar_float(const uint8_t* in, float* value) {
  if (missing(in) || missing(value)) return yurn::status::kNullBuffer;
  *value = std::bit_cast<float>(yurn::get_u32(in));
  return yurn::status::kOk;
}

uint8_t YURN_API cr_bcc(int16_t len, const uint8_t* data) {
  if (missing(data, len)) return 0;
  return yurn::check_byte_of(len, data);
}

uint8_t YURN_API ck_bcc(int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::kCheckByteMismatch;
  return yurn::verify_check_byte(len, data);
}

int16_t YURN_API asc_hex(char* text, uint8_t* out, int16_t len) {
  if (missing(text) || missing(out, len)) return yurn::status::kNullBuffer;
  return yurn::hex_to_bytes(text, out, len);
}

int16_t YURN_API hex_asc(const uint8_t* data, char* out, int16_t len) {
  if (missing(data, len) || missing(out)) return yurn::status::kNullBuffer;
  yurn::bytes_to_hex(data, out, len);
  return yurn::status::kOk;
}

int16_t YURN_API asc_asc(const uint8_t* src, uint8_t* dst, uint32_t len) {
  if (missing(src, len) || missing(dst, len)) return yurn::status::kNullBuffer;
  // memmove: a copy between overlapping buffers still arrives unchanged.
  if (len > 0) std::memmove(dst, src, len);
  return yurn::status::kOk;
}

uint8_t YURN_API yurn_xor(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>(a ^ b);
}

// "xor" is an alternative token in C++, so no C++ function can carry the
// name: on ELF the symbol is an assembler alias of yurn_xor (default
// visibility, so the shared library exports it). On Windows the .def file
// maps the export xor to yurn_xor.
#if defined(__ELF__)
asm(".globl xor\n\t.type xor, @function\n\t.set xor, yurn_xor");
#endif

uint8_t YURN_API comm_bcc(int16_t len, char* text) {
  if (missing(text)) return 0;
  return yurn::hex_to_checked_bytes(len, text);
}

uint32_t YURN_API DES_Encrypt(const uint8_t* key, int16_t key_len, const uint8_t* in, uint32_t len,
                             uint8_t* out) {
  if (des_pointers_missing(key, key_len, in, len, out)) return 0;
  return des_export(key, key_len, yurn::des::Direction::kEncrypt, in, len, out);
}

uint32_t YURN_API DES_Decrypt(const uint8_t* key, int16_t key_len, const uint8_t* in, uint32_t len,
                             uint8_t* out) {
  if (des_pointers_missing(key, key_len, in, len, out)) return 0;
  return des_export(key, key_len, yurn::des::Direction::kDecrypt, in, len, out);
}

int16_t YURN_API ic_encrypt(const uint8_t* key, const uint8_t* in, uint32_t len, uint8_t* out) {
  if (ic_pointers_missing(key, in, len, out)) return yurn::status::kNullBuffer;
  return ic_export(key, yurn::des::Direction::kEncrypt, in, len, out);
}

int16_t YURN_API ic_decrypt(const uint8_t* key, const uint8_t* in, uint32_t len, uint8_t* out) {
  if (ic_pointers_missing(key, in, len, out)) return yurn::status::kNullBuffer;
  return ic_export(key, yurn::des::Direction::kDecrypt, in, len, out);
}

}  // extern "C"
