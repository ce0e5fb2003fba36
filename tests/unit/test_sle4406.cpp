// SPDX-License-Identifier: MIT
// SLE4406 (and the SLE4436 read through it): bounds, frames, the code
// presented and read back, the personalisation flag, and the model.
#include <array>
#include <functional>
#include <memory>

#include "card_test.h"
#include "sim/cards/sle4406_model.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using Model = sim::Sle4406Model;

// A delivered code of all ones can be replaced without an erase, since writing only has to clear
// bits.
const std::array<uint8_t, 3> kDeliveredCode{0xFF, 0xFF, 0xFF};

class Sle4406Test : public CardTest<Model, Model::Kind::kSle4406> {
 protected:
  // Presenting the code takes two requests, the presentation and a read back. They are dropped so
  // that a test's own frames start at index 0.
  void present_delivered_code() {
    ASSERT_EQ(csc_4406(handle, 3, kDeliveredCode.data()), 0);
    reader.clear_requests();
  }
};

using Case = CallCase;

// Addresses run from 0 to 12, and eswc takes 8 to 12 only. A range that starts inside and runs
// past the end, such as 12 with 2 bytes, is a length error and not an address error.
TEST_F(Sle4406Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  static uint8_t b[16] = {};
  const Case cases[] = {
      {"srd(13, 1)", [](int32_t h) { return srd_4406(h, 13, 1, b); }, status::kBadAddress},
      {"srd(-1, 1)", [](int32_t h) { return srd_4406(h, -1, 1, b); }, status::kBadAddress},
      {"srd(12, 2)", [](int32_t h) { return srd_4406(h, 12, 2, b); }, status::kBadLength},
      {"srd(0, 0)", [](int32_t h) { return srd_4406(h, 0, 0, b); }, status::kBadLength},
      {"swr(13, 1)", [](int32_t h) { return swr_4406(h, 13, 1, b); }, status::kBadAddress},
      {"swr(0, 14)", [](int32_t h) { return swr_4406(h, 0, 14, b); }, status::kBadLength},
      {"eswc(7)", [](int32_t h) { return eswc_4406(h, 7); }, status::kBadAddress},
      {"eswc(13)", [](int32_t h) { return eswc_4406(h, 13); }, status::kBadAddress},
      {"csc(2)", [](int32_t h) { return csc_4406(h, 2, b); }, status::kBadLength},
      {"wsc(4)", [](int32_t h) { return wsc_4406(h, 4, b); }, status::kBadLength},
      {"rsc(2)", [](int32_t h) { return rsc_4406(h, 2, b); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

// A refused code ends the call after one request. An accepted one is followed by a read of the 3
// code bytes at address 10, and success is reported when they match what was presented.
TEST_F(Sle4406Test, CodeIsPresentedThenReadBack) {
  const uint8_t code[3] = {0x12, 0x34, 0x56};
  EXPECT_EQ(csc_4406(handle, 3, code), -kRefused);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 64 00 08 7B 00 00 00 00 12 34 56 CD"));

  reader.clear_requests();
  ASSERT_EQ(csc_4406(handle, 3, kDeliveredCode.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 7B 00 00 00 0A 00 03 BE"));
}

// Acceptance by the card is not enough: the read back ends in 57 where 56 was presented, which
// counts as a failed write. If the read back itself fails, its own status is returned instead.
TEST_F(Sle4406Test, CodeShownOtherwiseThanPresentedIsAWriteFault) {
  insert(scripted({{0x61, {0x12, 0x34, 0x57}}}));
  const uint8_t code[3] = {0x12, 0x34, 0x56};
  EXPECT_EQ(csc_4406(handle, 3, code), status::kWriteFailed);
  insert(scripted({{0x61, {}, 0x99}}));
  EXPECT_EQ(csc_4406(handle, 3, code), -0x99);
}

TEST_F(Sle4406Test, CodeIsWrittenWithoutErasing) {
  present_delivered_code();
  const uint8_t code[3] = {0x12, 0x34, 0x56};
  ASSERT_EQ(wsc_4406(handle, 3, code), 0);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 60 00 08 7B 00 00 00 0A 12 34 56 C3"));
  uint8_t back[3] = {};
  ASSERT_EQ(rsc_4406(handle, 3, back), 0);
  EXPECT_EQ(Bytes(back, back + 3), hex("12 34 56"));
  ASSERT_EQ(turn_off(handle), 0);
  // The card now goes by the stored value, so the new code is accepted in place of the delivered
  // one.
  EXPECT_EQ(csc_4406(handle, 3, code), 0);
}

// Both writes return 0, yet the first changes nothing because no code was presented. Only the
// memory tells them apart.
TEST_F(Sle4406Test, WritesNeedTheCode) {
  const uint8_t data[1] = {0x42};
  ASSERT_EQ(swr_4406(handle, 4, 1, data), 0);
  EXPECT_EQ(card().memory()[4], 0xFF);
  present_delivered_code();
  ASSERT_EQ(swr_4406(handle, 4, 1, data), 0);
  EXPECT_EQ(card().memory()[4], 0x42);
}

// The counter is the number of bits set in byte 9, so a fresh card allows 8 wrong codes. At 0 the
// card is blocked for good measure against the right code too, as the last call shows.
TEST_F(Sle4406Test, WrongCodesCountDownTheErrorCounter) {
  const uint8_t wrong[3] = {0, 0, 0};
  int16_t left = 0;
  ASSERT_EQ(rsct_4406(handle, &left), 0);
  EXPECT_EQ(left, 8);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 7B 00 00 00 09 00 01 BF"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(csc_4406(handle, 3, wrong), -kRefused);
  ASSERT_EQ(rsct_4406(handle, &left), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(csc_4406(handle, 3, kDeliveredCode.data()), -kRefused);
}

// The flag is cleared by reading byte 8 and writing it back without bit 7, FF becoming 7F. A
// second call finds the bit clear and stops after the read. Writing FF afterwards cannot raise it
// again, because a write only clears bits.
TEST_F(Sle4406Test, PersonalisingClearsBit7OnceAndForAll) {
  present_delivered_code();
  ASSERT_EQ(psnl_4406(handle), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 7B 00 00 00 08 00 01 BE"));
  EXPECT_EQ(frames()[1], hex("AA 60 00 06 7B 00 00 00 08 7F C0"));
  reader.clear_requests();
  ASSERT_EQ(psnl_4406(handle), 0);
  EXPECT_EQ(frames().size(), 1u);  // already clear: nothing written
  const uint8_t back[1] = {0xFF};
  ASSERT_EQ(swr_4406(handle, 8, 1, back), 0);
  EXPECT_EQ(card().memory()[8], 0x7F);
}

TEST_F(Sle4406Test, CounterOperationErasesAStageAndPaysWithTheStageAbove) {
  // Address 8 passes the library's own bounds, so the request is sent and the refusal comes from
  // the card.
  ASSERT_EQ(eswc_4406(handle, 8), -kRefused);  // no stage above the first
  EXPECT_EQ(frames()[0], hex("AA 70 00 05 7B 00 00 00 08 AC"));
  // Stage 11 holds two bits and stage 12 is used up. The operation takes one bit from 11, turning
  // 03 into 02, and refills 12 to FF. With 11 at 00 there is no bit left to pay with, and the card
  // refuses.
  card().memory()[11] = 0x03;
  card().memory()[12] = 0x00;
  ASSERT_EQ(eswc_4406(handle, 12), 0);
  EXPECT_EQ(memory(11, 2), hex("02 FF"));
  card().memory()[11] = 0x00;
  EXPECT_EQ(eswc_4406(handle, 12), -kRefused);
}

}  // namespace
}  // namespace yurn::testing
