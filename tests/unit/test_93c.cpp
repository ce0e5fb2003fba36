// SPDX-License-Identifier: MIT
// Three-wire serial EEPROM cards: argument checks, request frames, pieces,
// erase-all, and the probes against every card model.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/card_catalog.h"
#include "sim/cards/serial_eeprom_model.h"
#include "eeprom_test_support.h"
#include "util/status.h"

namespace yurn::testing {
namespace {


// Addresses and counts passed to read and write are in units, buffers in bytes. The 93c46a has 64
// units of 2 bytes, so its unit 63 lies at bytes 126 and 127.
struct Chip93c {
  const char* name;
  int16_t units;
  uint8_t unit_bytes;
  uint8_t card_type;
  uint8_t write_command;
  ReadFn read;
  WriteFn write;
  HandleFn erase_all;
  HandleFn probe;
};

// The order matters: the erase-all test pairs its expected frames with these rows by index, and
// the top-unit test needs the 93c66 last for its final check.
const Chip93c kChips[] = {
    {"93c46a", 64, 2, 0x68, 0x60, srd_93c46a, swr_93c46a, eral_93c46a, chk_93c46a},
    {"93c46", 128, 1, 0x69, 0x60, srd_93c46, swr_93c46, eral_93c46, chk_93c46},
    {"93c57", 256, 1, 0x6A, 0x60, srd_93c57, swr_93c57, eral_93c57, chk_93c57},
    {"93c66", 512, 1, 0x6B, 0x62, srd_93c66, swr_93c66, eral_93c66, chk_93c66},
};

constexpr uint8_t kRead = kEepromRead;



class Eeprom93cTest : public EepromFixture {};

// ---- arguments ----

TEST_F(Eeprom93cTest, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  insert_card("93c66");
  std::vector<uint8_t> buffer(1200);
  for (const Chip93c& chip : kChips) {
    struct Case {
      int16_t address;
      int16_t count;
      StatusCode expected;
    };
    // With 64 units, address 63 and count 2 would end one unit past the chip, as would address 0
    // and count 65. The casts are needed because the sums are int, which braces do not narrow to
    // int16_t.
    const Case cases[] = {
        {-1, 1, status::kBadAddress},
        {INT16_MIN, 1, status::kBadAddress},
        {chip.units, 1, status::kBadAddress},
        {-1, 0, status::kBadAddress},  // the address is checked first
        {0, 0, status::kBadLength},
        {0, -1, status::kBadLength},
        {static_cast<int16_t>(chip.units - 1), 2, status::kBadLength},
        {0, static_cast<int16_t>(chip.units + 1), status::kBadLength},
        {0, INT16_MAX, status::kBadLength},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(chip.read(handle, c.address, c.count, buffer.data()), c.expected)
          << chip.name << " read " << c.address << "," << c.count;
      EXPECT_EQ(chip.write(handle, c.address, c.count, buffer.data()), c.expected)
          << chip.name << " write " << c.address << "," << c.count;
    }
  }
  // Requests pile up across both loops, so this one check covers every call above.
  EXPECT_TRUE(frames().empty());
}

// ---- frames and pieces ----

TEST_F(Eeprom93cTest, WordReadsFillTwoBytesPerWord) {
  const std::vector<uint8_t>& cells = insert_card("93c46a");
  // The third byte is a guard: a read of one word must fill two bytes and leave it at 0xEE.
  std::array<uint8_t, 3> out = {0xEE, 0xEE, 0xEE};
  ASSERT_EQ(srd_93c46a(handle, 63, 1, out.data()), 0);
  // Length 7 is the 5 fixed bytes plus the 2-byte count. Address 0x3F and count 1 are in words,
  // and 9A is the XOR of all the bytes before it.
  EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA 61 00 07 68 00 00 00 3F 00 01 9A")});
  EXPECT_EQ(out, (std::array<uint8_t, 3>{cells[126], cells[127], 0xEE}));

  std::vector<uint8_t> all(128);
  reader.clear_requests();
  // The count sent is 64 words, though 128 bytes come back.
  ASSERT_EQ(srd_93c46a(handle, 0, 64, all.data()), 0);
  EXPECT_EQ(frames(), std::vector<Bytes>{eeprom_read_request(0x68, 0, 64)});
  EXPECT_EQ(all, cells);
}

TEST_F(Eeprom93cTest, WholeWordChipIsWrittenInOneRequest) {
  const std::vector<uint8_t>& cells = insert_card("93c46a");
  Bytes data(128);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xA0 ^ i);
  ASSERT_EQ(swr_93c46a(handle, 0, 64, data.data()), 0);
  ASSERT_EQ(frames().size(), 1u);
  // 9 header bytes, 128 data bytes and the check byte make 138. The length field below counts the
  // data plus 5, which is 133 or 0x85.
  EXPECT_EQ(frames()[0].size(), 138u);
  EXPECT_EQ(frames()[0], eeprom_request(0x60, 0x68, 0, data));
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 60 00 85 68 00 00 00 00"));
  EXPECT_EQ(cells, data);
}

// Each chip's write command, card-type byte and address layout, on its top unit.
TEST_F(Eeprom93cTest, TopUnitWritesUseEachChipsFrame) {
  for (const Chip93c& chip : kChips) {
    std::vector<uint8_t>& cells = insert_card(chip.name);
    const Bytes unit(chip.unit_bytes, 0x3C);
    // Without this the frames of the chips before would still be listed, and the comparison with a
    // single frame would fail.
    reader.clear_requests();
    ASSERT_EQ(chip.write(handle, static_cast<int16_t>(chip.units - 1), 1, unit.data()), 0) << chip.name;
    EXPECT_EQ(frames(), std::vector<Bytes>{eeprom_request(chip.write_command, chip.card_type,
                                                   static_cast<uint16_t>(chip.units - 1), unit)})
        << chip.name;
    EXPECT_TRUE(std::equal(unit.begin(), unit.end(), cells.end() - chip.unit_bytes)) << chip.name;
  }
  // The loop ends on the 93c66, so these are its frames. 511 is 0x01FF, and byte 7 is the high
  // half of the address.
  EXPECT_EQ(frames()[0][7], 0x01);  // the 93C66 address 511 takes both address bytes
}

TEST_F(Eeprom93cTest, LongTransfersGoInPiecesOf144) {
  const std::vector<uint8_t>& small = insert_card("93c57");
  std::vector<uint8_t> out(256);
  ASSERT_EQ(srd_93c57(handle, 0, 256, out.data()), 0);
  // 256 units split into 144 and 112, and the second request starts where the first ended.
  EXPECT_EQ(frames(), (std::vector<Bytes>{eeprom_read_request(0x6A, 0, 144), eeprom_read_request(0x6A, 144, 112)}));
  EXPECT_EQ(out, small);

  std::vector<uint8_t>& cells = insert_card("93c66");
  std::vector<uint8_t> expected = cells;
  // 300 + 212 is 512, so the write ends exactly at the top of the chip. Its pieces are 144 bytes
  // at 300 (0x012C) and 68 bytes at 444 (0x01BC), with length fields 149 (0x95) and 73 (0x49).
  Bytes data(212);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i ^ 0x55);
  std::copy(data.begin(), data.end(), expected.begin() + 300);
  reader.clear_requests();
  ASSERT_EQ(swr_93c66(handle, 300, 212, data.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], eeprom_request(0x62, 0x6B, 300, Bytes(data.begin(), data.begin() + 144)));
  EXPECT_EQ(frames()[1], eeprom_request(0x62, 0x6B, 444, Bytes(data.begin() + 144, data.end())));
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 62 00 95 6B 00 00 01 2C"));
  EXPECT_EQ(Bytes(frames()[1].begin(), frames()[1].begin() + 9), hex("AA 62 00 49 6B 00 00 01 BC"));
  EXPECT_EQ(cells, expected);
}

