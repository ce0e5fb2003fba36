// SPDX-License-Identifier: MIT
// Two-wire serial EEPROM cards: argument checks, request frames, pieces,
// and the probes against every EEPROM model.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/card_catalog.h"
#include "sim/cards/serial_eeprom_model.h"
#include "eeprom_test_support.h"
#include "link_param.h"
#include "util/status.h"

namespace yurn::testing {
namespace {

using ProbeFn = HandleFn;

struct At24c {
  const char* name;
  int16_t size;
  uint8_t card_type;
  ReadFn read;
  WriteFn write;
  ProbeFn probe;
};

const At24c kChips[] = {
    {"at24c01a", 128, 0x60, srd_24c01a, swr_24c01a, chk_24c01a},
    {"at24c02", 256, 0x61, srd_24c02, swr_24c02, chk_24c02},
    {"at24c04", 512, 0x62, srd_24c04, swr_24c04, chk_24c04},
    {"at24c08", 1024, 0x62, srd_24c08, swr_24c08, chk_24c08},
    {"at24c16", 2048, 0x64, srd_24c16, swr_24c16, chk_24c16},
    {"at24c32", 4096, 0x65, srd_24c32, swr_24c32, chk_24c32},
    {"at24c64", 8192, 0x66, srd_24c64, swr_24c64, chk_24c64},
};

constexpr uint8_t kRead = kEepromRead;
constexpr uint8_t kWrite = 0x62;

Bytes write_request(uint8_t card_type, uint16_t address, const Bytes& data) {
  return eeprom_request(kWrite, card_type, address, data);
}


// Over every link: the same frames, the same results.
class At24cTest : public OverEveryLink<EepromFixture> {};
INSTANTIATE_TEST_SUITE_P(EveryLink, At24cTest, ::testing::ValuesIn(kEveryLink), link_name);

// ---- arguments ----

TEST_P(At24cTest, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  insert_card("at24c64");
  std::vector<uint8_t> buffer(9000);
  for (const At24c& chip : kChips) {
    // The AT24C04 reports a write running past its end as a bad address.
    const StatusCode overflow = chip.size == 512 ? status::kBadAddress : status::kBadLength;
    struct Case {
      int16_t address;
      int16_t count;
      StatusCode read;
      StatusCode write;
    };
    const Case cases[] = {
        {-1, 1, status::kBadAddress, status::kBadAddress},
        {INT16_MIN, 1, status::kBadAddress, status::kBadAddress},
        {chip.size, 1, status::kBadAddress, status::kBadAddress},
        {-1, 0, status::kBadAddress, status::kBadAddress},  // the address is checked first
        {chip.size, 0, status::kBadAddress, status::kBadAddress},
        {0, 0, status::kBadLength, status::kBadLength},
        {0, -1, status::kBadLength, status::kBadLength},
        {static_cast<int16_t>(chip.size - 1), 2, status::kBadLength, overflow},
        {0, static_cast<int16_t>(chip.size + 1), status::kBadLength, overflow},
        {0, INT16_MAX, status::kBadLength, overflow},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(chip.read(handle, c.address, c.count, buffer.data()), c.read)
          << chip.name << " read " << c.address << "," << c.count;
      EXPECT_EQ(chip.write(handle, c.address, c.count, buffer.data()), c.write)
          << chip.name << " write " << c.address << "," << c.count;
    }
  }
  EXPECT_TRUE(frames().empty());
}

TEST_P(At24cTest, CountAndAddressErrorsAreToldApart) {
  insert_card("at24c64");
  std::array<uint8_t, 64> buffer{};
  EXPECT_EQ(srd_24c01a(handle, 127, 2, buffer.data()), status::kBadLength);
  EXPECT_EQ(srd_24c01a(handle, 128, 1, buffer.data()), status::kBadAddress);
  EXPECT_EQ(swr_24c04(handle, 500, 13, buffer.data()), status::kBadAddress);
  EXPECT_EQ(srd_24c04(handle, 500, 13, buffer.data()), status::kBadLength);
  EXPECT_EQ(swr_24c08(handle, 1000, 25, buffer.data()), status::kBadLength);
  EXPECT_TRUE(frames().empty());
}

// ---- frames and pieces ----

// The whole memory, then its last byte, through each chip's own card-type
// byte: every piece at its address with its own count, in order.
TEST_P(At24cTest, ReadsCoverTheMemoryInPiecesOf144) {
  for (const At24c& chip : kChips) {
    const std::vector<uint8_t>& cells = insert_card(chip.name);
    reader.clear_requests();
    std::vector<uint8_t> out(chip.size);
    ASSERT_EQ(chip.read(handle, 0, chip.size, out.data()), 0) << chip.name;
    EXPECT_EQ(out, cells) << chip.name;
    const size_t pieces = (chip.size + 143) / 144;
    ASSERT_EQ(frames().size(), pieces) << chip.name;
    for (size_t i = 0; i < pieces; ++i) {
      const auto count = static_cast<uint16_t>(std::min<size_t>(144, chip.size - 144 * i));
      EXPECT_EQ(frames()[i], eeprom_read_request(chip.card_type, static_cast<uint16_t>(144 * i), count))
          << chip.name << " piece " << i;
    }

    reader.clear_requests();
    uint8_t last = 0;
    ASSERT_EQ(chip.read(handle, static_cast<int16_t>(chip.size - 1), 1, &last), 0) << chip.name;
    EXPECT_EQ(last, cells.back()) << chip.name;
    EXPECT_EQ(frames(), std::vector<Bytes>{eeprom_read_request(chip.card_type, chip.size - 1, 1)}) << chip.name;
  }
}

TEST_P(At24cTest, LongReadsSendTheExpectedFrames) {
  insert_card("at24c64");
  std::vector<uint8_t> out(8192);
  ASSERT_EQ(srd_24c02(handle, 0, 256, out.data()), 0);
  EXPECT_EQ(frames(), (std::vector<Bytes>{hex("AA 61 00 07 61 00 00 00 00 00 90 3D"),
                                          hex("AA 61 00 07 61 00 00 00 90 00 70 4D")}));
  reader.clear_requests();
  ASSERT_EQ(srd_24c64(handle, 0, 8192, out.data()), 0);
  ASSERT_EQ(frames().size(), 57u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 66 00 00 00 00 00 90 3A"));
  EXPECT_EQ(frames()[56], hex("AA 61 00 07 66 00 00 1F 80 00 80 B5"));
}

TEST_P(At24cTest, WritePiecesCarryTheirSliceOfTheData) {
  struct Case {
    const char* card;
    WriteFn write;
    uint8_t card_type;
    int16_t address;
    int16_t count;
  };
  const Case cases[] = {{"at24c02", swr_24c02, 0x61, 100, 150}, {"at24c16", swr_24c16, 0x64, 1000, 300}};
  for (const Case& c : cases) {
    std::vector<uint8_t>& cells = insert_card(c.card);
    const std::vector<uint8_t> before = cells;
    Bytes data(c.count);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xC0 ^ i);
    reader.clear_requests();
    ASSERT_EQ(c.write(handle, c.address, c.count, data.data()), 0) << c.card;
    std::vector<Bytes> expected;
    for (int done = 0; done < c.count; done += 144) {
      const int piece = std::min(144, c.count - done);
      expected.push_back(write_request(c.card_type, static_cast<uint16_t>(c.address + done),
                                       Bytes(data.begin() + done, data.begin() + done + piece)));
    }
    EXPECT_EQ(frames(), expected) << c.card;
    std::vector<uint8_t> after = before;
    std::copy(data.begin(), data.end(), after.begin() + c.address);
    EXPECT_EQ(cells, after) << c.card;
  }
}

// A failure on the second piece ends the transfer with its code; the
// first piece stays done and nothing after the failure is sent.
TEST_P(At24cTest, SecondPieceFailureLeavesTheFirstDone) {
  struct Case {
    sim::Fault fault;
    StatusCode expected;
  };
  const Case cases[] = {
      {{.kind = sim::Fault::Kind::kStatus, .status = 0x9A, .after = 1}, -0x9A},
      {{.kind = sim::Fault::Kind::kSilent, .after = 1}, silence_code(link())},
      {{.kind = sim::Fault::Kind::kBadCheck, .after = 1}, status::kBadCheckByte},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t>& cells = insert_card("at24c02");
    std::array<uint8_t, 256> out;
    out.fill(0xEE);
    reader.clear_requests();
    reader.inject(c.fault);
    EXPECT_EQ(srd_24c02(handle, 0, 256, out.data()), c.expected);
    EXPECT_EQ(frames().size(), 2u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 144, cells.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + 144, out.end(), [](uint8_t b) { return b == 0xEE; }));

    std::vector<uint8_t>& big = insert_card("at24c64");
    const std::vector<uint8_t> before = big;
    const Bytes data(300, 0x5C);
    reader.clear_requests();
    reader.inject(c.fault);
    EXPECT_EQ(swr_24c64(handle, 0, 300, data.data()), c.expected);
    EXPECT_EQ(frames().size(), 2u);
    EXPECT_TRUE(std::all_of(big.begin(), big.begin() + 144, [](uint8_t b) { return b == 0x5C; }));
    EXPECT_TRUE(std::equal(big.begin() + 288, big.end(), before.begin() + 288));
  }
}

// ---- probes ----

// Every probe on every EEPROM model, patterned and erased: the matching
// size answers 0, every other card -133, and the card keeps its contents.
TEST_P(At24cTest, ProbesTellEverySizeAndRestoreTheCard) {
  for (const At24c& chip : kChips) {
    for (const std::string& model : kEepromModels) {
      for (const bool patterned : {true, false}) {
        std::vector<uint8_t>& cells = insert_card(model, patterned);
        const std::vector<uint8_t> before = cells;
        const StatusCode expected = model == chip.name ? status::kOk : status::kNotThisCard;
        EXPECT_EQ(chip.probe(handle), expected) << "chk " << chip.name << " on " << model;
        EXPECT_EQ(cells, before) << "chk " << chip.name << " on " << model;
      }
    }
  }
}

// An SLE card does not take two-wire requests: no test value ever reads back.
TEST_P(At24cTest, ProbesOnSleCardsAnswerNotThisCard) {
  for (const char* model :
       {"sle4442", "sle4432", "2042", "sle4428", "sle4418", "sle4404", "sle4406", "sle4436"}) {
    if (sim::make_card(model) == nullptr) continue;
    for (const At24c& chip : kChips) {
      insert(sim::make_card(model));
      EXPECT_EQ(chip.probe(handle), status::kNotThisCard) << "chk " << chip.name << " on " << model;
    }
  }
}

TEST_P(At24cTest, ProbesWithoutACardAnswerNotThisCard) {
  for (const At24c& chip : kChips) EXPECT_EQ(chip.probe(handle), status::kNotThisCard) << chip.name;
  EXPECT_FALSE(frames().empty());
}

// The simple test on 127, then the AT24C02 test, whose 255 wraps onto 127.
TEST_P(At24cTest, Probe01aSteps) {
  std::vector<uint8_t>& cells = insert_card("at24c01a");
  const uint8_t c = cells[127];
  const auto next = static_cast<uint8_t>(c + 1);
  ASSERT_EQ(chk_24c01a(handle), 0);
  EXPECT_EQ(frames(), (std::vector<Bytes>{
                          eeprom_read_request(0x60, 127, 1),
                          write_request(0x60, 127, {next}),
                          eeprom_read_request(0x60, 127, 1),
                          write_request(0x60, 127, {c}),
                          eeprom_read_request(0x61, 255, 1),
                          eeprom_read_request(0x61, 127, 1),
                          write_request(0x61, 255, {next}),
                          eeprom_read_request(0x61, 255, 1),
                          eeprom_read_request(0x61, 127, 1),
                          write_request(0x61, 255, {c}),
                      }));
}

// chk_24c16 reads byte 15 after its own low address and writes it back
// after the AT24C32 test, which on this chip lands in cell 15.
TEST_P(At24cTest, Probe16KeepsByte15AcrossTheLargerTest) {
  std::vector<uint8_t>& cells = insert_card("at24c16");
  const uint8_t top = cells[2047];
  const uint8_t low = cells[1023];
  const uint8_t c15 = cells[15];
  ASSERT_EQ(chk_24c16(handle), 0);
  const std::vector<Bytes> expected = {
      // the AT24C16 test, byte 15 read before anything is written
      eeprom_read_request(0x64, 2047, 1),
      eeprom_read_request(0x64, 1023, 1),
      eeprom_read_request(0x64, 15, 1),
      write_request(0x64, 2047, {static_cast<uint8_t>(low + 1)}),
      eeprom_read_request(0x64, 2047, 1),
      eeprom_read_request(0x64, 1023, 1),
      write_request(0x64, 2047, {top}),
      // the AT24C32 test: both addresses reach cell 15
      eeprom_read_request(0x65, 4095, 1),
      eeprom_read_request(0x65, 3840, 1),
      write_request(0x65, 4095, {static_cast<uint8_t>(c15 + 1)}),
      eeprom_read_request(0x65, 4095, 1),
      eeprom_read_request(0x65, 3840, 1),
      write_request(0x65, 4095, {c15}),
      // byte 15 back
      write_request(0x64, 15, {c15}),
  };

  EXPECT_EQ(frames(), expected);

  // A failed write of byte 15 makes the probe fail.
  reader.clear_requests();
  reader.inject({.kind = sim::Fault::Kind::kStatus, .status = 0x90, .after = 13});
  EXPECT_EQ(chk_24c16(handle), status::kNotThisCard);
  EXPECT_EQ(frames(), expected);
}

TEST_P(At24cTest, Probe64StepsPastTheByteAtTheSecondLowAddress) {
  std::vector<uint8_t>& cells = insert_card("at24c64");
  cells[4095] = 0x10;
  cells[7936] = 0x11;
  const uint8_t top = cells[8191];
  ASSERT_EQ(chk_24c64(handle), 0);
  EXPECT_EQ(frames(), (std::vector<Bytes>{
                          eeprom_read_request(0x66, 8191, 1),
                          eeprom_read_request(0x66, 4095, 1),
                          eeprom_read_request(0x66, 7936, 1),
                          write_request(0x66, 8191, {0x12}),
                          eeprom_read_request(0x66, 8191, 1),
                          eeprom_read_request(0x66, 4095, 1),
                          eeprom_read_request(0x66, 7936, 1),
                          write_request(0x66, 8191, {top}),
                      }));
}

// A failed exchange at any step of a probe's own test gives -133; once the
// test value went out, the saved byte is written back before the probe
// gives up, and nothing follows.
TEST_P(At24cTest, FailureAtEachStepOfTheOwnTest) {
  const OwnTestSteps cases[] = {
      {"at24c01a", chk_24c01a, 0x60, kWrite, 127, 1, 1, 4},
      {"at24c02", chk_24c02, 0x61, kWrite, 255, 1, 2, 6},
      {"at24c64", chk_24c64, 0x66, kWrite, 8191, 1, 3, 8},
  };
  expect_failure_at_each_step(cases);
}

// A failure in the larger size's test counts as that test failing: the
// card is taken as the smaller size (a smaller chip may well refuse the
// larger address outright), and the saved byte still goes back.
TEST_P(At24cTest, FailureInTheLargerTestLeavesTheSmallerSize) {
  std::vector<uint8_t>& cells = insert_card("at24c04");
  const std::vector<uint8_t> before = cells;
  // chk_24c02's own test takes 6 exchanges; the AT24C04 test's write of
  // its test value is exchange 8.
  reader.inject({.kind = sim::Fault::Kind::kStatus, .status = 0x88, .after = 8});
  EXPECT_EQ(chk_24c02(handle), 0);
  ASSERT_EQ(frames().size(), 10u);
  EXPECT_EQ(frames()[9], write_request(0x62, 511, {before[511]}));
  EXPECT_EQ(cells, before);
}

}  // namespace
}  // namespace yurn::testing
