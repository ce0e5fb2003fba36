// SPDX-License-Identifier: MIT
// Single DES (FIPS 46-3) in electronic codebook mode over a caller's buffer.
//
// Bit 1 of a key or a block is the most significant bit of its first byte.
// The cipher keeps no state between calls, so it may run on many threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace yurn::des {

inline constexpr size_t kBlockSize = 8;
inline constexpr size_t kKeySize = 8;

using Key = std::array<uint8_t, kKeySize>;

enum class Direction { kEncrypt, kDecrypt };

// The caller's key of key_length bytes as an 8-byte key: a shorter key is
// completed with zero bytes, a longer one cut to its first 8 bytes, and a
// negative length counts as 0 (the all-zero key).
Key form_key(const uint8_t* key, int key_length);

// The input length rounded up to whole blocks: the bytes ecb() writes.
constexpr size_t padded_length(size_t length) {
  return (length + kBlockSize - 1) / kBlockSize * kBlockSize;
}

// Enciphers or deciphers length bytes of input block by block, the last
// partial block completed with zero bytes, into padded_length(length) bytes
// of output, and returns that count. Each block passes through a temporary
// of its own, so the output may be the input or overlap it anywhere, and
// the length has no limit.
size_t ecb(const Key& key, Direction direction, const uint8_t* input, size_t length,
           uint8_t* output);

}  // namespace yurn::des
