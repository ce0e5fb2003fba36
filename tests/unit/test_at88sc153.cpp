// SPDX-License-Identifier: MIT
// AT88SC153: the argument checks in their order, single requests with the
// area in address byte 6, the configuration addresses of every password,
// counter and register call, the presentation payload, the fuses, and the
// card model behind them.
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>

#include "card_test.h"
#include "sim/cards/at88sc153_model.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using At88sc153Test = CardTest<sim::At88sc153Model>;

// Command bytes of the fuse read and the fuse blow. The fuse tests use them to script a card's
// answer to each request.
constexpr uint8_t kReadFuses = 0x74;
constexpr uint8_t kBlowFuse = 0x71;

// The order differs between calls that look alike: csc checks the length before the set, while rsc
// and rsct check the set first. A row with both faults shows which check wins.
TEST_F(At88sc153Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  static uint8_t b[80] = {};
  // A count above 64 is a bad length, but a count that fits and runs past the end is a bad
  // address: 1 + 64 = 65 and 60 + 5 = 65 both give kBadAddress. The limits of the configuration
  // area work the same way, as 63 + 2 shows.
  const CallCase cases[] = {
      {"srd(0, 1, 64)", [](int32_t h) { return srd_153(h, 0, 1, 64, b); }, status::kBadAddress},
      {"srd(0, 0, 65)", [](int32_t h) { return srd_153(h, 0, 0, 65, b); }, status::kBadLength},
      {"srd(3, 0, 1)", [](int32_t h) { return srd_153(h, 3, 0, 1, b); }, status::kBadAddress},
      {"srd(0, 0, 0)", [](int32_t h) { return srd_153(h, 0, 0, 0, b); }, status::kBadLength},
      {"swr(3, 0, 0): count first", [](int32_t h) { return swr_153(h, 3, 0, 0, b); }, status::kBadLength},
      {"swr(-1, 0, 0): count first", [](int32_t h) { return swr_153(h, -1, 0, 0, b); }, status::kBadLength},
      {"swr(2, 60, 5)", [](int32_t h) { return swr_153(h, 2, 60, 5, b); }, status::kBadAddress},
      {"srdconfig(0, 65)", [](int32_t h) { return srdconfig_153(h, 0, 65, b); }, status::kBadLength},
      {"srdconfig(63, 2)", [](int32_t h) { return srdconfig_153(h, 63, 2, b); }, status::kBadAddress},
      {"swrconfig(0, 0)", [](int32_t h) { return swrconfig_153(h, 0, 0, b); }, status::kBadLength},
      {"rac(3, 1)", [](int32_t h) { return rac_153(h, 3, 1, b); }, status::kBadAddress},
      {"wac(3, 2): index first", [](int32_t h) { return wac_153(h, 3, 2, b); }, status::kBadAddress},
      {"wac(0, 2)", [](int32_t h) { return wac_153(h, 0, 2, b); }, status::kBadLength},
      {"rdcr(2)", [](int32_t h) { return rdcr_153(h, 2, b); }, status::kBadLength},
      {"wdcr(0)", [](int32_t h) { return wdcr_153(h, 0, b); }, status::kBadLength},
      {"rautht(4)", [](int32_t h) { return rautht_153(h, 4, b); }, status::kBadLength},
      {"csc(2, 0, 2): length first", [](int32_t h) { return csc_153(h, 2, 0, 2, b); }, status::kBadLength},
      {"csc(2, 0, 3)", [](int32_t h) { return csc_153(h, 2, 0, 3, b); }, status::kBadAddress},
      {"rsc(2, 0, 2): index first", [](int32_t h) { return rsc_153(h, 2, 0, 2, b); }, status::kBadAddress},
      {"wsc(0, 0, 4)", [](int32_t h) { return wsc_153(h, 0, 0, 4, b); }, status::kBadLength},
      {"rsct(-1, 0, 3): index first", [](int32_t h) { return rsct_153(h, -1, 0, 3, b); }, status::kBadAddress},
      {"rsct(0, 0, 3)", [](int32_t h) { return rsct_153(h, 0, 0, 3, b); }, status::kBadLength},
      {"srfus(0)", [](int32_t h) { return srfus_153(h, 0, b); }, status::kBadLength},
      {"reset(5)", [](int32_t h) { return reset_153(h, 5, b); }, status::kBadLength},
      {"init_auth(17)", [](int32_t h) { return init_auth_153(h, 17, b); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

// A negative start passes every sum and would reach the card as another
// address (the address byte holds only its low 8 bits).
TEST_F(At88sc153Test, NegativeStartsSendNothing) {
  static uint8_t b[80] = {};
  // By its sum alone -1 + 1 = 0 would fit in 64, and so would -192 + 64 = -128. In the address
  // byte -1 would become 0xFF, -192 would become 0x40 and -200 would become 0x38, so each start
  // needs a check of its own.
  const CallCase cases[] = {
      {"srd(0, -1, 1)", [](int32_t h) { return srd_153(h, 0, -1, 1, b); }, status::kBadAddress},
      {"swr(1, -192, 64)", [](int32_t h) { return swr_153(h, 1, -192, 64, b); }, status::kBadAddress},
      {"srdconfig(-1, 1)", [](int32_t h) { return srdconfig_153(h, -1, 1, b); }, status::kBadAddress},
      {"swrconfig(-200, 64)", [](int32_t h) { return swrconfig_153(h, -200, 64, b); }, status::kBadAddress},
  };
  expect_refused_before_sending(*this, cases);
}

// The request carries the address within the area, and the area number tells the card which block
// of 64 is meant. A full area of 64 bytes still goes in one request.
TEST_F(At88sc153Test, EachTransferIsOneRequestWithTheAreaInByte6) {
  // Each byte in the three areas now holds its own absolute address, so a read from the wrong
  // place shows up as wrong values.
  std::iota(card().memory().begin(), card().memory().end(), uint8_t{0});
  Bytes out(64);
  ASSERT_EQ(srd_153(handle, 0, 0, 64, out.data()), 0);
  EXPECT_EQ(out, memory(0, 64));
  // Area 2 starts at 2 x 64 = 128, so address 10 is absolute 138.
  ASSERT_EQ(srd_153(handle, 2, 10, 5, out.data()), 0);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), memory(138, 5));
  const uint8_t data[3] = {1, 2, 3};
  // 61 + 3 = 64 ends exactly on the last byte of the area, the highest end a write may have. In
  // memory that is 64 + 61 = 125.
  ASSERT_EQ(swr_153(handle, 1, 61, 3, data), 0);
  EXPECT_EQ(memory(125, 3), hex("01 02 03"));
  ASSERT_EQ(frames().size(), 3u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 75 00 00 00 00 00 40 F9"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 75 00 02 00 0A 00 05 B4"));
  EXPECT_EQ(frames()[2], hex("AA 60 00 08 75 00 01 00 3D 01 02 03 8B"));
}

// Every password, counter and register call at its lowest and highest index.
TEST_F(At88sc153Test, ConfigurationAddressesOfEveryItem) {
  // Each case gets the caller's buffer as a parameter, so reads and writes can share one table.
  struct ItemCase {
    const char* call;
    std::function<int16_t(int32_t, uint8_t*)> run;
    const char* frame;
  };
  // Area byte 03 selects the configuration. A write password lies at 0x31 + 8 x set and the read
  // password 4 higher, so set 1 read is 0x31 + 8 + 4 = 0x3D; its counter is one byte below, at
  // 0x3C. Access bytes start at 0x0C and are stepped by the index. The fuse read and the reset
  // carry area 0 and address 0 instead.
  const ItemCase cases[] = {
      {"rsc(0, w)", [](int32_t h, uint8_t* b) { return rsc_153(h, 0, 0, 3, b); },
       "AA 61 00 07 75 00 03 00 31 00 03 88"},
      {"rsc(1, r)", [](int32_t h, uint8_t* b) { return rsc_153(h, 1, 1, 3, b); },
       "AA 61 00 07 75 00 03 00 3D 00 03 84"},
      {"wsc(0, w)", [](int32_t h, uint8_t* b) { return wsc_153(h, 0, 0, 3, b); },
       "AA 60 00 08 75 00 03 00 31 11 22 33 85"},
      {"wsc(1, r)", [](int32_t h, uint8_t* b) { return wsc_153(h, 1, 1, 3, b); },
       "AA 60 00 08 75 00 03 00 3D 11 22 33 89"},
      {"rsct(0, w)", [](int32_t h, uint8_t* b) { return rsct_153(h, 0, 0, 1, b); },
       "AA 61 00 07 75 00 03 00 30 00 01 8B"},
      {"rsct(1, r)", [](int32_t h, uint8_t* b) { return rsct_153(h, 1, 1, 1, b); },
       "AA 61 00 07 75 00 03 00 3C 00 01 87"},
      {"rac(0)", [](int32_t h, uint8_t* b) { return rac_153(h, 0, 1, b); }, "AA 61 00 07 75 00 03 00 0C 00 01 B7"},
      {"rac(2)", [](int32_t h, uint8_t* b) { return rac_153(h, 2, 1, b); }, "AA 61 00 07 75 00 03 00 0E 00 01 B5"},
      {"wac(0)", [](int32_t h, uint8_t*) { const uint8_t v = 0x5A; return wac_153(h, 0, 1, &v); },
       "AA 60 00 06 75 00 03 00 0C 5A EC"},
      {"wac(2)", [](int32_t h, uint8_t*) { const uint8_t v = 0x5A; return wac_153(h, 2, 1, &v); },
       "AA 60 00 06 75 00 03 00 0E 5A EE"},
      {"rdcr", [](int32_t h, uint8_t* b) { return rdcr_153(h, 1, b); }, "AA 61 00 07 75 00 03 00 18 00 01 A3"},
      {"wdcr", [](int32_t h, uint8_t*) { const uint8_t v = 0x5A; return wdcr_153(h, 1, &v); },
       "AA 60 00 06 75 00 03 00 18 5A F8"},
      {"rautht", [](int32_t h, uint8_t* b) { return rautht_153(h, 1, b); }, "AA 61 00 07 75 00 03 00 20 00 01 9B"},
      {"srfus", [](int32_t h, uint8_t* b) { return srfus_153(h, 1, b); }, "AA 74 00 07 75 00 00 00 00 00 01 AD"},
      {"reset", [](int32_t h, uint8_t* b) { return reset_153(h, 4, b); }, "AA 63 00 07 75 00 00 00 00 00 04 BF"},
      // Only two passwords per set: any selector but 0 names the read one.
      {"wsc(0, 2)", [](int32_t h, uint8_t* b) { return wsc_153(h, 0, 2, 3, b); },
       "AA 60 00 08 75 00 03 00 35 11 22 33 81"},
      {"rsc(0, 2)", [](int32_t h, uint8_t* b) { return rsc_153(h, 0, 2, 3, b); },
       "AA 61 00 07 75 00 03 00 35 00 03 8C"},
      {"rsct(0, 2)", [](int32_t h, uint8_t* b) { return rsct_153(h, 0, 2, 1, b); },
       "AA 61 00 07 75 00 03 00 34 00 01 8F"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.call);
    reader.clear_requests();
    // Filled anew for each case, because a read overwrites it and a later password write has to
    // send 11 22 33.
    uint8_t buffer[4] = {0x11, 0x22, 0x33, 0x44};
    ASSERT_EQ(c.run(handle, buffer), 0);
    // Configuration writes go out alone, with no erase before them.
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], hex(c.frame));
  }
}

