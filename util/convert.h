// SPDX-License-Identifier: MIT
// Numbers in byte buffers, hexadecimal text and the frames' check byte, for
// applications' own use. Nothing here touches the reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "util/status.h"

namespace yurn {

// ck_bcc's answer for a run whose check byte does not match.
inline constexpr uint8_t kCheckByteMismatch = 0x76;

// comm_bcc works in a 300-byte area: the data bytes, their check byte and
// a zero byte.
inline constexpr size_t kCheckedHexArea = 300;
inline constexpr size_t kCheckedHexMaxBytes = kCheckedHexArea - 2;

// Numbers travel least significant byte first.
void put_u16(uint16_t value, uint8_t* out);
uint16_t get_u16(const uint8_t* in);
void put_u32(uint32_t value, uint8_t* out);
uint32_t get_u32(const uint8_t* in);

// XOR of count bytes; 0 for a count of 0 or less.
uint8_t check_byte_of(int count, const uint8_t* bytes);

// 0 when count bytes (the last being their check byte) XOR to 0, or when
// count is 0 or less; kCheckByteMismatch otherwise.
uint8_t verify_check_byte(int count, const uint8_t* bytes);

// Upper-cases the whole zero-terminated text in place, then converts its
// first 2 * count characters into count bytes. At the first character that
// is no hexadecimal digit it returns status::kOutOfReach, the bytes before
// it stored. Nothing is converted for a count of 0 or less.
StatusCode hex_to_bytes(char* text, uint8_t* out, int count);

// Writes 2 * count upper-case hexadecimal characters and a zero byte; a
// count of 0 or less writes only the zero byte.
void bytes_to_hex(const uint8_t* bytes, char* out, int count);

// Replaces the first length / 2 byte values of a hexadecimal text by the
// bytes, their check byte and a zero byte, and returns the check byte.
// At most kCheckedHexMaxBytes bytes are converted; a negative length counts
// as 0. At a character that is no hexadecimal digit the conversion stops
// and the bytes before it are the ones written and checked. The zero byte
// is left out where it would fall past the text's own terminator (an empty
// text: its check byte, 0, ends it).
uint8_t hex_to_checked_bytes(int length, char* text);

}  // namespace yurn
