// SPDX-License-Identifier: MIT
// AT88SC1608: the argument checks in their order, the cutting at zone ends,
// the configuration addresses of every password, counter and register
// call, the presentation payload, and the card model behind them.
#include <array>
#include <cstdint>
#include <numeric>

#include "card_test.h"
#include "sim/cards/at88sc1608_model.h"

namespace yurn::testing {
namespace {

using At88sc1608Test = CardTest<sim::At88sc1608Model>;

// Eight zones of 256 bytes, 0 to 7, and zone 8 of 128 bytes: 8 * 256 + 128 = 2176.
constexpr size_t kUserBytes = 2176;
// Byte 4 of the request frames in these tests, right after the two length bytes.
constexpr uint8_t kCardType = 0x74;

TEST_F(At88sc1608Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  static uint8_t b[300] = {};
  // Rows with two bad arguments fix the order of the checks. For srd a zero count is reported
  // before a bad zone, and the end of the transfer is checked before the start: start 32767 with
  // count 32767 is a bad address, though a start of 256 alone is a bad length. That sum is 65534,
  // which would wrap to -2 in 16 bits and seem to fit. For wsc, rsct and wac the index is judged
  // first, for csc the length.
  const CallCase cases[] = {
      {"srd(8, 0, 129)", [](int32_t h) { return srd_1608(h, 8, 0, 129, b); }, status::kBadAddress},
      {"srd(9, 0, 1)", [](int32_t h) { return srd_1608(h, 9, 0, 1, b); }, status::kBadAddress},
      {"srd(-1, 0, 1)", [](int32_t h) { return srd_1608(h, -1, 0, 1, b); }, status::kBadAddress},
      {"srd(0, 256, 1): a start past the zone", [](int32_t h) { return srd_1608(h, 0, 256, 1, b); },
       status::kBadLength},
      {"srd(0, 0, 0)", [](int32_t h) { return srd_1608(h, 0, 0, 0, b); }, status::kBadLength},
      {"srd(9, 0, 0): count first", [](int32_t h) { return srd_1608(h, 9, 0, 0, b); }, status::kBadLength},
      {"srd(0, 32767, 32767): the sum in full width", [](int32_t h) { return srd_1608(h, 0, 32767, 32767, b); },
       status::kBadAddress},
      {"swr(7, 200, 57): not into zone 8", [](int32_t h) { return swr_1608(h, 7, 200, 57, b); },
       status::kBadAddress},
      {"swr(8, 100, 29)", [](int32_t h) { return swr_1608(h, 8, 100, 29, b); }, status::kBadAddress},
      {"swr(0, 0, 0)", [](int32_t h) { return swr_1608(h, 0, 0, 0, b); }, status::kBadLength},
      {"wsc(8, 2): index first", [](int32_t h) { return wsc_1608(h, 8, 2, 0, b); }, status::kBadAddress},
      {"csc(8, 2): length first", [](int32_t h) { return csc_1608(h, 8, 2, 0, b); }, status::kBadLength},
      {"csc(8, 3)", [](int32_t h) { return csc_1608(h, 8, 3, 0, b); }, status::kBadAddress},
      {"csc(-1, 3, 1)", [](int32_t h) { return csc_1608(h, -1, 3, 1, b); }, status::kBadAddress},
      {"rsc(0, 4)", [](int32_t h) { return rsc_1608(h, 0, 4, 0, b); }, status::kBadLength},
      {"rsct(8, 2)", [](int32_t h) { return rsct_1608(h, 8, 2, 0, b); }, status::kBadAddress},
      {"rsct(0, 3)", [](int32_t h) { return rsct_1608(h, 0, 3, 0, b); }, status::kBadLength},
      {"rac(8, 1)", [](int32_t h) { return rac_1608(h, 8, 1, b); }, status::kBadAddress},
      {"wac(-1, 0): index first", [](int32_t h) { return wac_1608(h, -1, 0, b); }, status::kBadAddress},
      {"wac(0, 2)", [](int32_t h) { return wac_1608(h, 0, 2, b); }, status::kBadLength},
      {"srfus(2)", [](int32_t h) { return srfus_1608(h, 2, b); }, status::kBadLength},
      {"reset(3)", [](int32_t h) { return reset_1608(h, 3, b); }, status::kBadLength},
      {"init_auth(15)", [](int32_t h) { return init_auth_1608(h, 15, b); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

// The count travels in one byte (the write's as count + 5), and a negative
// start would reach the card as another address.
TEST_F(At88sc1608Test, CountsThatDoNotFitTheirByteAndNegativeStartsSendNothing) {
  static uint8_t b[300] = {};
  // 250 is the largest write count, since 250 + 5 = 255 still fits one byte and 251 + 5 does not.
  // The row srd(1, -200, 300) would run from 256 - 200 = 56 to 356, wholly inside the user memory,
  // so only a check of the sign itself can refuse it.
  const CallCase cases[] = {
      {"srdconfig(0, 256)", [](int32_t h) { return srdconfig_1608(h, 0, 256, b); }, status::kBadLength},
      {"srdconfig(0, -1)", [](int32_t h) { return srdconfig_1608(h, 0, -1, b); }, status::kBadLength},
      {"swrconfig(0, 251)", [](int32_t h) { return swrconfig_1608(h, 0, 251, b); }, status::kBadLength},
      {"swrconfig(0, -1)", [](int32_t h) { return swrconfig_1608(h, 0, -1, b); }, status::kBadLength},
      {"srd(0, -1, 1)", [](int32_t h) { return srd_1608(h, 0, -1, 1, b); }, status::kBadAddress},
      {"srd(1, -200, 300)", [](int32_t h) { return srd_1608(h, 1, -200, 300, b); }, status::kBadAddress},
      {"swr(0, -1, 1)", [](int32_t h) { return swr_1608(h, 0, -1, 1, b); }, status::kBadAddress},
  };
  expect_refused_before_sending(*this, cases);
}

TEST_F(At88sc1608Test, TheLargestConfigurationCountsFitTheirByte) {
  // Both reach past the model's 0x81 bytes, which it answers as a bad address.
  uint8_t data[255] = {};
  // The negated card status, not one of the library's own codes, shows that the request went out
  // and the card answered it.
  EXPECT_EQ(srdconfig_1608(handle, 0, 255, data), -sim::kStatusBadAddress);
  ASSERT_EQ(frames().size(), 1u);
  // The count is the FF before the last byte, and the last byte is the XOR of all those before it.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 74 01 00 00 00 00 FF 46"));
  reader.clear_requests();
  EXPECT_EQ(swrconfig_1608(handle, 0, 250, data), -sim::kStatusBadAddress);
  ASSERT_EQ(frames().size(), 1u);
  // Nine bytes of header and address, the data, and the closing XOR byte.
  EXPECT_EQ(frames()[0].size(), 9u + 250u + 1u);
  // The length field counts the five bytes from the card type to the address plus the data: 5 +
  // 250 = 0xFF.
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 4), hex("AA 60 00 FF"));
}

// Configuration access is always one request, an empty one too.
TEST_F(At88sc1608Test, AnEmptyConfigurationAccessIsStillOneRequest) {
  uint8_t data[1] = {0x5A};
  // Unlike srd_1608 and swr_1608, which refuse a zero count with kBadLength, the configuration
  // calls send it and succeed.
  EXPECT_EQ(srdconfig_1608(handle, 0x10, 0, data), 0);
  EXPECT_EQ(swrconfig_1608(handle, 0x10, 0, data), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 74 01 00 00 10 00 00 A9"));
  EXPECT_EQ(frames()[1], hex("AA 60 00 05 74 01 00 00 10 AA"));
  // A read of no bytes must leave the caller's buffer alone.
  EXPECT_EQ(data[0], 0x5A);
}

TEST_F(At88sc1608Test, TransfersStopAtEachZoneEnd) {
  struct CutCase {
    int16_t zone, address, count;
    std::vector<const char*> frames;
  };
  // A piece ends at the zone end or after 144 (0x90) bytes, whichever comes first. From address
  // 200 of zone 0 only 56 (0x38) bytes remain, so a read of 100 goes on with 44 (0x2C) at address
  // 0 of zone 1. A read of 300 from 0 becomes 144, 112 and 44. Zone 8 takes its 128 bytes in one
  // piece.
  const CutCase cases[] = {
      {0, 200, 100, {"AA 61 00 07 74 00 00 00 C8 00 38 48", "AA 61 00 07 74 00 01 00 00 00 2C 95"}},
      {0, 0, 300,
       {"AA 61 00 07 74 00 00 00 00 00 90 28", "AA 61 00 07 74 00 00 00 90 00 70 58",
        "AA 61 00 07 74 00 01 00 00 00 2C 95"}},
      {7, 200, 184, {"AA 61 00 07 74 00 07 00 C8 00 38 4F", "AA 61 00 07 74 00 08 00 00 00 80 30"}},
      {8, 0, 128, {"AA 61 00 07 74 00 08 00 00 00 80 30"}},
  };
  // Gives each byte the low eight bits of its address, so that pieces joined in the wrong order or
  // at a wrong offset show up in the data.
  std::iota(card().memory().begin(), card().memory().end(), uint8_t{0});
  for (const CutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "srd(" << c.zone << ", " << c.address << ", " << c.count << ")");
    reader.clear_requests();
    Bytes out(static_cast<size_t>(c.count));
    ASSERT_EQ(srd_1608(handle, c.zone, c.address, c.count, out.data()), 0);
    ASSERT_EQ(frames().size(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(frames()[i], hex(c.frames[i])) << i;
    // Zones lie end to end in the model's memory, 256 bytes apart: zone 7, address 200 is byte
    // 1992.
    EXPECT_EQ(out, memory(static_cast<size_t>(c.zone * 256 + c.address), out.size()));
  }
}

TEST_F(At88sc1608Test, WritesGoOnAtTheNextZone) {
  const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Six bytes fit before the end of zone 0 and four go to zone 1. The length fields follow as 5 +
  // 6 = 0x0B and 5 + 4 = 0x09.
  ASSERT_EQ(swr_1608(handle, 0, 250, 10, data), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 60 00 0B 74 00 00 00 FA 01 02 03 04 05 06 48"));
  EXPECT_EQ(frames()[1], hex("AA 60 00 09 74 00 01 00 00 07 08 09 0A BA"));
  EXPECT_EQ(memory(250, 10), Bytes(data, data + 10));
}

// 2176 bytes from zone 0: two requests per full zone, one for zone 8.
TEST_F(At88sc1608Test, TheWholeUserMemoryInOneRead) {
  std::iota(card().memory().begin(), card().memory().end(), uint8_t{7});
  Bytes out(kUserBytes);
  ASSERT_EQ(srd_1608(handle, 0, 0, static_cast<int16_t>(kUserBytes), out.data()), 0);
  EXPECT_EQ(out, memory(0, kUserBytes));
  // Zones 0 to 7 take two requests each and zone 8 takes one: 8 * 2 + 1.
  ASSERT_EQ(frames().size(), 17u);
  for (size_t i = 0; i < frames().size(); ++i) {
    SCOPED_TRACE(i);
    const Bytes& f = frames()[i];
    // Requests come in pairs per zone, so i / 2 is the zone; the last one, i = 16, gives zone 8
    // and counts as a first half.
    const uint8_t zone = static_cast<uint8_t>(i / 2);
    const bool second_half = i % 2 == 1;
    // 0x90 + 0x70 = 144 + 112 = 256, a full zone; 0x80 is the whole of zone 8.
    const uint8_t count = zone == 8 ? 0x80 : second_half ? 0x70 : 0x90;
    // Leaves out the four leading bytes and the closing XOR byte, comparing card type, zone,
    // address and count.
    EXPECT_EQ(Bytes(f.begin() + 4, f.end() - 1),
              (Bytes{kCardType, 0x00, zone, 0x00, static_cast<uint8_t>(second_half ? 0x90 : 0x00), 0x00, count}));
    // The last byte is the XOR of the others, so the XOR over a whole frame comes to zero.
    EXPECT_EQ(xor_of(f), 0);
  }
}

TEST_F(At88sc1608Test, AFailedPieceEndsTheTransferWithEarlierPiecesDone) {
  // Lets the first request through and fails the second.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  const Bytes data(300, 0x5A);
  EXPECT_EQ(swr_1608(handle, 0, 0, 300, data.data()), -0x99);
  // The 300 bytes would need three pieces (144, 112 and 44). The failed one is not repeated and
  // the third is not sent.
  EXPECT_EQ(frames().size(), 2u);
  // Nothing is rolled back: the first piece stays written even though the call reports an error.
  EXPECT_EQ(memory(0, 144), Bytes(144, 0x5A));
}

// Every password, counter and register call at its lowest and highest index.
TEST_F(At88sc1608Test, ConfigurationAddressesOfEveryItem) {
  struct ItemCase {
    const char* call;
    std::function<int16_t(int32_t, uint8_t*)> run;
    const char* frame;
  };
  // A set takes eight bytes from 0x40: the write password's counter, its three bytes, then the
  // same for the read password at +4. So the read password of set 7 lies at 0x41 + 7 * 8 + 4 =
  // 0x7D and its counter one byte below, at 0x7C. The access bytes run from 0x10 to 0x17 by zone,
  // and the fuse byte is at 0x80.
  const ItemCase cases[] = {
      {"wsc(0, w)", [](int32_t h, uint8_t* b) { return wsc_1608(h, 0, 3, 0, b); },
       "AA 60 00 08 74 01 00 00 41 11 22 33 F6"},
      {"wsc(7, r)", [](int32_t h, uint8_t* b) { return wsc_1608(h, 7, 3, 1, b); },
       "AA 60 00 08 74 01 00 00 7D 11 22 33 CA"},
      {"rsc(0, w)", [](int32_t h, uint8_t* b) { return rsc_1608(h, 0, 3, 0, b); },
       "AA 61 00 07 74 01 00 00 41 00 03 FB"},
      {"rsc(7, r)", [](int32_t h, uint8_t* b) { return rsc_1608(h, 7, 3, 1, b); },
       "AA 61 00 07 74 01 00 00 7D 00 03 C7"},
      {"rsct(0, w)", [](int32_t h, uint8_t* b) { return rsct_1608(h, 0, 1, 0, b); },
       "AA 61 00 07 74 01 00 00 40 00 01 F8"},
      {"rsct(7, r)", [](int32_t h, uint8_t* b) { return rsct_1608(h, 7, 1, 1, b); },
       "AA 61 00 07 74 01 00 00 7C 00 01 C4"},
      {"rac(0)", [](int32_t h, uint8_t* b) { return rac_1608(h, 0, 1, b); }, "AA 61 00 07 74 01 00 00 10 00 01 A8"},
      {"rac(7)", [](int32_t h, uint8_t* b) { return rac_1608(h, 7, 1, b); }, "AA 61 00 07 74 01 00 00 17 00 01 AF"},
      {"wac(0)", [](int32_t h, uint8_t*) { const uint8_t v = 0x5A; return wac_1608(h, 0, 1, &v); },
       "AA 60 00 06 74 01 00 00 10 5A F3"},
      {"wac(7)", [](int32_t h, uint8_t*) { const uint8_t v = 0x5A; return wac_1608(h, 7, 1, &v); },
       "AA 60 00 06 74 01 00 00 17 5A F4"},
      {"srfus", [](int32_t h, uint8_t* b) { return srfus_1608(h, 1, b); }, "AA 61 00 07 74 01 00 00 80 00 01 38"},
      {"psnl", [](int32_t h, uint8_t*) { return psnl_1608(h); }, "AA 71 00 05 74 00 00 00 00 AA"},
      {"reset", [](int32_t h, uint8_t* b) { return reset_1608(h, 4, b); }, "AA 63 00 07 74 00 00 00 00 00 04 BE"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.call);
    reader.clear_requests();
    // Filled anew for each case because the read calls overwrite it, while the wsc cases need 11
    // 22 33 as their data.
    uint8_t buffer[4] = {0x11, 0x22, 0x33, 0x44};  // reset reads 4
    ASSERT_EQ(c.run(handle, buffer), 0);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], hex(c.frame));
  }
}

TEST_F(At88sc1608Test, PresentationNamesTheCounterAndTheSet) {
  struct PresentCase {
    int16_t set, selector;
    const char* frame;
  };
  // Two bytes go ahead of the password: the address of its attempt counter, then the set number
  // with 8 added for the read password. Set 2, read, gives 0x40 + 2 * 8 + 4 = 0x54 and 2 + 8 =
  // 0x0A.
  const PresentCase cases[] = {
      {2, 1, "AA 64 00 0A 74 00 00 00 00 54 0A 11 22 33 EE"},
      {0, 0, "AA 64 00 0A 74 00 00 00 00 40 00 11 22 33 F0"},
      {7, 1, "AA 64 00 0A 74 00 00 00 00 7C 0F 11 22 33 C3"},
      // Only two passwords per set: any selector but 0 names the read one.
      {1, 2, "AA 64 00 0A 74 00 00 00 00 4C 09 11 22 33 F5"},
  };
  const uint8_t password[3] = {0x11, 0x22, 0x33};
  for (const PresentCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "csc(" << c.set << ", " << c.selector << ")");
    reader.clear_requests();
    // The card refuses this password, but the request has been sent by then, and its bytes are
    // what the test compares.
    EXPECT_EQ(csc_1608(handle, c.set, 3, c.selector, password), -sim::auth::kStatusRefused);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], hex(c.frame));
  }
  reader.clear_requests();
  uint8_t out[3] = {};
  // Selector 2 picks the read password in rsc_1608 as well: 0x45 is 0x41 + 4.
  ASSERT_EQ(rsc_1608(handle, 0, 3, 2, out), 0);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 74 01 00 00 45 00 03 FF"));
}

TEST_F(At88sc1608Test, CounterIsReturnedAsStored) {
  for (const uint8_t stored : {uint8_t{0x0F}, uint8_t{0xFF}, uint8_t{0x00}, uint8_t{0xA5}}) {
    // 0x40 + 2 * 8 + 4, the counter of the read password of set 2, which the call below asks for.
    card().config()[0x54] = stored;
    // A value that is not among the stored ones, so a call that left the output untouched would
    // fail.
    uint8_t counter = 0x77;
    ASSERT_EQ(rsct_1608(handle, 2, 1, 1, &counter), 0);
    EXPECT_EQ(counter, stored);
  }
}

TEST_F(At88sc1608Test, AuthenticationBytesGoUnchanged) {
  uint8_t bytes[16];
  std::iota(bytes, bytes + 16, uint8_t{0});
  // The refusal is expected, as the bytes are just a count from 0 to 15; what matters is that the
  // 16 of them follow the address unaltered. The length is 5 + 16 = 0x15.
  EXPECT_EQ(init_auth_1608(handle, 16, bytes), -sim::auth::kStatusRefused);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 6D 00 15 74 00 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F A6"));
}

TEST_F(At88sc1608Test, ThePasswordGuardsItsZone) {
  const uint8_t guarded = 0x03 | (5 << 4);  // set 5 for reads and writes
  // Must come first: it is this access byte that makes zone 3 ask for a password, so the read
  // below is refused.
  ASSERT_EQ(wac_1608(handle, 3, 1, &guarded), 0);
  uint8_t byte = 0;
  EXPECT_EQ(srd_1608(handle, 3, 0, 1, &byte), -sim::auth::kStatusRefused);
  const uint8_t wrong[3] = {0x01, 0x02, 0x03};
  EXPECT_EQ(csc_1608(handle, 5, 3, 0, wrong), -sim::auth::kStatusRefused);
  uint8_t counter = 0;
  ASSERT_EQ(rsct_1608(handle, 5, 1, 0, &counter), 0);
  // One failed attempt has taken the counter from 0xFF to 0xFE.
  EXPECT_EQ(counter, 0xFE);
  const uint8_t fresh[3] = {0xFF, 0xFF, 0xFF};
  // Set 5 has not been written in this test, so its write password is still the FF FF FF of a new
  // card model.
  ASSERT_EQ(csc_1608(handle, 5, 3, 0, fresh), 0);
  ASSERT_EQ(rsct_1608(handle, 5, 1, 0, &counter), 0);
  // A correct presentation restores the counter.
  EXPECT_EQ(counter, 0xFF);
  const uint8_t data = 0x42;
  // Only the write password (selector 0) was presented, and it opens the zone for this write and
  // for the read after it.
  ASSERT_EQ(swr_1608(handle, 3, 0, 1, &data), 0);
  ASSERT_EQ(srd_1608(handle, 3, 0, 1, &byte), 0);
  EXPECT_EQ(byte, 0x42);
}

TEST_F(At88sc1608Test, PersonalisationBlowsTheFuses) {
  uint8_t fuses = 0;
  ASSERT_EQ(srfus_1608(handle, 1, &fuses), 0);
  EXPECT_EQ(fuses, 0x07);
  // A single call takes the fuse byte from 0x07 to 0x00.
  ASSERT_EQ(psnl_1608(handle), 0);
  ASSERT_EQ(srfus_1608(handle, 1, &fuses), 0);
  EXPECT_EQ(fuses, 0x00);
}

TEST_F(At88sc1608Test, AReaderStatusComesBackNegated) {
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  // Filler that shows whether a failed call has touched the caller's buffer.
  uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(reset_1608(handle, 4, out), -0x99);
  EXPECT_EQ(Bytes(out, out + 4), hex("EE EE EE EE"));
}

}  // namespace
}  // namespace yurn::testing