// The data part opens with two derived bytes before the password. The first is the address of the
// attempt counter, 0x30 + 8 x set + 4 for the read password. The second starts from 0xB3 and adds
// 4 for set 1 and 8 for the read password.
TEST_F(At88sc153Test, PresentationNamesTheCounterAndTheSet) {
  struct PresentCase {
    int16_t set, selector;
    const char* frame;
  };
  // Set 1 read gives 0x30 + 8 + 4 = 0x3C and 0xB3 + 4 + 8 = 0xBF. Selector 2 yields the same frame
  // as selector 1. The length 0x0A is five header bytes, the two derived bytes and three password
  // bytes.
  const PresentCase cases[] = {
      {1, 1, "AA 64 00 0A 75 00 00 00 00 3C BF 11 22 33 32"},
      {0, 0, "AA 64 00 0A 75 00 00 00 00 30 B3 11 22 33 32"},
      {0, 1, "AA 64 00 0A 75 00 00 00 00 34 BB 11 22 33 3E"},
      {1, 0, "AA 64 00 0A 75 00 00 00 00 38 B7 11 22 33 3E"},
      {0, 2, "AA 64 00 0A 75 00 00 00 00 34 BB 11 22 33 3E"},
  };
  const uint8_t password[3] = {0x11, 0x22, 0x33};
  for (const PresentCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "csc(" << c.set << ", " << c.selector << ")");
    reader.clear_requests();
    // The password does not match the card's, so the model refuses it. The frame is checked all
    // the same.
    EXPECT_EQ(csc_153(handle, c.set, c.selector, 3, password), -sim::auth::kStatusRefused);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], hex(c.frame));
  }
}

