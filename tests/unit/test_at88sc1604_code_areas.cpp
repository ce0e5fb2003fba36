// SPDX-License-Identifier: MIT
// AT88SC1604, 1604B and 1604C: the command and bytes 5..8 of every request
// that reaches a code, key, counter or flag byte, on each variant, from the
// code-area table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using sim::SecurityCard;
using At88sc1604CodeAreaTest = At88scTest<SecurityCard::k1604>;

// Command and bytes 5..8 of each request, as "64: 0B 02 04 21".
std::string head_of(const Bytes& frame) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  // Index 1 is the command byte and 5 to 8 are the four bytes under test, so a frame must hold at
  // least nine bytes. Bytes 2 to 4, and whatever follows byte 8, are left out of the comparison.
  for (const size_t i : {1, 5, 6, 7, 8}) {
    // Two hex digits per byte, high nibble first: 0xC6 gives digits[12] and digits[6], "C6".
    text += digits[frame[i] >> 4];
    text += digits[frame[i] & 0xF];
    text += i == 1 ? ": " : (i == 8 ? "" : " ");
  }
  return text;
}

TEST_F(At88sc1604CodeAreaTest, TheRequestsTheCardsAreKnownBy) {
  struct Case {
    const char* call;
    SecurityCard card;
    std::function<int16_t(int32_t)> run;
    // Expected heads in sending order; a call that sends two requests lists both.
    std::vector<std::string> heads;
  };
  // These three are static because the lambdas below capture nothing and can name only objects of
  // static storage duration.
  static const uint8_t kTwo[2] = {0x12, 0x34};
  static int16_t counter = 0;
  static uint8_t out[2] = {};
  // Literal heads, written out independently of the table further down. In the code and key rows
  // bytes 7 and 8 are the absolute address, high byte first: 04 C6 is 1222, the place of code 2 on
  // the 1604. Byte 6 depends on the command: 0x64 carries the code index, while 0x61, 0x76 and
  // 0x66 carry the zone, so code 3 of the 1604B is 03 when presented and 02 when written. The
  // clrpr and clrrd rows, which the table does not cover, carry the call's own argument there and
  // read a byte before writing it back at the same place.
  const Case cases[] = {
      {"csc_1604(0)", SecurityCard::k1604, [](int32_t h) { return csc_1604(h, 0, 2, kTwo); }, {"64: 00 00 00 0A"}},
      {"csc_1604(2)", SecurityCard::k1604, [](int32_t h) { return csc_1604(h, 2, 2, kTwo); }, {"64: 00 02 04 C6"}},
      {"csc_1604(4)", SecurityCard::k1604, [](int32_t h) { return csc_1604(h, 4, 2, kTwo); }, {"64: 00 04 06 D0"}},
      {"csc_1604b(1)", SecurityCard::k1604B, [](int32_t h) { return csc_1604b(h, 1, 2, kTwo); },
       {"64: 0B 01 00 15"}},
      {"csc_1604b(3)", SecurityCard::k1604B, [](int32_t h) { return csc_1604b(h, 3, 2, kTwo); },
       {"64: 0B 03 04 21"}},
      {"csc_1604c(2): no marker", SecurityCard::k1604C, [](int32_t h) { return csc_1604c(h, 2, 2, kTwo); },
       {"64: 00 02 02 1B"}},
      {"csc_1604c(3)", SecurityCard::k1604C, [](int32_t h) { return csc_1604c(h, 3, 2, kTwo); },
       {"64: 00 03 04 20"}},
      {"rsc_1604(3)", SecurityCard::k1604, [](int32_t h) { return rsc_1604(h, 3, 2, out); }, {"61: 00 02 05 CB"}},
      {"rsc_1604c(4)", SecurityCard::k1604C, [](int32_t h) { return rsc_1604c(h, 4, 2, out); },
       {"61: 0B 03 06 25"}},
      {"rsct_1604(1)", SecurityCard::k1604, [](int32_t h) { return rsct_1604(h, 1, &counter); },
       {"61: 00 00 00 17"}},
      {"rsct_1604b(2)", SecurityCard::k1604B, [](int32_t h) { return rsct_1604b(h, 2, &counter); },
       {"61: 0B 01 02 1D"}},
      {"rsct_1604b(4)", SecurityCard::k1604B, [](int32_t h) { return rsct_1604b(h, 4, &counter); },
       {"61: 0B 03 06 29"}},
      {"rsct_1604c(0)", SecurityCard::k1604C, [](int32_t h) { return rsct_1604c(h, 0, &counter); },
       {"61: 0B 00 00 0C"}},
      {"cesc_1604(1)", SecurityCard::k1604, [](int32_t h) { return cesc_1604(h, 1, 2, kTwo); }, {"68: 00 00 00 18"}},
      {"cesc_1604(3)", SecurityCard::k1604, [](int32_t h) { return cesc_1604(h, 3, 2, kTwo); }, {"68: 00 02 05 CD"}},
      {"cesc_1604b(4)", SecurityCard::k1604B, [](int32_t h) { return cesc_1604b(h, 4, 2, kTwo); },
       {"68: 0B 03 06 2A"}},
      {"cesc_1604c(2)", SecurityCard::k1604C, [](int32_t h) { return cesc_1604c(h, 2, 2, kTwo); },
       {"68: 0B 01 02 1D"}},
      {"resc_1604b(2)", SecurityCard::k1604B, [](int32_t h) { return resc_1604b(h, 2, 2, out); },
       {"61: 0B 01 02 1E"}},
      {"resct_1604(4)", SecurityCard::k1604, [](int32_t h) { return resct_1604(h, 4, &counter); },
       {"61: 00 03 06 D4"}},
      {"resct_1604b(2)", SecurityCard::k1604B, [](int32_t h) { return resct_1604b(h, 2, &counter); },
       {"61: 0B 01 02 20"}},
      {"resct_1604c(3)", SecurityCard::k1604C, [](int32_t h) { return resct_1604c(h, 3, &counter); },
       {"61: 0B 02 04 24"}},
      {"wsc_1604(1): written where the ordinary write stops", SecurityCard::k1604,
       [](int32_t h) { return wsc_1604(h, 1, 2, kTwo); }, {"76: 00 00 00 15", "66: 00 00 00 15"}},
      {"wsc_1604b(3)", SecurityCard::k1604B, [](int32_t h) { return wsc_1604b(h, 3, 2, kTwo); },
       {"76: 0B 02 04 21", "66: 0B 02 04 21"}},
      {"wesc_1604c(4)", SecurityCard::k1604C, [](int32_t h) { return wesc_1604c(h, 4, 2, kTwo); },
       {"76: 0B 03 06 27", "66: 0B 03 06 27"}},
      {"wesc_1604(2)", SecurityCard::k1604, [](int32_t h) { return wesc_1604(h, 2, 2, kTwo); },
       {"76: 00 01 04 C8", "66: 00 01 04 C8"}},
      {"clrpr_1604c(4)", SecurityCard::k1604C, [](int32_t h) { return clrpr_1604c(h, 4); },
       {"61: 0B 04 06 2A", "60: 0B 04 06 2A"}},
      {"clrrd_1604(1)", SecurityCard::k1604, [](int32_t h) { return clrrd_1604(h, 1); },
       {"61: 00 01 00 1B", "60: 00 01 00 1B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Without this the 1604B and 1604C models would hold back their replies to writes and erases;
    // this test looks at the requests, not at the waiting.
    use(c.card).set_slow_reply_ms(0);
    // Drops what earlier cases sent, so that frames() holds the requests of this one call.
    reader.clear_requests();
    // The result is ignored on purpose: a presentation the card turns down has still sent the
    // request being compared.
    c.run(handle);
    std::vector<std::string> heads;
    for (const Bytes& frame : frames()) heads.push_back(head_of(frame));
    EXPECT_EQ(heads, c.heads);
  }
}

// A place of the code-area table: its zone, and its absolute address.
struct At {
  int zone;
  // Counted from the start of the card's memory, not of the zone, so it serves both as bytes 7 and
  // 8 of a request and as the index given to memory().
  int absolute;
};

// Builds an expected head by passing a nine-byte frame through head_of, so expected and sent heads
// share one format. The zeros stand at places head_of skips. For example head(0x64, 0x0B, 3, 1057)
// gives "64: 0B 03 04 21", as 1057 is 0x0421.
std::string head(uint8_t command, uint8_t byte5, int byte6, int absolute) {
  return head_of(Bytes{0, command, 0, 0, 0, byte5, static_cast<uint8_t>(byte6), static_cast<uint8_t>(absolute >> 8),
                       static_cast<uint8_t>(absolute & 0xFF)});
}

using Present = int16_t (*)(int32_t, int16_t, int16_t, const uint8_t*);
using ReadBack = int16_t (*)(int32_t, int16_t, int16_t, uint8_t*);
using Count = int16_t (*)(int32_t, int16_t, int16_t*);

// One variant's addresses together with its own set of calls, so that a single loop can check the
// three variants alike.
struct CodeAreas {
  const char* name;
  SecurityCard card;
  // Byte 5 of the requests checked from this table, except the presentation of a code.
  uint8_t marker;
  // Byte 5 of the code presentation (0x64) alone. It needs its own field because the 1604C sends
  // 0x00 there but 0x0B elsewhere.
  uint8_t code_marker;
  std::array<At, 5> codes;
  // Empty where the variant has no attempt counter for that code; rsct must then refuse the index.
  std::array<std::optional<At>, 5> attempt_counters;
  std::array<At, 4> keys;  // keys 1..4
  // Indexed like keys: entry 0 belongs to key 1. In the table each one lies two bytes after its
  // key.
  std::array<At, 4> erase_counters;
  Present csc, wsc, cesc, wesc;
  ReadBack rsc, resc;
  Count rsct, resct;
};

// Within a zone the order is code, attempt counter if there is one, key, erase counter. The 1604B
// has a one-byte counter after codes 2 to 4 and the 1604C has none, so zone 1 starts its code at
// 539 on both, but the key follows at 542 on the 1604B and at 541 on the 1604C. The later zones
// drift further apart: 1057 against 1056, then 1575 against 1573.
const CodeAreas kVariants[] = {
    {"1604", SecurityCard::k1604, 0x00, 0x00,
     {{{0, 10}, {0, 21}, {1, 1222}, {2, 1483}, {3, 1744}}},
     {{At{0, 12}, At{0, 23}, std::nullopt, std::nullopt, std::nullopt}},
     {{{0, 24}, {1, 1224}, {2, 1485}, {3, 1746}}},
     {{{0, 26}, {1, 1226}, {2, 1487}, {3, 1748}}},
     csc_1604, wsc_1604, cesc_1604, wesc_1604, rsc_1604, resc_1604, rsct_1604, resct_1604},
    {"1604B", SecurityCard::k1604B, 0x0B, 0x0B,
     {{{0, 10}, {0, 21}, {1, 539}, {2, 1057}, {3, 1575}}},
     {{At{0, 12}, At{0, 23}, At{1, 541}, At{2, 1059}, At{3, 1577}}},
     {{{0, 24}, {1, 542}, {2, 1060}, {3, 1578}}},
     {{{0, 26}, {1, 544}, {2, 1062}, {3, 1580}}},
     csc_1604b, wsc_1604b, cesc_1604b, wesc_1604b, rsc_1604b, resc_1604b, rsct_1604b, resct_1604b},
    {"1604C", SecurityCard::k1604C, 0x0B, 0x00,
     {{{0, 10}, {0, 21}, {1, 539}, {2, 1056}, {3, 1573}}},
     {{At{0, 12}, At{0, 23}, std::nullopt, std::nullopt, std::nullopt}},
     {{{0, 24}, {1, 541}, {2, 1058}, {3, 1575}}},
     {{{0, 26}, {1, 543}, {2, 1060}, {3, 1577}}},
     csc_1604c, wsc_1604c, cesc_1604c, wesc_1604c, rsc_1604c, resc_1604c, rsct_1604c, resct_1604c},
};

TEST_F(At88sc1604CodeAreaTest, EveryCodeKeyAndCounterOfEachVariant) {
  const uint8_t two[2] = {0x12, 0x34};
  uint8_t out[2] = {};
  int16_t counter = 0;
  for (const CodeAreas& v : kVariants) {
    SCOPED_TRACE(v.name);
    use(v.card).set_slow_reply_ms(0);
    // The heads of the requests one call sends.
    const auto heads = [&](const std::function<int16_t()>& call) {
      // Clearing first limits the result to this call, so a call that sent an extra request would
      // fail the comparison too.
      reader.clear_requests();
      call();
      std::vector<std::string> sent;
      for (const Bytes& frame : frames()) sent.push_back(head_of(frame));
      return sent;
    };
    using Heads = std::vector<std::string>;
    for (int16_t n = 0; n < 5; ++n) {
      SCOPED_TRACE(::testing::Message() << "code " << n);
      const At& code = v.codes[static_cast<size_t>(n)];
      const std::string at = head(0x61, v.marker, code.zone, code.absolute);
      // Byte 6 is the code's index n here, not its zone: code 1 lies in zone 0 but is presented
      // with 01.
      EXPECT_EQ(heads([&] { return v.csc(handle, n, 2, two); }), Heads{head(0x64, v.code_marker, n, code.absolute)});
      EXPECT_EQ(heads([&] { return v.rsc(handle, n, 2, out); }), Heads{at});
      // Writing a code takes two requests to the same place, 0x76 and then 0x66; their order is
      // part of the check.
      EXPECT_EQ(heads([&] { return v.wsc(handle, n, 2, two); }),
                (Heads{head(0x76, v.marker, code.zone, code.absolute), head(0x66, v.marker, code.zone, code.absolute)}));
      // The heads show only where the write was aimed; this shows that both data bytes arrived
      // there.
      EXPECT_EQ(memory(static_cast<size_t>(code.absolute), 2), hex("12 34"));
      const std::optional<At>& attempts = v.attempt_counters[static_cast<size_t>(n)];
      if (attempts) {
        EXPECT_EQ(heads([&] { return v.rsct(handle, n, &counter); }),
                  Heads{head(0x61, v.marker, attempts->zone, attempts->absolute)});
      } else {
        // Codes 2 to 4 of the 1604 and the 1604C end up here.
        EXPECT_EQ(v.rsct(handle, n, &counter), status::kBadAddress);
      }
    }
    // Keys are numbered from 1 in the calls but stored from 0 in the arrays, hence k - 1 below.
    for (int16_t k = 1; k <= 4; ++k) {
      SCOPED_TRACE(::testing::Message() << "key " << k);
      const At& key = v.keys[static_cast<size_t>(k - 1)];
      const At& erases = v.erase_counters[static_cast<size_t>(k - 1)];
      // Byte 6 is the key number less one, which in this table equals the key's zone: key 3 is
      // sent as 02.
      EXPECT_EQ(heads([&] { return v.cesc(handle, k, 2, two); }), Heads{head(0x68, v.marker, k - 1, key.absolute)});
      EXPECT_EQ(heads([&] { return v.resc(handle, k, 2, out); }), Heads{head(0x61, v.marker, key.zone, key.absolute)});
      EXPECT_EQ(heads([&] { return v.wesc(handle, k, 2, two); }),
                (Heads{head(0x76, v.marker, key.zone, key.absolute), head(0x66, v.marker, key.zone, key.absolute)}));
      EXPECT_EQ(heads([&] { return v.resct(handle, k, &counter); }),
                Heads{head(0x61, v.marker, erases.zone, erases.absolute)});
      EXPECT_EQ(memory(static_cast<size_t>(key.absolute), 2), hex("12 34"));
    }
  }
}

}  // namespace
}  // namespace yurn::testing
