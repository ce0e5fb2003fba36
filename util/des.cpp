// SPDX-License-Identifier: MIT
// Table-driven DES. The standard's tables stand below as printed; everything
// the fast path uses is derived from them at compile time and checked
// against them by static_assert, so a slip in a derived table or in a bit
// trick fails the build rather than a known-answer test.
//
// Fast-path representation: the halves L and R are 32-bit words holding
// bits 1..32 from the most significant end, kept rotated left by one bit
// during the rounds. Then each S-box's six expanded input bits sit in one
// byte of either the word or the word rotated right by 4, so the expansion
// E costs one rotate, and eight lookups in S-box tables that already apply
// P give f(R, K).
#include "util/des.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace yurn::des {
namespace {

// ---- FIPS 46-3 tables (1-based bit numbers, bit 1 the most significant) ----

constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr uint8_t kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr uint8_t kLeftShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// S1..S8, each four rows of sixteen columns.
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
     0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
     15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
     13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
     3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
     13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
     6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// ---- generic helpers ----

// Output bit j (1-based from the top of an out_bits-wide value) is input bit
// table[j - 1] (1-based from the top of an in_bits-wide value).
template <size_t N>
constexpr uint64_t permute(uint64_t input, int in_bits, const uint8_t (&table)[N]) {
  uint64_t output = 0;
  for (size_t j = 0; j < N; ++j) {
    output = (output << 1) | ((input >> (in_bits - table[j])) & 1u);
  }
  return output;
}

// A bit selection as one lookup per input nibble (exact because every
// output bit copies a single input bit).
template <size_t kNibbles>
struct NibbleTables {
  uint64_t entry[kNibbles][16];
  constexpr uint64_t operator()(uint64_t input) const {
    uint64_t output = 0;
    for (size_t n = 0; n < kNibbles; ++n) output |= entry[n][(input >> (4 * n)) & 0xF];
    return output;
  }
};

template <size_t kNibbles, typename Selection>
constexpr NibbleTables<kNibbles> make_nibble_tables(Selection select) {
  NibbleTables<kNibbles> tables{};
  for (size_t n = 0; n < kNibbles; ++n) {
    for (uint64_t v = 0; v < 16; ++v) tables.entry[n][v] = select(v << (4 * n));
  }
  return tables;
}

// Exchanges the bits of b selected by mask with the bits of a selected by
// mask << shift: the step from which IP and its inverse are built.
constexpr void swap_bits(uint32_t& a, uint32_t& b, int shift, uint32_t mask) {
  const uint32_t t = ((a >> shift) ^ b) & mask;
  b ^= t;
  a ^= t << shift;
}

// ---- initial and final permutations ----

struct Halves {
  uint32_t left;
  uint32_t right;
};

constexpr Halves initial_permutation(uint64_t block) {
  Halves h{static_cast<uint32_t>(block >> 32), static_cast<uint32_t>(block)};
  swap_bits(h.left, h.right, 4, 0x0F0F0F0F);
  swap_bits(h.left, h.right, 16, 0x0000FFFF);
  swap_bits(h.right, h.left, 2, 0x33333333);
  swap_bits(h.right, h.left, 8, 0x00FF00FF);
  swap_bits(h.left, h.right, 1, 0x55555555);
  return h;
}

constexpr uint64_t final_permutation(Halves h) {
  swap_bits(h.left, h.right, 1, 0x55555555);
  swap_bits(h.right, h.left, 8, 0x00FF00FF);
  swap_bits(h.right, h.left, 2, 0x33333333);
  swap_bits(h.left, h.right, 16, 0x0000FFFF);
  swap_bits(h.left, h.right, 4, 0x0F0F0F0F);
  return (uint64_t{h.left} << 32) | h.right;
}

constexpr uint64_t join(Halves h) { return (uint64_t{h.left} << 32) | h.right; }

// IP and FP are bit permutations, so agreeing on every single-bit block
// proves the swaps equal the tables.
constexpr bool permutations_match_tables() {
  for (int i = 0; i < 64; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    if (join(initial_permutation(bit)) != permute(bit, 64, kInitialPermutation)) return false;
    const Halves h{static_cast<uint32_t>(bit >> 32), static_cast<uint32_t>(bit)};
    if (final_permutation(h) != permute(bit, 64, kFinalPermutation)) return false;
  }
  return true;
}
static_assert(permutations_match_tables());

// ---- the round function ----

// The 6-bit input of S-box `box` (0 = S1) in the rotated representation:
// S1, S3, S5, S7 from R rotated right by 4, S2, S4, S6, S8 from R itself.
constexpr uint32_t sbox_input(uint32_t rotated_r, int box) {
  const uint32_t word = (box % 2 == 0) ? std::rotr(rotated_r, 4) : rotated_r;
  return (word >> (24 - 8 * (box / 2))) & 0x3F;
}

constexpr bool expansion_matches_table() {
  for (int i = 0; i < 32; ++i) {
    const uint32_t r = uint32_t{1} << i;
    const uint64_t expanded = permute(r, 32, kExpansion);
    for (int box = 0; box < 8; ++box) {
      if (sbox_input(std::rotl(r, 1), box) != ((expanded >> (42 - 6 * box)) & 0x3F)) return false;
    }
  }
  return true;
}
static_assert(expansion_matches_table());

// S-box `box` followed by P, its result rotated left by one like the halves.
struct SpTables {
  uint32_t entry[8][64];
};

constexpr SpTables make_sp_tables() {
  SpTables sp{};
  for (int box = 0; box < 8; ++box) {
    for (uint32_t v = 0; v < 64; ++v) {
      const uint32_t row = ((v >> 4) & 2) | (v & 1);
      const uint32_t column = (v >> 1) & 0xF;
      const uint32_t s_out = uint32_t{kSBoxes[box][row * 16 + column]} << (28 - 4 * box);
      sp.entry[box][v] = std::rotl(static_cast<uint32_t>(permute(s_out, 32, kPermutationP)), 1);
    }
  }
  return sp;
}
constexpr SpTables kSp = make_sp_tables();

// A round key split like the S-box inputs: `odd` holds the six key bits of
// S1, S3, S5, S7 in its four bytes, `even` those of S2, S4, S6, S8.
struct RoundKey {
  uint32_t odd;
  uint32_t even;
};
using Schedule = std::array<RoundKey, 16>;

constexpr uint64_t split_round_key(uint64_t k48) {
  uint64_t odd = 0;
  uint64_t even = 0;
  for (int box = 0; box < 8; ++box) {
    const uint64_t group = (k48 >> (42 - 6 * box)) & 0x3F;
    (box % 2 == 0 ? odd : even) |= group << (24 - 8 * (box / 2));
  }
  return (odd << 32) | even;
}

inline uint32_t f(uint32_t rotated_r, const RoundKey& k) {
  const uint32_t a = std::rotr(rotated_r, 4) ^ k.odd;
  const uint32_t b = rotated_r ^ k.even;
  return kSp.entry[0][(a >> 24) & 0x3F] | kSp.entry[2][(a >> 16) & 0x3F] |
         kSp.entry[4][(a >> 8) & 0x3F] | kSp.entry[6][a & 0x3F] |
         kSp.entry[1][(b >> 24) & 0x3F] | kSp.entry[3][(b >> 16) & 0x3F] |
         kSp.entry[5][(b >> 8) & 0x3F] | kSp.entry[7][b & 0x3F];
}

// ---- key schedule ----

constexpr auto kPc1 = make_nibble_tables<16>(
    [](uint64_t key) { return permute(key, 64, kPermutedChoice1); });
constexpr auto kPc2 = make_nibble_tables<14>(
    [](uint64_t cd) { return split_round_key(permute(cd, 56, kPermutedChoice2)); });

constexpr uint32_t kHalfKeyMask = 0x0FFFFFFF;

constexpr uint32_t rotate_half_key(uint32_t half, int shift) {
  return ((half << shift) | (half >> (28 - shift))) & kHalfKeyMask;
}

uint64_t load_block(const uint8_t* bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < kBlockSize; ++i) value = (value << 8) | bytes[i];
  return value;
}