// Unlike the bit-counting calls of the 101 and 102, this one hands over the raw byte: 0x0F comes
// back as 0x0F, not as 4.
TEST_F(At88sc153Test, CounterIsReturnedAsStored) {
  for (const uint8_t stored : {uint8_t{0x0F}, uint8_t{0xFF}, uint8_t{0x00}}) {
    // 0x3C is the counter of set 1's read password, the one that arguments 1 and 1 select.
    card().config()[0x3C] = stored;
    // 0x77 is none of the stored values, so a call that left the variable alone would fail the
    // comparison.
    uint8_t counter = 0x77;
    ASSERT_EQ(rsct_153(handle, 1, 1, 1, &counter), 0);
    EXPECT_EQ(counter, stored);
  }
}

TEST_F(At88sc153Test, AuthenticationBytesGoUnchanged) {
  uint8_t bytes[16];
  // Sixteen different values in rising order make a swapped, lost or changed byte visible in the
  // frame.
  std::iota(bytes, bytes + 16, uint8_t{0});
  // The model refuses these bytes, but the request still has to be sent once. Its length 0x15 = 21
  // is five header bytes plus the 16 given.
  EXPECT_EQ(init_auth_153(handle, 16, bytes), -sim::auth::kStatusRefused);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 6D 00 15 75 00 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F A7"));
}

