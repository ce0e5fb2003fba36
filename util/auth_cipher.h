// SPDX-License-Identifier: MIT
// The authentication cipher of the cipher-authenticated memory cards: three
// small shift registers (7 cells of 5 bits, 7 of 7 bits, 5 of 5 bits) into
// which three 8-byte blocks are mixed, and from which two 8-byte results
// are drawn.
//
// The library never hands the results to a card itself; applications pass
// them on. The exports work on one state for the whole process
// (process_cipher); a CipherState of one's own (the virtual cards keep
// theirs) leaves that one alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace yurn::auth_cipher {

inline constexpr size_t kBlockSize = 8;
using Block = std::array<uint8_t, kBlockSize>;

inline constexpr size_t kLeftCells = 7;
inline constexpr size_t kMiddleCells = 7;
inline constexpr size_t kRightCells = 5;

struct Registers {
  std::array<uint8_t, kLeftCells> left{};      // 5-bit cells
  std::array<uint8_t, kMiddleCells> middle{};  // 7-bit cells
  std::array<uint8_t, kRightCells> right{};    // 5-bit cells

  bool operator==(const Registers&) const = default;
};

// The three inputs of one clock step.
struct StepInputs {
  uint8_t l = 0;  // 5 bits
  uint8_t m = 0;  // 7 bits
  uint8_t r = 0;  // 5 bits

  bool operator==(const StepInputs&) const = default;
};

// A sum of two 5-bit (7-bit) cells brought back into 1..31 (1..127); sums
// that already fit stay as they are, so 0 stays 0.
uint8_t fold31(uint8_t sum);
uint8_t fold127(uint8_t sum);

// The inputs that feeding one byte clocks in.
StepInputs inputs_of(uint8_t value);

// One clock step: every new cell from the old cells.
void clock(Registers& registers, StepInputs inputs);

// The low nibble that a step with no input leaves to draw.
uint8_t draw_nibble(Registers& registers);

class CipherState {
 public:
  // Keeps the blocks and clears every register cell.
  void set_init(const uint8_t* a, const uint8_t* b, const uint8_t* c);
  // Mixes the blocks into the registers as they stand, then draws the two
  // results; a second call without set_init goes on from where this one
  // left the registers.
  void authenticate(uint8_t* out1, uint8_t* out2);

  const Registers& registers() const { return registers_; }

 private:
  void feed(uint8_t value) { clock(registers_, inputs_of(value)); }
  uint8_t draw_digit();

  Block a_{};
  Block b_{};
  Block c_{};
  Registers registers_{};
};

// The state the exports share, all zero at load.
CipherState& process_cipher();
// Back to all zero (tests).
void reset_process_cipher();

}  // namespace yurn::auth_cipher
