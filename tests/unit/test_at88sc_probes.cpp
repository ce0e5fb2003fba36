// SPDX-License-Identifier: MIT
// The five AT88SC probes against the five card models, with their
// identification bytes as made or as set, and with codes registered in
// IdCodeTable slots 0, 1 and 2.
#include <cstdint>
#include <optional>
#include <vector>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using sim::SecurityCard;
using At88scProbeTest = At88scTest<SecurityCard::k102>;

// The chk_ calls are run through function pointers against card models, and their status is
// compared with tables. One table uses the identification bytes the models are made with, the next
// sets those bytes and the registered codes row by row, and the last test looks at a failed read
// and at the exact frames sent. Registered codes are set without a handle and outlast a card
// change, so each row clears the three slots before it sets its own.
struct Probe {
  const char* name;
  int16_t (*run)(int32_t);
};
const Probe k101{"chk_101", chk_101};
const Probe k102{"chk_102", chk_102};
const Probe k1604{"chk_1604", chk_1604};
const Probe k1604B{"chk_1604b", chk_1604b};
const Probe k1604C{"chk_1604c", chk_1604c};

struct Registered {
  // The rows below show which probe looks where: chk_102 in slot 0, chk_1604 in slot 1 and
  // chk_1604b in slot 2. chk_101 and chk_1604c accept nothing from the slots tried with them.
  int16_t slot;
  // Counts two-byte pairs, not bytes, and may be lower than what entries holds. With 11 22 AB CD,
  // a count of 2 covers AB CD and a count of 1 stops after 11 22.
  int16_t count;
  Bytes entries;
};

struct ProbeCase {
  Probe probe;
  SecurityCard card;
  std::optional<Bytes> id;  // the model's own when empty
  std::optional<Registered> registered;
  int16_t expected;
};

constexpr int16_t kYes = status::kOk;
constexpr int16_t kNo = status::kNotThisCard;

TEST_F(At88scProbeTest, EachProbeAgainstEachModel) {
  // The order here is the column order of the matrix below, which is read by index, so a model
  // added or moved here needs its column changed in every row.
  const SecurityCard all[] = {SecurityCard::k101, SecurityCard::k102, SecurityCard::k1604, SecurityCard::k1604B,
                              SecurityCard::k1604C};
  // Rows: probes; columns: the models above as they are made.
  const std::vector<std::pair<Probe, std::vector<int16_t>>> matrix{
      {k101, {kYes, kNo, kNo, kNo, kNo}},
      {k102, {kYes, kYes, kNo, kNo, kNo}},  // the 101's 0F 0F is a 102 pair too
      {k1604, {kNo, kNo, kYes, kNo, kNo}},
      {k1604B, {kNo, kNo, kNo, kYes, kYes}},
      {k1604C, {kNo, kNo, kNo, kYes, kYes}},
  };
  for (const auto& [probe, expected] : matrix) {
    for (size_t model = 0; model < std::size(all); ++model) {
      SCOPED_TRACE(::testing::Message() << probe.name << " on model " << model);
      use(all[model]);
      EXPECT_EQ(probe.run(handle), expected[model]);
    }
  }
}