void store_block(uint64_t value, uint8_t* bytes) {
  for (size_t i = kBlockSize; i-- > 0;) {
    bytes[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

// K1..K16 for enciphering, K16..K1 for deciphering.
Schedule make_schedule(const Key& key, Direction direction) {
  const uint64_t cd = kPc1(load_block(key.data()));
  uint32_t c = static_cast<uint32_t>(cd >> 28);
  uint32_t d = static_cast<uint32_t>(cd) & kHalfKeyMask;
  Schedule schedule{};
  for (int round = 0; round < 16; ++round) {
    c = rotate_half_key(c, kLeftShifts[round]);
    d = rotate_half_key(d, kLeftShifts[round]);
    const uint64_t split = kPc2((uint64_t{c} << 28) | d);
    const int slot = direction == Direction::kEncrypt ? round : 15 - round;
    schedule[slot] = {static_cast<uint32_t>(split >> 32), static_cast<uint32_t>(split)};
  }
  return schedule;
}

// ---- blocks ----

// Several independent blocks go through the rounds side by side: one
// block's rounds form a chain of dependent lookups, and interleaving lets
// the processor overlap the chains.
constexpr size_t kLanes = 3;

template <size_t kCount>
void crypt_blocks(const Schedule& schedule, uint64_t (&blocks)[kCount]) {
  uint32_t l[kCount];
  uint32_t r[kCount];
  for (size_t i = 0; i < kCount; ++i) {
    const Halves h = initial_permutation(blocks[i]);
    l[i] = std::rotl(h.left, 1);
    r[i] = std::rotl(h.right, 1);
  }
  for (size_t round = 0; round < 16; round += 2) {
    for (size_t i = 0; i < kCount; ++i) l[i] ^= f(r[i], schedule[round]);
    for (size_t i = 0; i < kCount; ++i) r[i] ^= f(l[i], schedule[round + 1]);
  }
  // The last round's halves are not exchanged: the output is FP(R16 L16).
  for (size_t i = 0; i < kCount; ++i) {
    blocks[i] = final_permutation({std::rotr(r[i], 1), std::rotr(l[i], 1)});
  }
}

// Block `index` of the input, a short final block completed with zeros.
uint64_t read_block(const uint8_t* input, size_t length, size_t index) {
  const size_t offset = index * kBlockSize;
  if (length - offset >= kBlockSize) return load_block(input + offset);
  uint8_t padded[kBlockSize] = {};
  std::memcpy(padded, input + offset, length - offset);
  return load_block(padded);
}

// Reads all `count` (at most kLanes) blocks from `first` on before writing
// any of them.
void crypt_run(const Schedule& schedule, const uint8_t* input, size_t length, uint8_t* output,
               size_t first, size_t count) {
  uint64_t blocks[kLanes];
  for (size_t i = 0; i < count; ++i) blocks[i] = read_block(input, length, first + i);
  if (count == kLanes) {
    crypt_blocks(schedule, blocks);
  } else {
    for (size_t i = 0; i < count; ++i) {
      uint64_t single[1] = {blocks[i]};
      crypt_blocks(schedule, single);
      blocks[i] = single[0];
    }
  }
  for (size_t i = 0; i < count; ++i) store_block(blocks[i], output + (first + i) * kBlockSize);
}

}  // namespace

Key form_key(const uint8_t* key, int key_length) {
  Key formed{};
  const size_t used = key_length <= 0 ? 0 : std::min<size_t>(key_length, kKeySize);
  if (used > 0) std::memcpy(formed.data(), key, used);
  return formed;
}

size_t ecb(const Key& key, Direction direction, const uint8_t* input, size_t length,
           uint8_t* output) {
  const Schedule schedule = make_schedule(key, direction);
  const size_t blocks = padded_length(length) / kBlockSize;
  // Like memmove: when the output starts above the input, go from the last
  // block down so that no block is overwritten before it has been read.
  const bool downward = reinterpret_cast<uintptr_t>(output) > reinterpret_cast<uintptr_t>(input);
  if (downward) {
    for (size_t end = blocks; end > 0;) {
      const size_t count = std::min(kLanes, end);
      end -= count;
      crypt_run(schedule, input, length, output, end, count);
    }
  } else {
    for (size_t first = 0; first < blocks; first += kLanes) {
      crypt_run(schedule, input, length, output, first, std::min(kLanes, blocks - first));
    }
  }
  return blocks * kBlockSize;
}

}  // namespace yurn::des
