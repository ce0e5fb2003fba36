// SPDX-License-Identifier: MIT
// SLE4404: bounds (with the erase hole), single-request frames, codes and
// keys erased before they are written, flags, counters, and the model.
#include <array>
#include <functional>
#include <memory>

#include "card_test.h"
#include "sim/cards/sle4404_model.h"

namespace yurn::testing {
namespace {

using Sle4404Test = CardTest<sim::Sle4404Model>;

using Case = CallCase;

// The card has addresses 0 to 51, and an erase may not start at 14 to 39. A bad start address is
// reported before a bad count, as ser(14, 0) shows against ser(13, 0). A range past the end is a
// length error: 40 + 13 is 53, one more than the 52 bytes there are.
TEST_F(Sle4404Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  static uint8_t b[64] = {};
  const Case cases[] = {
      {"srd(52, 1)", [](int32_t h) { return srd_4404(h, 52, 1, b); }, status::kBadAddress},
      {"srd(-1, 1)", [](int32_t h) { return srd_4404(h, -1, 1, b); }, status::kBadAddress},
      {"srd(51, 2)", [](int32_t h) { return srd_4404(h, 51, 2, b); }, status::kBadLength},
      {"srd(0, 0)", [](int32_t h) { return srd_4404(h, 0, 0, b); }, status::kBadLength},
      {"swr(52, 1)", [](int32_t h) { return swr_4404(h, 52, 1, b); }, status::kBadAddress},
      {"swr(0, 53)", [](int32_t h) { return swr_4404(h, 0, 53, b); }, status::kBadLength},
      {"ser(14, 1)", [](int32_t h) { return ser_4404(h, 14, 1); }, status::kBadAddress},
      {"ser(39, 1)", [](int32_t h) { return ser_4404(h, 39, 1); }, status::kBadAddress},
      {"ser(52, 1)", [](int32_t h) { return ser_4404(h, 52, 1); }, status::kBadAddress},
      {"ser(14, 0): address first", [](int32_t h) { return ser_4404(h, 14, 0); }, status::kBadAddress},
      {"ser(13, 0)", [](int32_t h) { return ser_4404(h, 13, 0); }, status::kBadLength},
      {"ser(40, 13)", [](int32_t h) { return ser_4404(h, 40, 13); }, status::kBadLength},
      {"csc(3)", [](int32_t h) { return csc_4404(h, 3, b); }, status::kBadLength},
      {"wsc(1)", [](int32_t h) { return wsc_4404(h, 1, b); }, status::kBadLength},
      {"rsc(3)", [](int32_t h) { return rsc_4404(h, 3, b); }, status::kBadLength},
      {"cesc(3)", [](int32_t h) { return cesc_4404(h, 3, b); }, status::kBadLength},
      {"wesc(5)", [](int32_t h) { return wesc_4404(h, 5, b); }, status::kBadLength},
      {"resc(2)", [](int32_t h) { return resc_4404(h, 2, b); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

// The hole applies to the start address alone. An erase from 13 over 2 bytes reaches into it, and
// one from 0 over 52 bytes runs right across it, and both are sent as a single request. The count
// 52 appears as 34 in the frame.
TEST_F(Sle4404Test, EraseBoundsAroundTheHole) {
  EXPECT_EQ(ser_4404(handle, 13, 2), 0);
  EXPECT_EQ(ser_4404(handle, 40, 12), 0);
  EXPECT_EQ(ser_4404(handle, 0, 52), 0);
  ASSERT_EQ(frames().size(), 3u);
  EXPECT_EQ(frames()[2], hex("AA 76 00 07 7A 00 00 00 00 00 34 95"));
  uint8_t last = 0;
  EXPECT_EQ(srd_4404(handle, 51, 1, &last), 0);
}

// Both secrets use the card's ordinary erase and write commands at fixed addresses, the code at 8
// and the key at 40 (0x28). The length field counts the five header bytes and the data, so it is 7
// for the code and 9 for the key.
TEST_F(Sle4404Test, CodeAndKeyAreErasedThenWritten) {
  const uint8_t code[2] = {0x12, 0x34};
  ASSERT_EQ(wsc_4404(handle, 2, code), 0);
  const uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(wesc_4404(handle, 4, key), 0);
  ASSERT_EQ(frames().size(), 4u);
  EXPECT_EQ(frames()[0], hex("AA 76 00 07 7A 00 00 00 08 00 02 AB"));
  EXPECT_EQ(frames()[1], hex("AA 60 00 07 7A 00 00 00 08 12 34 99"));
  EXPECT_EQ(frames()[2], hex("AA 76 00 07 7A 00 00 00 28 00 04 8D"));
  EXPECT_EQ(frames()[3], hex("AA 60 00 09 7A 00 00 00 28 11 22 33 44 D5"));

  // Written over an older value, the bytes are the new ones: bits only
  // clear on a write, so the erase is what makes this work.
  const uint8_t newer[2] = {0xED, 0xCB};
  // The new value is the bitwise complement of the old one, the hardest case for a missing erase:
  // 12 AND ED is 00 and 34 AND CB is 00, so the code would read back as zeros.
  ASSERT_EQ(wsc_4404(handle, 2, newer), 0);
  uint8_t back[4] = {};
  ASSERT_EQ(rsc_4404(handle, 2, back), 0);
  EXPECT_EQ(Bytes(back, back + 2), hex("ED CB"));
  ASSERT_EQ(resc_4404(handle, 4, back), 0);
  EXPECT_EQ(Bytes(back, back + 4), hex("11 22 33 44"));
  // Indexes 4 and 5 are the erase and write of the newer code, so the two reads come sixth and
  // seventh counting from 0.
  EXPECT_EQ(frames()[6], hex("AA 61 00 07 7A 00 00 00 08 00 02 BC"));
  EXPECT_EQ(frames()[7], hex("AA 61 00 07 7A 00 00 00 28 00 04 9A"));
}

// The write depends on the erase having worked. If it were sent regardless, it would clear bits on
// top of the old secret and leave a value nobody chose.
TEST_F(Sle4404Test, FailedEraseStopsTheCodeWrite) {
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  const uint8_t code[2] = {0x00, 0x00};
  EXPECT_EQ(wsc_4404(handle, 2, code), -0x99);
  EXPECT_EQ(frames().size(), 1u);
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  const uint8_t key[4] = {};
  EXPECT_EQ(wesc_4404(handle, 4, key), -0x99);
  EXPECT_EQ(frames().size(), 2u);
  // The code offered was 00 00, so a write that slipped through would show here as zeros.
  EXPECT_EQ(memory(8, 2), hex("FF FF"));
}

// clrpr works on bit 7 and clrrd on bit 6 of byte 14. The byte is read first, and a write follows
// only if the bit is still set. 7F already lacks bit 7 and BF lacks bit 6, so those calls stop
// after the read. From C0 the calls write 40 and 80, keeping the other bit.
TEST_F(Sle4404Test, ClearingAFlagWritesOnlyWhenTheBitIsSet) {
  struct FlagCase {
    const char* call;
    int16_t (*clear)(int32_t);
    uint8_t before;
    const char* write;  // "" when nothing is written
  };
  const FlagCase cases[] = {
      {"clrpr on 7F", clrpr_4404, 0x7F, ""},
      {"clrpr on C0", clrpr_4404, 0xC0, "AA 60 00 06 7A 00 00 00 0E 40 F8"},
      {"clrrd on C0", clrrd_4404, 0xC0, "AA 60 00 06 7A 00 00 00 0E 80 38"},
      {"clrrd on BF", clrrd_4404, 0xBF, ""},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.call);
    // The byte is planted straight in the model's memory, so no request for it shows up among the
    // frames and the previous row's result does not matter.
    card().memory()[14] = c.before;
    reader.clear_requests();
    ASSERT_EQ(c.clear(handle), 0);
    const Bytes write = hex(c.write);
    ASSERT_EQ(frames().size(), write.empty() ? 1u : 2u);
    EXPECT_EQ(frames()[0], hex("AA 61 00 07 7A 00 00 00 0E 00 01 B9"));
    if (!write.empty()) {
      EXPECT_EQ(frames()[1], write);
    }
  }
  reader.clear_requests();
  // With the read failed there is no byte to base a write on, so the status is passed on and
  // nothing more is sent.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  EXPECT_EQ(clrpr_4404(handle), -0x99);
  EXPECT_EQ(frames().size(), 1u);
}

// The code counter is the upper half of byte 10: 0F counts as 0, and 5A counts the two bits of its
// 5. The erase counter is the 8 bytes from 44 on with every bit counted, which gives 64 for all FF
// and 2 for a single bit at either end.
TEST_F(Sle4404Test, CountersCountTheirOwnBits) {
  struct CounterCase {
    const char* call;
    int16_t (*read)(int32_t, int16_t*);
    size_t address;
    Bytes bytes;
    int16_t expected;
  };
  const CounterCase cases[] = {
      {"rsct on F0", rsct_4404, 10, {0xF0}, 4},
      {"rsct on 0F", rsct_4404, 10, {0x0F}, 0},
      {"rsct on 5A", rsct_4404, 10, {0x5A}, 2},
      {"resct on 8 x FF", resct_4404, 44, Bytes(8, 0xFF), 64},
      {"resct on 01 00 .. 80", resct_4404, 44, hex("01 00 00 00 00 00 00 80"), 2},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.call);
    std::copy(c.bytes.begin(), c.bytes.end(), card().memory().begin() + c.address);
    int16_t counter = -1;
    ASSERT_EQ(c.read(handle, &counter), 0);
    EXPECT_EQ(counter, c.expected);
  }
  reader.clear_requests();
  int16_t counter = 0;
  ASSERT_EQ(rsct_4404(handle, &counter), 0);
  ASSERT_EQ(resct_4404(handle, &counter), 0);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 7A 00 00 00 0A 00 01 BD"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 7A 00 00 00 2C 00 08 92"));
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  // A recognisable value shows that a failed read does not touch the caller's counter.
  counter = 77;
  EXPECT_EQ(resct_4404(handle, &counter), -0x99);
  EXPECT_EQ(counter, 77);
}

// A nonzero argument to fakefus is sent as FF, so 5 and 1 mean the same, and 0 is sent as 00.
// Presenting a code or key sends address 0 and not the place where the secret is stored.
TEST_F(Sle4404Test, PlainCommandFrames) {
  const uint8_t code[2] = {0x12, 0x34};
  const uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
  EXPECT_EQ(fakefus_4404(handle, 5), 0);
  EXPECT_EQ(fakefus_4404(handle, 0), 0);
  // The card still holds the delivered secrets, so these values are refused. The requests count
  // all the same: five calls make five frames.
  EXPECT_EQ(csc_4404(handle, 2, code), -kRefused);
  EXPECT_EQ(cesc_4404(handle, 4, key), -kRefused);
  EXPECT_EQ(psnl_4404(handle), 0);
  ASSERT_EQ(frames().size(), 5u);
  EXPECT_EQ(frames()[0], hex("AA 80 00 06 7A 00 00 00 00 FF A9"));
  EXPECT_EQ(frames()[1], hex("AA 80 00 06 7A 00 00 00 00 00 56"));
  EXPECT_EQ(frames()[2], hex("AA 64 00 07 7A 00 00 00 00 12 34 95"));
  EXPECT_EQ(frames()[3], hex("AA 68 00 09 7A 00 00 00 00 11 22 33 44 F5"));
  EXPECT_EQ(frames()[4], hex("AA 71 00 05 7A 00 00 00 00 A4"));
  EXPECT_TRUE(card().personalised());
}

// A write the card ignores still returns 0, so the return value does not tell whether data was
// stored and the memory has to be looked at. A wrong code leaves 3 tries, and the right one brings
// the counter back to 4.
TEST_F(Sle4404Test, PersonalisedCardWantsTheUserCode) {
  ASSERT_EQ(psnl_4404(handle), 0);
  const uint8_t data[1] = {0x00};
  ASSERT_EQ(swr_4404(handle, 20, 1, data), 0);
  EXPECT_EQ(card().memory()[20], 0xFF);

  const uint8_t wrong[2] = {0x00, 0x01};
  int16_t left = 0;
  EXPECT_EQ(csc_4404(handle, 2, wrong), -kRefused);
  ASSERT_EQ(rsct_4404(handle, &left), 0);
  EXPECT_EQ(left, 3);

  const uint8_t delivered[2] = {0xFF, 0xFF};
  ASSERT_EQ(csc_4404(handle, 2, delivered), 0);
  ASSERT_EQ(rsct_4404(handle, &left), 0);
  EXPECT_EQ(left, 4);
  ASSERT_EQ(swr_4404(handle, 20, 1, data), 0);
  EXPECT_EQ(card().memory()[20], 0x00);
}

// Writing and erasing the key area have separate guards. With the user code presented the writes
// reach it, but the erase inside wesc has no effect, and that is how the key can be set to zeros
// and then no longer be raised.
TEST_F(Sle4404Test, ErasingTheKeyAreaWantsTheEraseKeyWhichSpendsTheEraseCounter) {
  const uint8_t delivered_code[2] = {0xFF, 0xFF};
  const uint8_t delivered_key[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(fakefus_4404(handle, 1), 0);
  ASSERT_EQ(csc_4404(handle, 2, delivered_code), 0);
  ASSERT_EQ(wesc_4404(handle, 4, key), 0);
  EXPECT_EQ(memory(40, 4), hex("11 22 33 44"));  // bits only cleared: FF & key

  const uint8_t other[4] = {0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(wesc_4404(handle, 4, other), 0);
  ASSERT_EQ(ser_4404(handle, 40, 4), 0);
  EXPECT_EQ(memory(40, 4), hex("00 00 00 00"));  // not erased without the key

  int16_t erase_counter = 0;
  // The stored key is now all zeros, so the delivered key has become a wrong one and the zeros are
  // what the card accepts.
  EXPECT_EQ(cesc_4404(handle, 4, delivered_key), -kRefused);
  ASSERT_EQ(cesc_4404(handle, 4, other), 0);
  ASSERT_EQ(resct_4404(handle, &erase_counter), 0);
  // One refused and one accepted presentation leave 62 of the counter's 64 bits. The right key
  // does not restore them, unlike the user code with its own counter.
  EXPECT_EQ(erase_counter, 62);
  // The same call as at the start, but now its erase takes effect. Without it the write would AND
  // the key onto zeros and the area would stay 00.
  ASSERT_EQ(wesc_4404(handle, 4, key), 0);
  EXPECT_EQ(memory(40, 4), hex("11 22 33 44"));
}

}  // namespace
}  // namespace yurn::testing
