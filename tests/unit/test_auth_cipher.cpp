// SPDX-License-Identifier: MIT
// The authentication cipher: its cell arithmetic, one clock step, the
// known answers, and the process-wide state behind SetInit and
// Authenticate.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "util/auth_cipher.h"
#include "util/status.h"
#include "yurn_32.h"

namespace yurn::testing {
namespace {

namespace cipher = auth_cipher;
using Block = cipher::Block;

// The cipher is tested from the inside out: folding, splitting a byte into inputs, one clock step
// on the three registers, then whole runs through SetInit and Authenticate. Those two exports
// share one process-wide state, where SetInit loads the blocks and Authenticate clocks the
// registers onward. The fixture resets that state before and after each test, so no test depends
// on what ran earlier.
class AuthCipherTest : public ::testing::Test {
 protected:
  void SetUp() override { cipher::reset_process_cipher(); }
  void TearDown() override { cipher::reset_process_cipher(); }
};

TEST_F(AuthCipherTest, FoldingKeepsSumsThatFitAndNeverGivesZeroForOthers) {
  struct FoldCase {
    uint8_t (*fold)(uint8_t);
    uint8_t sum;
    uint8_t folded;
  };
  // A sum above the limit has the limit subtracted once: 40 - 31 = 9 and 200 - 127 = 73. The limit
  // itself stays, so 62 gives 31 and not 0. The largest sum of two 7-bit cells, 254, still fits
  // the uint8_t.
  const FoldCase cases[] = {
      {cipher::fold31, 0, 0},      {cipher::fold31, 31, 31},    {cipher::fold31, 32, 1},
      {cipher::fold31, 62, 31},    {cipher::fold31, 40, 9},     {cipher::fold127, 0, 0},
      {cipher::fold127, 127, 127}, {cipher::fold127, 128, 1},   {cipher::fold127, 254, 127},
      {cipher::fold127, 200, 73},
  };
  for (const FoldCase& c : cases) {
    EXPECT_EQ(c.fold(c.sum), c.folded) << (c.fold == cipher::fold31 ? "fold31(" : "fold127(") << int{c.sum} << ")";
  }
}

TEST_F(AuthCipherTest, FeedingAByteSplitsItIntoTheThreeInputs) {
  struct FeedCase {
    uint8_t value;
    cipher::StepInputs inputs;
  };
  // l is the low five bits and r the high five, so bits 3 and 4 go into both. m is the low seven
  // bits of the byte rotated left by three. For 0x5A, 01011010, l is 11010 or 0x1A, r is 01011 or
  // 0x0B, and the rotation gives 0xD2, cut to 0x52.
  const FeedCase cases[] = {
      {0xFF, {.l = 31, .m = 127, .r = 31}},
      {0x80, {.l = 0, .m = 4, .r = 16}},
      {0x01, {.l = 1, .m = 8, .r = 0}},
      {0x5A, {.l = 0x1A, .m = 0x52, .r = 0x0B}},
  };
  for (const FeedCase& c : cases) {
    const cipher::StepInputs got = cipher::inputs_of(c.value);
    EXPECT_EQ(got, c.inputs) << "feeding " << int{c.value} << ": l " << int{got.l} << ", m " << int{got.m}
                             << ", r " << int{got.r};
  }
}

TEST_F(AuthCipherTest, OneStepFromZeroRegistersStoresOnlyTheInputs) {
  cipher::Registers registers;
  cipher::clock(registers, cipher::inputs_of(0x01));
  cipher::Registers expected;
  // Feeding 0x01 gives l = 1, m = 8 and r = 0. With all cells zero the feedback sums stay zero
  // too, so only the cells where l and m enter change, and the right register stays clear.
  expected.left[3] = 1;
  expected.middle[5] = 8;
  EXPECT_EQ(registers, expected);
}

// Every new cell from the old ones: a step that stored as it went would
// let the fed cell reach its neighbour within the same step.
TEST_F(AuthCipherTest, AStepShiftsEveryRegisterByOneCell) {
  cipher::Registers registers;
  registers.left = {1, 2, 3, 4, 5, 6, 7};
  registers.middle = {10, 20, 30, 40, 50, 60, 70};
  registers.right = {1, 2, 3, 4, 5};
  // The inputs are XORed into the value arriving at left 3, middle 5 and right 2, so left 3
  // becomes the old left 2 with 0x10 mixed in: 3 ^ 0x10 = 19.
  cipher::clock(registers, {.l = 0x10, .m = 0x40, .r = 0x08});
  // L0 = fold31(L3 + rot5(L6)) = 4 + 14; M0 = fold127(M5 + rot7(M6)) = 60 + 13;
  // R0 = fold31(R2 + R4) = 3 + 5.
  EXPECT_EQ(registers.left, (std::array<uint8_t, 7>{18, 1, 2, 3 ^ 0x10, 4, 5, 6}));
  EXPECT_EQ(registers.middle, (std::array<uint8_t, 7>{73, 10, 20, 30, 40, 50 ^ 0x40, 60}));
  EXPECT_EQ(registers.right, (std::array<uint8_t, 5>{8, 1, 2 ^ 0x08, 3, 4}));
}

// Copies kBlockSize bytes from a raw pointer, so the caller's array must be at least that long.
// Vectors compare by value and print in full when a test fails.
std::vector<uint8_t> bytes(const uint8_t* data) { return {data, data + cipher::kBlockSize}; }

struct Results {
  std::vector<uint8_t> out1, out2;
};

Results authenticate_through_exports() {
  uint8_t out1[8] = {}, out2[8] = {};
  // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
  // used in a function that returns Results. Each call also moves the shared registers on.
  EXPECT_EQ(Authenticate(out1, out2), status::kOk);
  return {bytes(out1), bytes(out2)};
}

const Block kCountingA{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
const Block kCountingB{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
const Block kCountingC{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};

TEST_F(AuthCipherTest, KnownAnswers) {
  struct Answer {
    const char* name;
    Block a, b, c;
    std::vector<uint8_t> out1, out2;
  };
  // Zero blocks give zero output because neither the folded sums nor the XORs can make a set bit
  // out of zeros. One set bit in A is enough to reach both outputs.
  const Answer answers[] = {
      {"zero blocks", {}, {}, {}, std::vector<uint8_t>(8, 0), std::vector<uint8_t>(8, 0)},
      {"one bit in A",
       {0x01},
       {},
       {},
       {0x23, 0x30, 0x00, 0x04, 0x94, 0x03, 0xC5, 0x18},
       {0x04, 0x80, 0x4A, 0x70, 0x10, 0x00, 0x8C, 0x04}},
      {"counting blocks",
       kCountingA,
       kCountingB,
       kCountingC,
       {0x0F, 0x4C, 0xC4, 0x3C, 0xE8, 0xAD, 0xA7, 0x6E},
       {0x97, 0x0E, 0x88, 0xE6, 0xCB, 0x75, 0x80, 0xBB}},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    for (int again = 0; again < 2; ++again) {  // SetInit before each gives the row again
      ASSERT_EQ(SetInit(answer.a.data(), answer.b.data(), answer.c.data()), status::kOk);
      const Results results = authenticate_through_exports();
      EXPECT_EQ(results.out1, answer.out1);
      EXPECT_EQ(results.out2, answer.out2);
    }
  }
}

TEST_F(AuthCipherTest, ASecondAuthenticateGoesOnFromTheRegisters) {
  ASSERT_EQ(SetInit(kCountingA.data(), kCountingB.data(), kCountingC.data()), status::kOk);
  authenticate_through_exports();
  // No SetInit in between, so this run starts where the first one stopped. Its output begins 59
  // ED, where a fresh start would give 0F 4C again.
  const Results second = authenticate_through_exports();
  EXPECT_EQ(second.out1, (std::vector<uint8_t>{0x59, 0xED, 0x03, 0x30, 0x05, 0x79, 0x2C, 0xFA}));
  EXPECT_EQ(second.out2, (std::vector<uint8_t>{0x15, 0xAF, 0xE5, 0xD4, 0xA1, 0x25, 0xFD, 0x4F}));
}

TEST_F(AuthCipherTest, AStateOfOnesOwnLeavesTheProcessStateAlone) {
  ASSERT_EQ(SetInit(kCountingA.data(), kCountingB.data(), kCountingC.data()), status::kOk);
  cipher::CipherState own;
  const Block zero{};
  // Placed between the shared SetInit and its Authenticate on purpose: if the two states were one,
  // these zero blocks would turn the result below into zeros.
  own.set_init(zero.data(), zero.data(), zero.data());
  uint8_t out1[8], out2[8];
  own.authenticate(out1, out2);
  const Results shared = authenticate_through_exports();
  EXPECT_EQ(shared.out1, (std::vector<uint8_t>{0x0F, 0x4C, 0xC4, 0x3C, 0xE8, 0xAD, 0xA7, 0x6E}));
}

TEST_F(AuthCipherTest, NullBlocksAreRefusedAndChangeNothing) {
  ASSERT_EQ(SetInit(kCountingA.data(), kCountingB.data(), kCountingC.data()), status::kOk);
  EXPECT_EQ(SetInit(kCountingA.data(), nullptr, kCountingC.data()), status::kNullBuffer);
  uint8_t out[8] = {};
  EXPECT_EQ(Authenticate(out, nullptr), status::kNullBuffer);
  EXPECT_EQ(Authenticate(nullptr, out), status::kNullBuffer);
  // The registers are still clear, which shows that the refused Authenticate calls did not clock
  // the cipher and that SetInit itself leaves them at zero.
  EXPECT_EQ(cipher::process_cipher().registers(), cipher::Registers{});
  // The known answer for the counting blocks shows that the refused SetInit replaced none of the
  // three, not even A, which was given a valid pointer.
  const Results results = authenticate_through_exports();
  EXPECT_EQ(results.out2, (std::vector<uint8_t>{0x97, 0x0E, 0x88, 0xE6, 0xCB, 0x75, 0x80, 0xBB}));
}

}  // namespace
}  // namespace yurn::testing