// The fuse byte each blow must leave, from a card that shows a fixed byte.
TEST_F(At88sc153Test, BlowingAFuseChecksTheFuseByte) {
  // swfus sends the blow, reads the fuse byte and compares it with the value that this fuse has to
  // leave. The shown byte stands for what the card reports, whatever the blow did.
  struct FuseCase {
    int16_t fuse;
    uint8_t shown;
    int16_t expected;
    const char* blow;
  };
  // In the order 1, 2, 4 the byte goes from 07 to 06, 04 and 00. Fuse 1 therefore succeeds on 06
  // and fails on 07, where its bit is still set, and fuse 4 succeeds on 00.
  const FuseCase cases[] = {
      {1, 0x06, status::kOk, "AA 71 00 06 75 00 00 00 00 01 A9"},
      {1, 0x07, status::kWriteFailed, "AA 71 00 06 75 00 00 00 00 01 A9"},
      {4, 0x00, status::kOk, "AA 71 00 06 75 00 00 00 00 04 AC"},
      // Not a fuse of the order: sent, read back, and never a success.
      {3, 0x04, status::kWriteFailed, "AA 71 00 06 75 00 00 00 00 03 AB"},
      {3, 0x00, status::kWriteFailed, "AA 71 00 06 75 00 00 00 00 03 AB"},
  };
  for (const FuseCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "swfus(" << c.fuse << ") reading " << int{c.shown});
    // A scripted card answers the fuse read with the chosen byte, which allows results that the
    // model would not give.
    insert(scripted({{kReadFuses, {c.shown}}}));
    reader.clear_requests();
    EXPECT_EQ(swfus_153(handle, c.fuse), c.expected);
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(frames()[0], hex(c.blow));
    EXPECT_EQ(frames()[1], hex("AA 74 00 07 75 00 00 00 00 00 01 AD"));
  }
}