TEST_F(Eeprom93cTest, SecondPieceFailureLeavesTheFirstDone) {
  std::vector<uint8_t>& cells = insert_card("93c66");
  const std::vector<uint8_t> before = cells;
  const Bytes data(212, 0x77);
  // A count of 1 in after lets the first request through and makes the second fail. The reader's
  // status comes back to the caller negated.
  reader.inject({.kind = sim::Fault::Kind::kStatus, .status = 0x9B, .after = 1});
  EXPECT_EQ(swr_93c66(handle, 300, 212, data.data()), -0x9B);
  EXPECT_EQ(frames().size(), 2u);
  // The first piece covers cells 300 to 443 and stays written; nothing is rolled back when the
  // second fails.
  EXPECT_TRUE(std::all_of(cells.begin() + 300, cells.begin() + 444, [](uint8_t b) { return b == 0x77; }));
  EXPECT_TRUE(std::equal(cells.begin(), cells.begin() + 300, before.begin()));

  const std::vector<uint8_t>& small = insert_card("93c57");
  std::array<uint8_t, 256> out;
  // The fill shows how far the read got: the first 144 bytes are already in the caller's buffer
  // when the second request times out, and the rest must keep 0xEE.
  out.fill(0xEE);
  reader.clear_requests();
  reader.inject({.kind = sim::Fault::Kind::kSilent, .after = 1});
  EXPECT_EQ(srd_93c57(handle, 0, 256, out.data()), status::kTimeout);
  EXPECT_EQ(frames().size(), 2u);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 144, small.begin()));
  EXPECT_TRUE(std::all_of(out.begin() + 144, out.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST_F(Eeprom93cTest, EraseAllSendsOneBareRequest) {
  // Erase-all carries no payload, so the length is the bare 5 and the address is zero. Only the
  // card type differs between the chips, and the check byte with it.
  const char* expected[] = {"AA 78 00 05 68 00 00 00 00 BF", "AA 78 00 05 69 00 00 00 00 BE",
                            "AA 78 00 05 6A 00 00 00 00 BD", "AA 78 00 05 6B 00 00 00 00 BC"};
  for (size_t i = 0; i < std::size(kChips); ++i) {
    const std::vector<uint8_t>& cells = insert_card(kChips[i].name);
    reader.clear_requests();
    ASSERT_EQ(kChips[i].erase_all(handle), 0) << kChips[i].name;
    EXPECT_EQ(frames(), std::vector<Bytes>{hex(expected[i])}) << kChips[i].name;
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](uint8_t b) { return b == 0xFF; }))
        << kChips[i].name;
  }
  // The 93c66 from the last round is still inserted, but the injected status decides the result,
  // whichever chip the call is for.
  reader.inject({.kind = sim::Fault::Kind::kStatus, .status = 0x92});
  EXPECT_EQ(eral_93c57(handle), -0x92);
}

