// SPDX-License-Identifier: MIT
// AT88SC1604, 1604B and 1604C: the three zone maps, their edge cases,
// pieces, counters, and the frames of fuse emulation and personalisation.
#include <array>
#include <cstdint>
#include <vector>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using At88sc1604Test = At88scTest<sim::SecurityCard::k1604>;
using sim::SecurityCard;

// Holds more than the longest accepted transfer, 2042 bytes on the 1604B, so the adapters can pass
// it for any count within the maps.
uint8_t g_buffer[2048];

// A variant's three exports, and its map written out by hand, zone by zone.
struct VariantMaps {
  const char* name;
  SecurityCard card;
  ZonedCall read, write, erase;
  int16_t (*clear_pr)(int32_t, int16_t);
  // Indexed by zone number. Each entry gives the zone, its absolute start, the last address
  // accepted and the largest sum of address and count.
  std::array<ZoneColumn, 5> read_column, write_column, erase_column;
};

// The exports are template arguments, so the lambdas in the body name them directly and need no
// captures. Each variant then gets its own set of adapters.
template <auto kRead, auto kWrite, auto kErase, auto kClearPr>
VariantMaps maps(const char* name, SecurityCard card, std::array<ZoneColumn, 5> read,
                 std::array<ZoneColumn, 5> write, std::array<ZoneColumn, 5> erase) {
  return {name,
          card,
          [](int32_t h, int16_t z, int16_t a, int16_t n) { return kRead(h, z, a, n, g_buffer); },
          [](int32_t h, int16_t z, int16_t a, int16_t n) { return kWrite(h, z, a, n, g_buffer); },
          [](int32_t h, int16_t z, int16_t a, int16_t n) { return kErase(h, z, a, n); },
          kClearPr,
          read,
          write,
          erase};
}

// Reads run on to one common end per variant: on the 1604, 27 + 1980, 1227 + 780 and 1749 + 258
// all give 2007; the ends of the others are 2042 and 2011. Erases stop where the next zone starts.
// Writes to zones 0 to 3 stop 5 or 6 bytes earlier still. In zone 4 of the 1604C the read limit
// 433 lies below the last address 461, so an address from 433 on passes the address check and
// fails on length.
const VariantMaps kVariants[] = {
    maps<srd_1604, swr_1604, ser_1604, clrpr_1604>(
        "1604", SecurityCard::k1604,
        {{{0, 0, 26, 2007}, {1, 27, 1199, 1980}, {2, 1227, 260, 780}, {3, 1488, 260, 519}, {4, 1749, 257, 258}}},
        {{{0, 0, 20, 21}, {1, 27, 1194, 1195}, {2, 1227, 255, 256}, {3, 1488, 255, 256}, {4, 1749, 257, 258}}},
        {{{0, 0, 26, 27}, {1, 27, 1199, 1200}, {2, 1227, 260, 261}, {3, 1488, 260, 261}, {4, 1749, 257, 258}}}),
    maps<srd_1604b, swr_1604b, ser_1604b, clrpr_1604b>(
        "1604B", SecurityCard::k1604B,
        {{{0, 0, 26, 2042}, {1, 27, 517, 2015}, {2, 545, 517, 1497}, {3, 1063, 517, 979}, {4, 1581, 460, 461}}},
        {{{0, 0, 20, 21}, {1, 27, 511, 512}, {2, 545, 511, 512}, {3, 1063, 511, 512}, {4, 1581, 460, 461}}},
        {{{0, 0, 26, 27}, {1, 27, 517, 518}, {2, 545, 517, 518}, {3, 1063, 517, 518}, {4, 1581, 460, 461}}}),
    maps<srd_1604c, swr_1604c, ser_1604c, clrpr_1604c>(
        "1604C", SecurityCard::k1604C,
        {{{0, 0, 26, 2011}, {1, 27, 516, 1984}, {2, 544, 516, 1467}, {3, 1061, 516, 950}, {4, 1578, 461, 433}}},
        {{{0, 0, 20, 21}, {1, 27, 511, 512}, {2, 544, 511, 512}, {3, 1061, 511, 512}, {4, 1578, 459, 460}}},
        {{{0, 0, 26, 27}, {1, 27, 516, 517}, {2, 544, 516, 517}, {3, 1061, 516, 517}, {4, 1578, 461, 462}}}),
};

TEST_F(At88sc1604Test, EveryZoneOfEveryColumnOfEachVariant) {
  for (const VariantMaps& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    use(variant.card);
    // Set after the variant's card is in place and before the many edge calls, so the model adds
    // no waiting time.
    card().set_slow_reply_ms(0);
    for (size_t zone = 0; zone < 5; ++zone) {
      SCOPED_TRACE(::testing::Message() << "zone " << zone);
      expect_zone_edges(*this, variant.read, variant.read_column[zone]);
      expect_zone_edges(*this, variant.write, variant.write_column[zone]);
      expect_zone_edges(*this, variant.erase, variant.erase_column[zone]);
    }
    // One below and one above the five zones. Read, write and erase report a bad zone as a length,
    // while the clear call reports it as an address.
    for (const int16_t zone : {-1, 5}) {
      for (const ZonedCall* call : {&variant.read, &variant.write, &variant.erase}) {
        EXPECT_EQ((*call)(handle, zone, 0, 1), status::kBadLength);
      }
      EXPECT_EQ(variant.clear_pr(handle, zone), status::kBadAddress);
    }
    // Nothing in this loop clears the requests, so this also relies on expect_zone_edges leaving
    // the list empty.
    EXPECT_TRUE(frames().empty());
  }
}

