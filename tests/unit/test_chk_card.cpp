// SPDX-License-Identifier: MIT
// chk_card against every card model of the virtual reader, a card no probe
// knows, a silent reader and no session: the number of the first probe
// that recognises the card, the power switched off before every probe.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "detect/card_detection.h"
#include "sim/card_model.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

const Bytes kTurnOff = hex("AA B3 00 05 80 00 00 00 00 9C");
constexpr size_t kSteps = 22;

// Model -> result. A model a probe of an earlier step also claims gets
// that step's number: the AT88SC101's 0F 0F is one of the AT88SC102's
// identifications, the AT88SC1604C's 72 55 the AT88SC1604B's, the SLE4432
// reads as an SLE4442, the SLE4418 carries the SLE4428's header. The
// SLE4436 and the 93C66 have probes outside the sequence (the 93C57 probe
// refuses a card that passes the 93C66 test); the CPU card answers no
// memory-card probe.
const std::map<std::string, int16_t> kExpected = {
    {"sle4404", 40},    {"sle4406", 41},     {"at88sc102", 51},   {"at88sc101", 51},   {"at88sc1604", 52},
    {"at88sc1604b", 53}, {"at88sc1604c", 53}, {"at88sc1608", 54}, {"at88sc153", 55},   {"sle4428", 31},
    {"sle4418", 31},    {"sle4442", 21},     {"sle4432", 21},     {"2042", 22},        {"at45d041", 10},
    {"93c46a", 60},     {"93c46", 61},       {"93c57", 62},       {"93c66", 0},        {"at24c16", 5},
    {"at24c08", 4},     {"at24c04", 3},      {"at24c02", 2},      {"at24c01a", 1},     {"at24c64", 7},
    {"at24c32", 6},     {"ssf1101", 12},     {"sle4436", 0},      {"cpu", 0},          {"cpu-wtx", 0},
    {"sam", 0},
};

size_t turn_offs(const std::vector<Bytes>& frames) {
  return static_cast<size_t>(std::count(frames.begin(), frames.end(), kTurnOff));
}

// Which step returns this number (1-based); kSteps + 1 for 0: every probe
// ran and one more power-off followed.
size_t power_offs_for(int16_t number) {
  const auto steps = detect::detection_steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].number == number) return i + 1;
  }
  return steps.size() + 1;
}

bool keeps_memory_while_probed(const std::string& model) {
  return model.rfind("at24c", 0) == 0 || model.rfind("93c", 0) == 0;
}

class ChkCardTest : public SimFixture {
 protected:
  // The result, after checking the power-offs: one before every probe that
  // ran, the first frame of all, and one more after the last failure.
  int16_t detect_checking_power_offs() {
    reader.clear_requests();
    const int16_t number = chk_card(handle);
    EXPECT_GE(number, 0);
    EXPECT_FALSE(frames().empty());
    if (frames().empty()) return number;
    EXPECT_EQ(frames().front(), kTurnOff);
    EXPECT_EQ(turn_offs(frames()), power_offs_for(number));
    if (number == detect::kNoCardRecognised) {
      EXPECT_EQ(frames().back(), kTurnOff);
    }
    return number;
  }
};

TEST_F(ChkCardTest, EveryCardModelGetsItsNumber) {
  const std::vector<std::string> names = sim::card_names();
  ASSERT_EQ(names.size(), kExpected.size());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(kExpected.count(name), 1u);
    auto card = sim::make_card(name);
    sim::CardModel& model = *card;
    insert(std::move(card));
    const std::vector<uint8_t> before = model.save_image();
    EXPECT_EQ(detect_checking_power_offs(), kExpected.at(name));
    if (keeps_memory_while_probed(name)) {
      EXPECT_EQ(model.save_image(), before);
    }
  }
}

TEST_F(ChkCardTest, NoCardSilentReaderOrNoSessionIsZeroAfterEveryStep) {
  reader.remove_card();
  EXPECT_EQ(detect_checking_power_offs(), detect::kNoCardRecognised);

  insert(sim::make_card("sle4442"));
  reader.inject({.kind = sim::Fault::Kind::kSilent, .times = -1});
  EXPECT_EQ(detect_checking_power_offs(), detect::kNoCardRecognised);
  reader.clear_faults();

  ASSERT_EQ(ic_exit(handle), 0);
  reader.clear_requests();
  EXPECT_EQ(chk_card(handle), detect::kNoCardRecognised);
  EXPECT_TRUE(frames().empty());
}

// A registered identification lets the SLE4442 probe claim a 2042 card
// (its bytes 6 and 7 are 82 15), and the earlier step wins.
TEST_F(ChkCardTest, RegisteredCodeLetsAnEarlierProbeClaimTheCard) {
  struct Case {
    const char* what;
    int16_t slot;
    int16_t count;
    int16_t expected;
  };
  const Case cases[] = {
      {"nothing registered", 8, 0, 22},
      {"82 15 in the SLE4442's slot", 8, 1, 21},
      {"82 15 in a slot no probe reads", 7, 1, 22},
  };
  const Bytes entry = hex("82 15");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    process_values().id_codes = {};
    ASSERT_EQ(set_code(c.slot, c.count, static_cast<int16_t>(entry.size()), entry.data()), 0);
    insert(sim::make_card("2042"));
    EXPECT_EQ(detect_checking_power_offs(), c.expected);
  }
}

TEST(DetectionSteps, RunInTheirOrderWithUniqueNumbersAndNames) {
  const auto steps = detect::detection_steps();
  const std::vector<int16_t> order = {40, 41, 51, 52, 53, 54, 55, 31, 21, 22, 10, 60, 61, 62, 5, 4, 3, 2, 1, 7, 6, 12};
  ASSERT_EQ(order.size(), kSteps);
  ASSERT_EQ(steps.size(), kSteps);
  for (size_t i = 0; i < kSteps; ++i) EXPECT_EQ(steps[i].number, order[i]) << "step " << i + 1;
  for (const detect::DetectionStep& step : steps) {
    SCOPED_TRACE(std::string(step.name));
    EXPECT_GT(step.number, 0);
    EXPECT_EQ(detect::step_numbered(step.number), &step);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [&](const auto& s) { return s.name == step.name; }), 1);
  }
  EXPECT_EQ(detect::step_numbered(detect::kNoCardRecognised), nullptr);
  EXPECT_EQ(detect::step_numbered(99), nullptr);
}

}  // namespace
}  // namespace yurn::testing