// ---- probes ----

// Each probe claims its own chip. The 93C size test never reads its top
// address back, so a card that ignores 93C66 requests (every card but the
// byte-organised 93C chips: reads 0xFF, keeps nothing) passes it, and
// chk_93c66 claims it too; chk_93c57 is kept from those cards by its next
// test, chk_93c66, passing as well.
struct ProbeRow {
  HandleFn probe;
  const char* name;
  const char* chip;
  bool claims_cards_ignoring_it;
};

const ProbeRow kProbeRows[] = {
    {chk_93c46a, "chk_93c46a", "93c46a", false},
    {chk_93c46, "chk_93c46", "93c46", false},
    {chk_93c57, "chk_93c57", "93c57", false},
    {chk_93c66, "chk_93c66", "93c66", true},
};

// The 93c46a is absent because it is word-organised: chk_93c66 is expected to claim it as it does
// the cards of other families.
const std::set<std::string> kAnswering93c66Requests = {"93c46", "93c57", "93c66"};

// For chk_93c66, "at24c02" is not in the set and gives kOk, while "93c57" is in the set and gives
// kNotThisCard. The other three rows accept nothing but their own chip.
StatusCode expected_result(const ProbeRow& row, const std::string& model) {
  const bool claims =
      model == row.chip || (row.claims_cards_ignoring_it && kAnswering93c66Requests.count(model) == 0);
  return claims ? status::kOk : status::kNotThisCard;
}