TEST_F(At88sc1604Test, TheEdgeCasesTheCardsAreKnownBy) {
  // Larger than the read and filled with 0xEE, so a byte stored past the end would show.
  Bytes out(2048, 0xEE);
  ASSERT_EQ(srd_1604(handle, 0, 0, 2007, out.data()), 0);
  // 13 x 144 = 1872 leaves 135 bytes for a fourteenth request.
  ASSERT_EQ(frames().size(), 14u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 73 00 00 00 00 00 90 2F"));
  // The last piece starts at 0x0750 = 1872 and asks for 0x87 = 135 bytes.
  EXPECT_EQ(frames()[13], hex("AA 61 00 07 73 00 00 07 50 00 87 6F"));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), hex("31 3A"));
  EXPECT_EQ(out[2007], 0xEE);

  reader.clear_requests();
  const uint8_t one[1] = {0};
  // Several rows sit one step outside a limit: 2008 against 2007, write address 21 against 20, and
  // read address 462 against 461. Others combine two faults, such as cesc_1604c with zone 0 and
  // length 3, where the length is reported.
  const CallCase refused[] = {
      {"srd_1604(0, 0, 2008)", [](int32_t h) { return srd_1604(h, 0, 0, 2008, g_buffer); }, status::kBadLength},
      {"swr_1604(0, 21, 1)", [&](int32_t h) { return swr_1604(h, 0, 21, 1, one); }, status::kBadAddress},
      {"srd_1604c(4, 433, 1)", [](int32_t h) { return srd_1604c(h, 4, 433, 1, g_buffer); }, status::kBadLength},
      {"srd_1604c(4, 462, 1)", [](int32_t h) { return srd_1604c(h, 4, 462, 1, g_buffer); }, status::kBadAddress},
      {"swr_1604b(5, 0, 1)", [&](int32_t h) { return swr_1604b(h, 5, 0, 1, one); }, status::kBadLength},
      {"clrpr_1604b(5)", [](int32_t h) { return clrpr_1604b(h, 5); }, status::kBadAddress},
      {"clrrd_1604(0)", [](int32_t h) { return clrrd_1604(h, 0); }, status::kBadAddress},
      {"clrpr_1604c(-1)", [](int32_t h) { return clrpr_1604c(h, -1); }, status::kBadAddress},
      {"cesc_1604(0)", [](int32_t h) { return cesc_1604(h, 0, 2, g_buffer); }, status::kBadAddress},
      {"cesc_1604b(0)", [](int32_t h) { return cesc_1604b(h, 0, 2, g_buffer); }, status::kBadAddress},
      {"cesc_1604c(5)", [](int32_t h) { return cesc_1604c(h, 5, 2, g_buffer); }, status::kBadAddress},
      {"cesc_1604c(0, length 3): length first", [](int32_t h) { return cesc_1604c(h, 0, 3, g_buffer); },
       status::kBadLength},
      {"csc_1604(5)", [](int32_t h) { return csc_1604(h, 5, 2, g_buffer); }, status::kBadAddress},
      {"wsc_1604b(-1)", [](int32_t h) { return wsc_1604b(h, -1, 2, g_buffer); }, status::kBadAddress},
      {"rsc_1604c(0, length 1)", [](int32_t h) { return rsc_1604c(h, 0, 1, g_buffer); }, status::kBadLength},
      {"wesc_1604(4, length 4)", [](int32_t h) { return wesc_1604(h, 4, 4, g_buffer); }, status::kBadLength},
      {"resc_1604b(0)", [](int32_t h) { return resc_1604b(h, 0, 2, g_buffer); }, status::kBadAddress},
      {"rsct_1604(2)", [](int32_t h) { int16_t c; return rsct_1604(h, 2, &c); }, status::kBadAddress},
      {"rsct_1604c(2)", [](int32_t h) { int16_t c; return rsct_1604c(h, 2, &c); }, status::kBadAddress},
      {"rsct_1604b(5)", [](int32_t h) { int16_t c; return rsct_1604b(h, 5, &c); }, status::kBadAddress},
      {"resct_1604(0)", [](int32_t h) { int16_t c; return resct_1604(h, 0, &c); }, status::kBadAddress},
      {"srd_1604c NULL", [](int32_t h) { return srd_1604c(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_1604b NULL", [](int32_t h) { return csc_1604b(h, 0, 2, nullptr); }, status::kNullBuffer},
      {"rsct_1604 NULL", [](int32_t h) { return rsct_1604(h, 0, nullptr); }, status::kNullBuffer},
      {"resc_1604c NULL", [](int32_t h) { return resc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
  };
  expect_refused_before_sending(*this, refused);

  // Addresses 21 and 22 can't be written in zone 0 but can be erased, since the erase column runs
  // to 26. The exact comparison of the list also shows that the refused calls above sent nothing.
  ASSERT_EQ(ser_1604(handle, 0, 21, 2), 0);
  EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA 76 00 07 73 00 00 00 15 00 02 BF")});

  use(SecurityCard::k1604B);
  reader.clear_requests();
  ASSERT_EQ(srd_1604b(handle, 0, 0, 2042, out.data()), 0);
  ASSERT_EQ(frames().size(), 15u);
  // 14 x 144 = 2016 = 0x07E0 leaves 0x1A = 26 bytes. The byte after 73 is 0B for the 1604B and 00
  // for the 1604.
  EXPECT_EQ(frames()[14], hex("AA 61 00 07 73 0B 00 07 E0 00 1A 49"));
}

// Code, counter and presentation have to agree on the zone: a code written for zone 1 must be the
// one that the card compares, and a wrong offer must lower the counter of that same zone.
TEST_F(At88sc1604Test, WrittenCodesGoWhereTheyAreReadAndCountersCountAfterWrongOffers) {
  const uint8_t code[2] = {0x12, 0x34};
  ASSERT_EQ(wsc_1604(handle, 1, 2, code), 0);
  // These are the two bytes at 21 and 22 that the plain write map of zone 0 leaves out.
  EXPECT_EQ(memory(21, 2), hex("12 34"));
  const uint8_t wrong[2] = {0x00, 0x00};
  int16_t left = 0;
  ASSERT_EQ(rsct_1604(handle, 1, &left), 0);
  EXPECT_EQ(left, 8);
  EXPECT_EQ(csc_1604(handle, 1, 2, wrong), -kRefused);
  ASSERT_EQ(rsct_1604(handle, 1, &left), 0);
  EXPECT_EQ(left, 7);
  // The new code is accepted after one wrong offer, because seven attempts were left.
  EXPECT_EQ(csc_1604(handle, 1, 2, code), 0);

  // A failed erase writes nothing; a failed write into the erased bytes is returned.
  reader.clear_requests();
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  EXPECT_EQ(wsc_1604(handle, 1, 2, code), -0x99);
  EXPECT_EQ(frames().size(), 1u);
  // The fault skips the erase and hits the write. The requests are not cleared in between, so the
  // total is 1 + 2 = 3.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x98, .after = 1});
  EXPECT_EQ(wesc_1604(handle, 3, 2, code), -0x98);
  EXPECT_EQ(frames().size(), 3u);

  // A wrong key spends one erase.
  ASSERT_EQ(resct_1604(handle, 2, &left), 0);
  EXPECT_EQ(left, 8);
  // The key offer is refused and the erase counter of zone 2 drops from 8 to 7. It is read through
  // resct, apart from the code counters that rsct reads.
  EXPECT_EQ(cesc_1604(handle, 2, 2, wrong), -kRefused);
  ASSERT_EQ(resct_1604(handle, 2, &left), 0);
  EXPECT_EQ(left, 7);
}

// The card is not changed between the calls, so the B and C frames go to the same model. What
// counts is the bytes sent and their order.
TEST_F(At88sc1604Test, FuseEmulationAndPersonalisationFrames) {
  ASSERT_EQ(fakefus_1604(handle, 1), 0);
  ASSERT_EQ(fakefus_1604b(handle, 0), 0);
  ASSERT_EQ(fakefus_1604c(handle, 9), 0);
  ASSERT_EQ(psnl_1604(handle), 0);
  ASSERT_EQ(psnl_1604b(handle), 0);
  ASSERT_EQ(psnl_1604c(handle), 0);
  // A nonzero argument, 1 or 9, is sent as FF and 0 as 00. The 1604B and 1604C use the same two
  // card bytes, 73 0B, and the same personalisation address, so their last two frames are equal.
  const std::vector<Bytes> expected{
      hex("AA 80 00 06 73 00 00 00 00 FF A0"), hex("AA 80 00 06 73 0B 00 00 00 00 54"),
      hex("AA 80 00 06 73 0B 00 00 00 FF AB"), hex("AA 73 00 05 73 00 00 07 F4 5C"),
      hex("AA 73 00 05 73 0B 00 07 FC 5F"),    hex("AA 73 00 05 73 0B 00 07 FC 5F"),
  };
  EXPECT_EQ(frames(), expected);
  EXPECT_TRUE(card().personalised());
}

TEST_F(At88sc1604Test, AFailedPieceEndsTheTransferWithItsCode) {
  Bytes out(300, 0xEE);
  // 300 bytes need pieces of 144, 144 and 12. The second one fails, so the third must not be sent
  // and two requests remain.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  EXPECT_EQ(srd_1604(handle, 1, 0, 300, out.data()), -0x99);
  EXPECT_EQ(frames().size(), 2u);
  EXPECT_EQ(out[0], 0xFF);  // the first piece came in
  // The first byte of the failed piece keeps its fill value.
  EXPECT_EQ(out[144], 0xEE);
}

}  // namespace
}  // namespace yurn::testing