TEST_F(At88sc153Test, AFailedBlowOrReadBackReturnsItsOwnCode) {
  // The scripted read-back would report success for fuse 1. A failed blow must end the call before
  // that, so only one request is expected.
  insert(scripted({{kBlowFuse, {}, 0x99}, {kReadFuses, {0x06}}}));
  EXPECT_EQ(swfus_153(handle, 1), -0x99);
  EXPECT_EQ(frames().size(), 1u);
  reader.clear_requests();
  // Here the blow goes through and the read fails, so the status of the read is returned. The
  // caller can't tell from it whether the fuse is blown.
  insert(scripted({{kReadFuses, {}, 0x98}}));
  EXPECT_EQ(swfus_153(handle, 1), -0x98);
  EXPECT_EQ(frames().size(), 2u);
}

// psnl blows the last fuse and checks for 00, so it succeeds only after fuses 1 and 2 have been
// blown.
TEST_F(At88sc153Test, FusesOnTheModelInTheirOrder) {
  EXPECT_EQ(swfus_153(handle, 1), 0);
  EXPECT_EQ(swfus_153(handle, 2), 0);
  EXPECT_EQ(psnl_153(handle), 0);
  EXPECT_EQ(card().fuses(), 0x00);
  // Puts in a card with its fuses intact; the one above already stands at 00.
  use();
  EXPECT_EQ(psnl_153(handle), status::kWriteFailed);  // 4 first leaves 3
  uint8_t fuses = 0;
  // The failed call still changed the card: 07 without bit 4 is 03. kWriteFailed therefore does
  // not mean that nothing was blown.
  ASSERT_EQ(srfus_153(handle, 1, &fuses), 0);
  EXPECT_EQ(fuses, 0x03);
}

TEST_F(At88sc153Test, ThePasswordGuardsItsZone) {
  // Works out to 0x11, written below as the access byte of area 2.
  const uint8_t guarded = 0x01 | (1 << 4);  // writes need set 1's write password
  ASSERT_EQ(wac_153(handle, 2, 1, &guarded), 0);
  const uint8_t data = 0x42;
  // This card reports a blocked write as a refusal, so the result can be relied on here.
  EXPECT_EQ(swr_153(handle, 2, 0, 1, &data), -sim::auth::kStatusRefused);
  const uint8_t fresh[3] = {0xFF, 0xFF, 0xFF};
  // The password is accepted, which proves that the next refusal comes from the choice of set and
  // not from a wrong password.
  ASSERT_EQ(csc_153(handle, 0, 0, 3, fresh), 0);  // set 0 opens nothing here
  EXPECT_EQ(swr_153(handle, 2, 0, 1, &data), -sim::auth::kStatusRefused);
  const uint8_t wrong[3] = {0x00, 0x00, 0x00};
  // A wrong offer clears the lowest set bit of the counter, so FF becomes FE. Set 1 and selector 0
  // name the write password, whose counter is then read with the same pair.
  EXPECT_EQ(csc_153(handle, 1, 0, 3, wrong), -sim::auth::kStatusRefused);
  uint8_t counter = 0;
  ASSERT_EQ(rsct_153(handle, 1, 0, 1, &counter), 0);
  EXPECT_EQ(counter, 0xFE);
  ASSERT_EQ(csc_153(handle, 1, 0, 3, fresh), 0);
  ASSERT_EQ(swr_153(handle, 2, 0, 1, &data), 0);
  // Area 2 address 0 is absolute 2 x 64 = 128.
  EXPECT_EQ(card().memory()[128], 0x42);
}

}  // namespace
}  // namespace yurn::testing