TEST_F(Eeprom93cTest, ProbesOnEveryEepromModelRestoreTheCard) {
  for (const ProbeRow& row : kProbeRows) {
    for (const std::string& model : kEepromModels) {
      for (const bool patterned : {true, false}) {
        // A fresh card for each run keeps one probe's writes from reaching the next. The copy
        // below is taken before the probe, so a test value left behind shows whether or not the
        // card was claimed.
        std::vector<uint8_t>& cells = insert_card(model, patterned);
        const std::vector<uint8_t> before = cells;
        EXPECT_EQ(row.probe(handle), expected_result(row, model)) << row.name << " on " << model;
        EXPECT_EQ(cells, before) << row.name << " on " << model;
      }
    }
  }
}

TEST_F(Eeprom93cTest, ProbesOnSleCards) {
  for (const char* model :
       {"sle4442", "sle4432", "2042", "sle4428", "sle4418", "sle4404", "sle4406", "sle4436"}) {
    // Names the catalog does not know are skipped. None of these models is in
    // kAnswering93c66Requests, so chk_93c66 is expected to claim each one and the other probes
    // none.
    if (sim::make_card(model) == nullptr) continue;
    for (const ProbeRow& row : kProbeRows) {
      insert(sim::make_card(model));
      EXPECT_EQ(row.probe(handle), expected_result(row, model)) << row.name << " on " << model;
    }
  }
}

TEST_F(Eeprom93cTest, ProbesWithoutACardAnswerNotThisCard) {
  // This holds for chk_93c66 too: it claims cards that ignore its requests, but an empty slot is
  // not taken for one.
  for (const ProbeRow& row : kProbeRows) EXPECT_EQ(row.probe(handle), status::kNotThisCard) << row.name;
}

TEST_F(Eeprom93cTest, Probe46aSteps) {
  std::vector<uint8_t>& cells = insert_card("93c46a");
  const uint8_t a = cells[126];
  const uint8_t b = cells[127];
  ASSERT_EQ(chk_93c46a(handle), 0);
  // Read, write the test value, read back, restore. Each byte is raised by one on its own, without
  // a carry between them: the patterned word 7F 86 goes out as 80 87.
  EXPECT_EQ(frames(), (std::vector<Bytes>{
                          eeprom_read_request(0x68, 63, 1),
                          eeprom_request(0x60, 0x68, 63, {static_cast<uint8_t>(a + 1), static_cast<uint8_t>(b + 1)}),
                          eeprom_read_request(0x68, 63, 1),
                          eeprom_request(0x60, 0x68, 63, {a, b}),
                      }));
}

// Answers for the 93C46A whose first or second byte of every word read is
// spoilt: only the first byte of the word read back counts.
class SpoiltWordByte : public sim::CardModel {
 public:
  // Takes ownership of the wrapped chip; spoilt is the zero-based index of the byte to alter
  // within a reply.
  SpoiltWordByte(std::unique_ptr<sim::CardModel> chip, size_t spoilt)
      : chip_(std::move(chip)), spoilt_(spoilt) {}
  std::string name() const override { return chip_->name(); }
  sim::CardReply handle(const sim::CardRequest& request) override {
    sim::CardReply reply = chip_->handle(request);
    // Only the reply is altered, never the chip's cells, and replies too short to hold the byte
    // pass unchanged. XOR with a nonzero value changes the byte every time, so a read back cannot
    // match what was written: 0x26 in the cell reads as 0x7C.
    if (request.command == kRead && reply.data.size() > spoilt_) reply.data[spoilt_] ^= 0x5A;
    return reply;
  }

