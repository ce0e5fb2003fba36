// SPDX-License-Identifier: MIT
// SLE4428 / SLE4418: bounds of both chips, pieces of 144 and of 72 card
// bytes, the 16-bit address field, and the secure code against the model.
#include <array>
#include <functional>
#include <memory>

#include "card_test.h"
#include "sim/cards/sle4428_model.h"

namespace yurn::testing {
namespace {

using Model = sim::Sle4428Model;

// Code a fresh model accepts. ErrorCounterCountsDownAndLocks shows that even this one is refused
// once the error counter has reached 0.
const std::array<uint8_t, 2> kDeliveredCode{0xFF, 0xFF};

// Bytes 7 and 8 of a frame hold the card address, high byte first: 01 2C gives 0x012C = 300.
uint16_t address_of(const Bytes& frame) { return static_cast<uint16_t>(frame[7] << 8 | frame[8]); }
// Holds for read frames only. In a write frame the data starts at byte 9, so 12 34 of a code write
// would come out as a count of 0x1234.
uint16_t count_of(const Bytes& frame) { return static_cast<uint16_t>(frame[9] << 8 | frame[10]); }

class Sle4428Test : public CardTest<Model, Model::Kind::kSle4428> {
 protected:
  // The base set-up has to run first, because fill_pattern() writes through card().
  void SetUp() override {
    CardTest::SetUp();
    fill_pattern();
  }
  // The pattern belongs to the card in use, so it is filled again after each change of kind.
  void use_patterned(Model::Kind kind) {
    use(kind);
    fill_pattern();
  }
  // Data bytes that differ from cell to cell, so that a byte from the
  // wrong cell shows.
  void fill_pattern() {
    // Cells 0 to 3 and 1021 to 1023 keep what the model put there: the first are the header
    // chk_4428 reads, and the last two hold the code. i * 7 alone repeats every 256 cells, and i
    // >> 8 breaks that: cell 44 holds 52, cell 300 holds 2101 mod 256 = 53.
    for (size_t i = 4; i < 1021; ++i) card().memory()[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  }
  // Clears the recorded requests, so a test that calls this counts frames from its own first call.
  void present_delivered_code() {
    ASSERT_EQ(csc_4428(handle, 2, kDeliveredCode.data()), 0);
    reader.clear_requests();
  }
};

using Case = CallCase;

TEST_F(Sle4428Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  // Static, so that the lambdas can use it without a capture. 2048 bytes also cover a protection
  // read, which fills two bytes for each cell.
  static uint8_t b[2048] = {};
  // The address is judged before the count, so swr_4428(1022, 2) is a bad address and not a bad
  // length. Reads on the SLE4428 go up to 1023, but writes and protection calls stop at 1020: 1000
  // + 22 = 1022 exceeds 1021 and is refused for its length, where 21 bytes would just fit.
  const Case cases[] = {
      {"srd_4428(1024, 1)", [](int32_t h) { return srd_4428(h, 1024, 1, b); }, status::kBadAddress},
      {"srd_4428(-1, 1)", [](int32_t h) { return srd_4428(h, -1, 1, b); }, status::kBadAddress},
      {"srd_4428(1023, 2)", [](int32_t h) { return srd_4428(h, 1023, 2, b); }, status::kBadLength},
      {"srd_4428(0, 0)", [](int32_t h) { return srd_4428(h, 0, 0, b); }, status::kBadLength},
      {"srd_4418(1024, 1)", [](int32_t h) { return srd_4418(h, 1024, 1, b); }, status::kBadAddress},
      {"srd_4418(0, 1025)", [](int32_t h) { return srd_4418(h, 0, 1025, b); }, status::kBadLength},
      {"swr_4428(1021, 1)", [](int32_t h) { return swr_4428(h, 1021, 1, b); }, status::kBadAddress},
      {"swr_4428(1022, 2)", [](int32_t h) { return swr_4428(h, 1022, 2, b); }, status::kBadAddress},
      {"swr_4428(1000, 22)", [](int32_t h) { return swr_4428(h, 1000, 22, b); }, status::kBadLength},
      {"swr_4428(0, 0)", [](int32_t h) { return swr_4428(h, 0, 0, b); }, status::kBadLength},
      {"swr_4418(1024, 1)", [](int32_t h) { return swr_4418(h, 1024, 1, b); }, status::kBadAddress},
      {"swr_4418(1000, 25)", [](int32_t h) { return swr_4418(h, 1000, 25, b); }, status::kBadLength},
      {"rdwpb_4428(1021, 1)", [](int32_t h) { return rdwpb_4428(h, 1021, 1, b); }, status::kBadAddress},
      {"rdwpb_4428(0, 1022)", [](int32_t h) { return rdwpb_4428(h, 0, 1022, b); }, status::kBadLength},
      {"rdwpb_4418(-1, 1)", [](int32_t h) { return rdwpb_4418(h, -1, 1, b); }, status::kBadAddress},
      {"rdwpb_4418(1023, 2)", [](int32_t h) { return rdwpb_4418(h, 1023, 2, b); }, status::kBadLength},
      {"wrwpb_4428(1021, 1)", [](int32_t h) { return wrwpb_4428(h, 1021, 1, b); }, status::kBadAddress},
      {"wrwpb_4418(0, 0)", [](int32_t h) { return wrwpb_4418(h, 0, 0, b); }, status::kBadLength},
      {"pwr_4428(1021, 1)", [](int32_t h) { return pwr_4428(h, 1021, 1, b); }, status::kBadAddress},
      {"pwr_4428(1020, 2)", [](int32_t h) { return pwr_4428(h, 1020, 2, b); }, status::kBadLength},
      {"pwr_4418(1023, 2)", [](int32_t h) { return pwr_4418(h, 1023, 2, b); }, status::kBadLength},
      {"csc_4428(3)", [](int32_t h) { return csc_4428(h, 3, b); }, status::kBadLength},
      {"wsc_4428(1)", [](int32_t h) { return wsc_4428(h, 1, b); }, status::kBadLength},
      {"rsc_4428(3)", [](int32_t h) { return rsc_4428(h, 3, b); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

TEST_F(Sle4428Test, LastAddressesOfEachBoundAreAccepted) {
  // Two bytes, because rdwpb returns data and protection for the one cell asked.
  uint8_t b[2] = {};
  // The bounds belong to the function called and not to the card inserted: swr_4418(1023, 1)
  // passes although an SLE4428 is in the reader. The writes return 0 without a code, since the
  // card's silent refusal is not an error status.
  const Case cases[] = {
      {"srd_4428(1023, 1)", [&b](int32_t h) { return srd_4428(h, 1023, 1, b); }, 0},
      {"srd_4428(1021, 1)", [&b](int32_t h) { return srd_4428(h, 1021, 1, b); }, 0},
      {"swr_4428(1020, 1)", [&b](int32_t h) { return swr_4428(h, 1020, 1, b); }, 0},
      {"swr_4418(1023, 1)", [&b](int32_t h) { return swr_4418(h, 1023, 1, b); }, 0},
      {"rdwpb_4428(1020, 1)", [&b](int32_t h) { return rdwpb_4428(h, 1020, 1, b); }, 0},
      {"rdwpb_4418(1023, 1)", [&b](int32_t h) { return rdwpb_4418(h, 1023, 1, b); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(c.run(handle), c.expected);
    EXPECT_EQ(frames().size(), 1u);
    // Without this the frames of earlier cases would add up and the check for one frame would fail
    // from the second case on.
    reader.clear_requests();
  }
}

TEST_F(Sle4428Test, AddressGoesAsTwoBytes) {
  uint8_t byte = 0;
  ASSERT_EQ(srd_4428(handle, 300, 1, &byte), 0);
  ASSERT_EQ(frames().size(), 1u);
  // 01 2C is address 300, 00 01 the count, and 97 the XOR of all bytes before it.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 77 00 00 01 2C 00 01 97"));
  // If the high address byte were lost, cell 44 would be read, and the pattern makes its value
  // differ from that of cell 300.
  EXPECT_EQ(byte, card().memory()[300]);
}

TEST_F(Sle4428Test, WholeMemoryReadGoesInEightPieces) {
  use_patterned(Model::Kind::kSle4418);
  uint8_t out[1025];
  // Guard byte just past the 1024 asked for; it must survive the last piece.
  out[1024] = 0xEE;
  ASSERT_EQ(srd_4418(handle, 0, 1024, out), 0);
  ASSERT_EQ(frames().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames()[i][1], 0x61);
    // The SLE4418 calls send 0x76 here, the SLE4428 calls 0x77.
    EXPECT_EQ(frames()[i][4], 0x76);
    EXPECT_EQ(address_of(frames()[i]), 144 * i);
    // Seven full pieces cover 7 * 144 = 1008 bytes, which leaves 16 for the eighth.
    EXPECT_EQ(count_of(frames()[i]), i < 7 ? 144 : 16);
    // The last byte is the XOR of the others, so the XOR over a whole frame is 0.
    EXPECT_EQ(xor_of(frames()[i]), 0);
  }
  EXPECT_EQ(frames()[7], hex("AA 61 00 07 76 00 00 03 F0 00 10 59"));
  EXPECT_EQ(Bytes(out, out + 1024), memory(0, 1024));
  EXPECT_EQ(out[1024], 0xEE);
}

TEST_F(Sle4428Test, ReadWithProtectionGoesIn72BytePiecesAndFillsTwiceTheCount) {
  use_patterned(Model::Kind::kSle4418);
  // Two bytes for each of 1024 cells, and one guard byte at 2048.
  Bytes out(2049, 0xEE);
  ASSERT_EQ(rdwpb_4418(handle, 0, 1024, out.data()), 0);
  ASSERT_EQ(frames().size(), 15u);
  EXPECT_EQ(frames()[0], hex("AA 6E 00 07 76 00 00 00 00 00 48 FD"));
  for (size_t i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(address_of(frames()[i]), 72 * i);
    // A piece is 72 cells because each comes back as two bytes, 144 in all. 14 * 72 = 1008, so the
    // fifteenth piece has 16.
    EXPECT_EQ(count_of(frames()[i]), i < 14 ? 72 : 16);
  }
  EXPECT_EQ(frames()[14], hex("AA 6E 00 07 76 00 00 03 F0 00 10 56"));
  // Data and protection alternate in the output: cell a is at 2a, its flag at 2a + 1, with 0x00
  // for protected and 0x01 for open.
  for (size_t a = 0; a < 1024; ++a) {
    ASSERT_EQ(out[2 * a], card().memory()[a]) << a;
    ASSERT_EQ(out[2 * a + 1], card().is_protected(a) ? 0x00 : 0x01) << a;
  }
  EXPECT_EQ(out[2048], 0xEE);
}

TEST_F(Sle4428Test, FailedSecondPieceLeavesTheFirstDone) {
  present_delivered_code();
  // .after = 1 lets one request through and fails the next. 300 bytes would go as 144 + 144 + 12.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  Bytes data(300, 0x3C);
  // A status from the reader comes back negated.
  EXPECT_EQ(swr_4428(handle, 100, 300, data.data()), -0x99);
  EXPECT_EQ(frames().size(), 2u);  // the third piece is never sent
  EXPECT_EQ(memory(100, 144), Bytes(144, 0x3C));

  reader.clear_requests();
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  Bytes out(600, 0xEE);
  EXPECT_EQ(rdwpb_4428(handle, 0, 300, out.data()), -0x99);
  EXPECT_EQ(frames().size(), 2u);
  EXPECT_EQ(out[2 * 71], card().memory()[71]);
  // 72 cells fill 144 output bytes. The other 456 stay untouched, so a failed piece writes nothing
  // to the caller's buffer.
  EXPECT_EQ(Bytes(out.begin() + 144, out.end()), Bytes(456, 0xEE));
}

TEST_F(Sle4428Test, CodeIsWrittenBeyondTheDataBoundAndReadBackThere) {
  // Needed for both steps: without it the card would neither take the new code nor show it.
  present_delivered_code();
  const uint8_t code[2] = {0x12, 0x34};
  ASSERT_EQ(wsc_4428(handle, 2, code), 0);
  uint8_t back[2] = {};
  ASSERT_EQ(rsc_4428(handle, 2, back), 0);
  EXPECT_EQ(Bytes(back, back + 2), hex("12 34"));
  ASSERT_EQ(frames().size(), 2u);
  // 03 FE is address 1022. The code goes out with the ordinary write command 0x60, to cells that
  // swr_4428 itself refuses as a bad address.
  EXPECT_EQ(frames()[0], hex("AA 60 00 07 77 00 00 03 FE 12 34 61"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 77 00 00 03 FE 00 02 44"));

  // Power off ends the earlier presentation, so the next two calls test the stored code.
  ASSERT_EQ(turn_off(handle), 0);
  EXPECT_EQ(csc_4428(handle, 2, kDeliveredCode.data()), -kRefused);
  reader.clear_requests();
  EXPECT_EQ(csc_4428(handle, 2, code), 0);
  EXPECT_EQ(frames().back(), hex("AA 64 00 07 77 00 00 00 00 12 34 98"));
}

TEST_F(Sle4428Test, CodeReadsAsZeroUntilPresented) {
  // Filled with 0xEE, so that the zeros are seen to come from the call. The status is 0 as well,
  // so a caller can't tell hidden cells from a code of 00 00 by the result.
  uint8_t back[2] = {0xEE, 0xEE};
  ASSERT_EQ(rsc_4428(handle, 2, back), 0);
  EXPECT_EQ(Bytes(back, back + 2), hex("00 00"));
}

TEST_F(Sle4428Test, ErrorCounterCountsDownAndLocks) {
  int16_t counter = -1;
  ASSERT_EQ(rsct_4428(handle, &counter), 0);
  EXPECT_EQ(counter, 8);
  EXPECT_EQ(frames()[0], hex("AA 67 00 07 77 00 00 00 00 00 01 BC"));
  const uint8_t wrong[2] = {0x00, 0x01};
  // Eight tries: each wrong code takes one, from 8 down to 0.
  for (int16_t left = 7; left >= 0; --left) {
    EXPECT_EQ(csc_4428(handle, 2, wrong), -kRefused);
    ASSERT_EQ(rsct_4428(handle, &counter), 0);
    EXPECT_EQ(counter, left);
  }
  // At 0 the right code is refused too.
  EXPECT_EQ(csc_4428(handle, 2, kDeliveredCode.data()), -kRefused);

  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  // A value no counter can have, to show that a failed read leaves the caller's variable alone.
  counter = 77;
  EXPECT_EQ(rsct_4428(handle, &counter), -0x99);
  EXPECT_EQ(counter, 77);
}

TEST_F(Sle4428Test, WritesNeedTheCodeOnTheSle4428Only) {
  const uint8_t data[2] = {0xA1, 0xA2};
  const Bytes before = memory(500, 2);
  // The call succeeds although the card ignores the write; only reading the memory shows that
  // nothing changed.
  ASSERT_EQ(swr_4428(handle, 500, 2, data), 0);
  EXPECT_EQ(memory(500, 2), before);
  present_delivered_code();
  ASSERT_EQ(swr_4428(handle, 500, 2, data), 0);
  EXPECT_EQ(memory(500, 2), Bytes(data, data + 2));

  use_patterned(Model::Kind::kSle4418);
  // 1022 and 1023 are plain data cells on the SLE4418, and no code is needed.
  ASSERT_EQ(swr_4418(handle, 1022, 2, data), 0);
  EXPECT_EQ(memory(1022, 2), Bytes(data, data + 2));
}

TEST_F(Sle4428Test, ProtectedBytesKeepTheirData) {
  use_patterned(Model::Kind::kSle4418);
  const uint8_t first[3] = {1, 2, 3};
  const uint8_t second[3] = {7, 8, 9};
  ASSERT_EQ(wrwpb_4418(handle, 10, 3, first), 0);
  // The write to protected cells also returns 0; the kept data is the only sign that it had no
  // effect.
  ASSERT_EQ(swr_4418(handle, 10, 3, second), 0);
  EXPECT_EQ(memory(10, 3), Bytes(first, first + 3));

  // Protecting compares: only the byte that holds the data is protected.
  const Bytes held = memory(20, 2);
  // The second byte is inverted, so it is sure to differ from the cell.
  const uint8_t offered[2] = {held[0], static_cast<uint8_t>(held[1] ^ 0xFF)};
  // Returns 0 even though one of the two bytes was not protected. Unlike pwr_4442, this call
  // leaves it to the caller to read the protection back.
  ASSERT_EQ(pwr_4418(handle, 20, 2, offered), 0);
  uint8_t shown[4] = {};
  ASSERT_EQ(rdwpb_4418(handle, 20, 2, shown), 0);
  EXPECT_EQ(Bytes(shown, shown + 4), Bytes({held[0], 0x00, held[1], 0x01}));
}

}  // namespace
}  // namespace yurn::testing