// The two families match differently. chk_102 wants a whole pair: 77 57 passes but 77 55 does not.
// chk_1604 takes the bytes separately: 31 04 and 16 3A cross the pairs 31 3A and 16 04, and both
// pass.
TEST_F(At88scProbeTest, KnownPairsMixturesAndRegisteredCodes) {
  const Bytes kOther = hex("AB CD");
  const ProbeCase cases[] = {
      {k102, SecurityCard::k102, hex("17 AA"), {}, kYes},
      {k102, SecurityCard::k102, hex("77 57"), {}, kYes},
      {k102, SecurityCard::k102, hex("77 55"), {}, kNo},
      {k101, SecurityCard::k102, hex("0F 0F"), {}, kYes},
      {k101, SecurityCard::k101, hex("71 55"), {}, kNo},
      {k1604, SecurityCard::k1604, hex("69 35"), {}, kYes},
      {k1604, SecurityCard::k1604, hex("16 04"), {}, kYes},
      {k1604, SecurityCard::k1604, hex("31 04"), {}, kYes},  // a mixture of two pairs
      {k1604, SecurityCard::k1604, hex("16 3A"), {}, kYes},
      {k1604, SecurityCard::k1604, hex("31 55"), {}, kNo},
      {k1604, SecurityCard::k1604, hex("72 3A"), {}, kNo},
      {k102, SecurityCard::k102, kOther, Registered{0, 2, hex("11 22 AB CD")}, kYes},
      {k102, SecurityCard::k102, kOther, Registered{0, 1, hex("11 22 AB CD")}, kNo},  // the first count only
      {k102, SecurityCard::k102, kOther, Registered{0, -1, hex("AB CD")}, kNo},       // a negative count
      {k102, SecurityCard::k102, kOther, Registered{1, 1, hex("AB CD")}, kNo},
      {k1604, SecurityCard::k1604, kOther, Registered{1, 1, hex("AB CD")}, kYes},
      {k1604, SecurityCard::k1604, kOther, Registered{2, 1, hex("AB CD")}, kNo},
      {k1604B, SecurityCard::k1604B, kOther, Registered{2, 1, hex("AB CD")}, kYes},
      {k1604B, SecurityCard::k1604B, kOther, Registered{1, 1, hex("AB CD")}, kNo},
      {k1604C, SecurityCard::k1604C, kOther, Registered{2, 1, hex("AB CD")}, kNo},  // no slot of its own
      {k101, SecurityCard::k101, kOther, Registered{0, 1, hex("AB CD")}, kNo},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.probe.name << " on " << ::testing::PrintToString(c.id));
    use(c.card);
    if (c.id) card().set_identification((*c.id)[0], (*c.id)[1]);
    const uint8_t none[1] = {};
    // Without this, codes from the row before would still count: the 1604 row with AB CD in slot 1
    // is followed by one expecting kNo with AB CD in slot 2 only.
    for (int16_t slot = 0; slot < 3; ++slot) ASSERT_EQ(set_code(slot, 0, 0, none), 0);
    if (c.registered) {
      const Registered& r = *c.registered;
      // The third argument is the byte length of the entries, independent of the count, so the row
      // with count -1 still registers with status 0 and simply matches nothing.
      ASSERT_EQ(set_code(r.slot, r.count, static_cast<int16_t>(r.entries.size()), r.entries.data()), 0);
    }
    EXPECT_EQ(c.probe.run(handle), c.expected);
  }
}

TEST_F(At88scProbeTest, AProbesFailedReadPassesThroughAfterItsOneRequest) {
  for (const Probe& probe : {k101, k102, k1604, k1604B, k1604C}) {
    SCOPED_TRACE(probe.name);
    reader.clear_requests();
    // One injected fault is spent by one request, so it is set again for each probe, and the calls
    // after the loop run undisturbed.
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
    EXPECT_EQ(probe.run(handle), -0x99);
    EXPECT_EQ(frames().size(), 1u);
  }
  reader.clear_requests();
  ASSERT_EQ(chk_101(handle), kNo);
  ASSERT_EQ(chk_102(handle), kYes);
  ASSERT_EQ(chk_1604(handle), kNo);
  ASSERT_EQ(chk_1604b(handle), kNo);
  ASSERT_EQ(chk_1604c(handle), kNo);
  // After AA come the command 61, the length 00 07, the card type, four address bytes and the
  // count 00 02. The last byte is the XOR of all before it, BF in the first frame. The B and C
  // probes send the same frame, which is why the matrix cannot tell those two cards apart.
  const std::vector<Bytes> expected{
      hex("AA 61 00 07 71 00 00 00 00 00 02 BF"), hex("AA 61 00 07 72 00 00 00 00 00 02 BC"),
      hex("AA 61 00 07 73 00 00 00 00 00 02 BD"), hex("AA 61 00 07 73 0B 00 00 00 00 02 B6"),
      hex("AA 61 00 07 73 0B 00 00 00 00 02 B6"),
  };
  EXPECT_EQ(frames(), expected);
}

}  // namespace
}  // namespace yurn::testing