 private:
  std::unique_ptr<sim::CardModel> chip_;
  size_t spoilt_;
};

TEST_F(Eeprom93cTest, Probe46aComparesTheFirstByteOnly) {
  // Inserted directly, since insert_card expects the card itself to be a SerialEepromModel and
  // this wrapper is not one.
  insert(std::make_unique<SpoiltWordByte>(sim::make_card("93c46a"), 1));
  EXPECT_EQ(chk_93c46a(handle), 0);
  insert(std::make_unique<SpoiltWordByte>(sim::make_card("93c46a"), 0));
  EXPECT_EQ(chk_93c46a(handle), status::kNotThisCard);
}

// The simple test on byte 127, then the 93C57 test, whose 255 wraps onto
// 127; the 93C size test does not read its top address back.
TEST_F(Eeprom93cTest, Probe46Steps) {
  std::vector<uint8_t>& cells = insert_card("93c46");
  const uint8_t c = cells[127];
  const auto next = static_cast<uint8_t>(c + 1);
  ASSERT_EQ(chk_93c46(handle), 0);
  // The first four frames are the chip's own test under type 0x69, the other five the 93C57 test
  // under 0x6A. On 128 cells, address 255 lands on 127, so the value written at 255 is read back
  // at 127. That fails the 93C57 test, which is what lets chk_93c46 claim the card. The last write
  // goes to 255 as well and restores the same cell.
  EXPECT_EQ(frames(), (std::vector<Bytes>{
                          eeprom_read_request(0x69, 127, 1),
                          eeprom_request(0x60, 0x69, 127, {next}),
                          eeprom_read_request(0x69, 127, 1),
                          eeprom_request(0x60, 0x69, 127, {c}),
                          eeprom_read_request(0x6A, 255, 1),
                          eeprom_read_request(0x6A, 127, 1),
                          eeprom_request(0x60, 0x6A, 255, {next}),
                          eeprom_read_request(0x6A, 127, 1),
                          eeprom_request(0x60, 0x6A, 255, {c}),
                      }));
}

// The test value is the top byte plus one: a low byte that already holds
// it fails the test although the two cells are distinct.
TEST_F(Eeprom93cTest, SizeTestFailsOnALowByteEqualToTheTestValue) {
  std::vector<uint8_t>& cells = insert_card("93c66");
  // 0x41 plus one is 0x42, which cell 255 (511 - 256) already holds. The read back cannot tell
  // this from a write that wrapped round, so even a real 93c66 is refused, after its top byte has
  // been restored.
  cells[511] = 0x41;
  cells[255] = 0x42;
  const std::vector<uint8_t> before = cells;
  EXPECT_EQ(chk_93c66(handle), status::kNotThisCard);
  EXPECT_EQ(frames(), (std::vector<Bytes>{eeprom_read_request(0x6B, 511, 1), eeprom_read_request(0x6B, 255, 1),
                                          eeprom_request(0x62, 0x6B, 511, {0x42}), eeprom_read_request(0x6B, 255, 1),
                                          eeprom_request(0x62, 0x6B, 511, {0x41})}));
  EXPECT_EQ(cells, before);
}

TEST_F(Eeprom93cTest, FailureAtEachStepOfTheOwnTest) {
  // The last two columns are the step that writes the test value, counted from 0, and the number
  // of exchanges. The word chip's test has 4, with the write at step 1; the other two also read
  // the low cell first, which makes 5 with the write at step 2. If that write fails on the 93c66,
  // four frames are expected: two reads, the failed write and the restoring one. A failure in the
  // restoring write itself is followed by nothing.
  const OwnTestSteps cases[] = {
      {"93c46a", chk_93c46a, 0x68, 0x60, 63, 2, 1, 4},
      {"93c57", chk_93c57, 0x6A, 0x60, 255, 1, 2, 5},
      {"93c66", chk_93c66, 0x6B, 0x62, 511, 1, 2, 5},
  };
  expect_failure_at_each_step(cases);
}

}  // namespace
}  // namespace yurn::testing
