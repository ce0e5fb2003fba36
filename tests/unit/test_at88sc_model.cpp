// SPDX-License-Identifier: MIT
// The AT88SC card models: the write into erased bytes takes only what the
// request before it erased, the card-type bytes and markers each model
// answers, erase keys opening erases, and what fuse emulation and
// personalisation leave behind.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using sim::SecurityCard;
using At88scModelTest = At88scTest<SecurityCard::k102>;

sim::CardRequest request(uint8_t command, uint8_t card_type, std::array<uint8_t, 4> address,
                         const std::vector<uint8_t>& payload) {
  sim::CardRequest r;
  r.command = command;
  r.card_type = card_type;
  r.address = address;
  r.payload = payload;
  return r;
}

TEST_F(At88scModelTest, TheWriteIntoErasedBytesTakesOnlyWhatWasJustErased) {
  sim::SecurityCardModel& model = card();
  model.memory()[10] = 0x00;
  model.memory()[11] = 0x00;
  const std::vector<uint8_t> code{0x12, 0x34};
  const std::vector<uint8_t> count_two{0x00, 0x02};
  const std::vector<uint8_t> count_one{0x00, 0x01};

  // Without its erase the write shows: the old bytes stay.
  EXPECT_EQ(model.handle(request(0x66, 0x72, {0, 0, 0, 10}, code)).status, 0);
  EXPECT_EQ(memory(10, 2), hex("00 00"));

  // Erased, but another request came between.
  model.handle(request(0x76, 0x72, {0, 0, 0, 10}, count_two));
  model.handle(request(0x61, 0x72, {0, 0, 0, 0}, count_two));
  model.handle(request(0x66, 0x72, {0, 0, 0, 10}, code));
  EXPECT_EQ(memory(10, 2), hex("FF FF"));

  // Only the erased byte of the two takes the write.
  model.handle(request(0x76, 0x72, {0, 0, 0, 10}, count_one));
  model.handle(request(0x66, 0x72, {0, 0, 0, 10}, {0x00, 0x00}));
  EXPECT_EQ(memory(10, 2), hex("00 FF"));

  model.handle(request(0x76, 0x72, {0, 0, 0, 10}, count_two));
  model.handle(request(0x66, 0x72, {0, 0, 0, 10}, code));
  EXPECT_EQ(memory(10, 2), hex("12 34"));

  // Personalised, with the code but no erase key: of an erase over bytes
  // 8..11 only the code's bytes go, and only they take the write.
  model.handle(request(0x73, 0x72, {0, 0, 0, 0xC2}, {}));
  ASSERT_EQ(model.handle(request(0x64, 0x72, {0, 0, 0, 10}, code)).status, 0);
  std::fill_n(model.memory().begin() + 8, 4, 0xF0);
  model.handle(request(0x76, 0x72, {0, 0, 0, 8}, {0x00, 0x04}));
  EXPECT_EQ(memory(8, 4), hex("F0 F0 FF FF"));
  model.handle(request(0x66, 0x72, {0, 0, 0, 8}, {0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(memory(8, 4), hex("F0 F0 56 78"));
}

TEST_F(At88scModelTest, TheCardTypeBytesAndMarkersEachModelAnswers) {
  struct Case {
    const char* what;
    SecurityCard card;
    uint8_t card_type;
    uint8_t marker;
    const char* bytes;
  };
  const Case cases[] = {
      {"101 as a 101", SecurityCard::k101, 0x71, 0x00, "0F 0F"},
      {"101 as a 102", SecurityCard::k101, 0x72, 0x00, "0F 0F"},
      {"102 as a 101", SecurityCard::k102, 0x71, 0x00, "71 55"},
      {"102 as a 1604", SecurityCard::k102, 0x73, 0x00, "FF FF"},
      {"102 as an SLE4442", SecurityCard::k102, 0x79, 0x00, "FF FF"},
      {"1604 with its marker", SecurityCard::k1604, 0x73, 0x00, "31 3A"},
      {"1604 with the B's marker", SecurityCard::k1604, 0x73, 0x0B, "31 3A"},
      {"1604C without its marker", SecurityCard::k1604C, 0x73, 0x00, "72 55"},
      {"1604B as a 102", SecurityCard::k1604B, 0x72, 0x00, "FF FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sim::CardReply reply = use(c.card).handle(request(0x61, c.card_type, {c.marker, 0, 0, 0}, {0x00, 0x02}));
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.data, hex(c.bytes));
  }
}

// A personalised card erases its code bytes for the code, and other bytes
// only once an erase key is presented as well.
TEST_F(At88scModelTest, AnEraseKeyOpensErases) {
  ASSERT_EQ(psnl_102(handle), 0);
  card().memory()[30] = 0x00;
  const uint8_t delivered_code[2] = {0xFF, 0xFF};
  const uint8_t delivered_key[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(csc_102(handle, 2, delivered_code), 0);
  ASSERT_EQ(ser_102(handle, 1, 8, 1), 0);
  EXPECT_EQ(card().memory()[30], 0x00);
  const uint8_t code[2] = {0x12, 0x34};
  ASSERT_EQ(wsc_102(handle, 2, code), 0);
  EXPECT_EQ(memory(10, 2), hex("12 34"));

  ASSERT_EQ(cesc_102(handle, 1, 6, delivered_key), 0);
  ASSERT_EQ(ser_102(handle, 1, 8, 1), 0);
  EXPECT_EQ(card().memory()[30], 0xFF);

  // Power-off forgets both presentations.
  ASSERT_EQ(turn_off(handle), 0);
  card().memory()[30] = 0x00;
  ASSERT_EQ(ser_102(handle, 1, 8, 1), 0);
  EXPECT_EQ(card().memory()[30], 0x00);
}

TEST_F(At88scModelTest, FuseEmulationAndPersonalisationAreRecorded) {
  ASSERT_EQ(fakefus_102(handle, 1), 0);
  EXPECT_TRUE(card().fuse_emulation());
  ASSERT_EQ(fakefus_102(handle, 0), 0);
  EXPECT_FALSE(card().fuse_emulation());
  EXPECT_FALSE(card().personalised());
  ASSERT_EQ(psnl_102(handle), 0);
  EXPECT_TRUE(card().personalised());
  EXPECT_EQ(card().personalised_with(), (std::array<uint8_t, 4>{0x00, 0x00, 0x00, 0xC2}));

  // With fuse emulation on, the card wants its code as a personalised one does.
  use(SecurityCard::k1604);
  ASSERT_EQ(fakefus_1604(handle, 1), 0);
  const uint8_t data[1] = {0x00};
  ASSERT_EQ(swr_1604(handle, 1, 5, 1, data), 0);
  EXPECT_EQ(card().memory()[32], 0xFF);
}

}  // namespace
}  // namespace yurn::testing
