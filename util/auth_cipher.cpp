// SPDX-License-Identifier: MIT
#include "util/auth_cipher.h"

#include <algorithm>

namespace yurn::auth_cipher {

namespace {

constexpr uint8_t kFiveBits = 0x1F;
constexpr uint8_t kSevenBits = 0x7F;
constexpr uint8_t kNibble = 0x0F;

// A sum above the cell's largest value, modulo that value; a multiple of
// it becomes the value itself, never 0.
uint8_t fold(uint8_t sum, uint8_t largest) {
  if (sum <= largest) return sum;
  const auto rest = static_cast<uint8_t>(sum % largest);
  return rest == 0 ? largest : rest;
}

// One-bit left rotations within 5 and 7 bits.
uint8_t rot5(uint8_t x) { return static_cast<uint8_t>(((x << 1) & kFiveBits) | ((x >> 4) & 1)); }
uint8_t rot7(uint8_t x) { return static_cast<uint8_t>(((x << 1) & kSevenBits) | ((x >> 6) & 1)); }

// Shifts the cells up by one: cell 0 takes `first`, the old last one drops out.
template <size_t N>
void shift_in(std::array<uint8_t, N>& cells, uint8_t first) {
  std::copy_backward(cells.begin(), cells.end() - 1, cells.end());
  cells[0] = first;
}

CipherState g_process_cipher;

}  // namespace

uint8_t fold31(uint8_t sum) { return fold(sum, kFiveBits); }
uint8_t fold127(uint8_t sum) { return fold(sum, kSevenBits); }

StepInputs inputs_of(uint8_t value) {
  return {.l = static_cast<uint8_t>(value & kFiveBits),
          .m = static_cast<uint8_t>(((value << 3) | (value >> 5)) & kSevenBits),
          .r = static_cast<uint8_t>(value >> 3)};
}

void clock(Registers& registers, StepInputs inputs) {
  auto& l = registers.left;
  auto& m = registers.middle;
  auto& r = registers.right;
  // The inputs land in cells that the shift fills from their neighbours,
  // so each new value is taken from the old cells before anything moves.
  const uint8_t new_l0 = fold31(static_cast<uint8_t>(l[3] + rot5(l[6])));
  const auto new_l3 = static_cast<uint8_t>(l[2] ^ inputs.l);
  const uint8_t new_m0 = fold127(static_cast<uint8_t>(m[5] + rot7(m[6])));
  const auto new_m5 = static_cast<uint8_t>(m[4] ^ inputs.m);
  const uint8_t new_r0 = fold31(static_cast<uint8_t>(r[2] + r[4]));
  const auto new_r2 = static_cast<uint8_t>(r[1] ^ inputs.r);
  shift_in(l, new_l0);
  l[3] = new_l3;
  shift_in(m, new_m0);
  m[5] = new_m5;
  shift_in(r, new_r0);
  r[2] = new_r2;
}

uint8_t draw_nibble(Registers& registers) {
  clock(registers, {});
  const auto& l = registers.left;
  const auto& r = registers.right;
  const uint8_t m0 = registers.middle[0];
  return static_cast<uint8_t>((((l[0] ^ l[4]) & ~m0) | ((r[0] ^ r[3]) & m0)) & kNibble);
}

void CipherState::set_init(const uint8_t* a, const uint8_t* b, const uint8_t* c) {
  std::copy_n(a, kBlockSize, a_.begin());
  std::copy_n(b, kBlockSize, b_.begin());
  std::copy_n(c, kBlockSize, c_.begin());
  registers_ = {};
}

// Of the two nibbles a digit draws, only the second is kept.
uint8_t CipherState::draw_digit() {
  draw_nibble(registers_);
  return draw_nibble(registers_);
}

void CipherState::authenticate(uint8_t* out1, uint8_t* out2) {
  constexpr size_t kHalf = kBlockSize / 2;
  for (size_t i = 0; i < kHalf; ++i) {
    feed(a_[2 * i]);
    feed(a_[2 * i + 1]);
    feed(c_[i]);
  }
  for (size_t i = 0; i < kHalf; ++i) {
    feed(b_[2 * i]);
    feed(b_[2 * i + 1]);
    feed(c_[kHalf + i]);
  }
  for (size_t i = 0; i < kBlockSize; ++i) {
    const uint8_t d1 = draw_digit();
    const uint8_t d2 = draw_digit();
    const uint8_t d3 = draw_digit();
    const uint8_t d4 = draw_digit();
    out2[i] = static_cast<uint8_t>(d1 << 4 | d2);
    out1[i] = static_cast<uint8_t>(d3 << 4 | d4);
  }
}

CipherState& process_cipher() { return g_process_cipher; }

void reset_process_cipher() { g_process_cipher = CipherState{}; }

}  // namespace yurn::auth_cipher
