// SPDX-License-Identifier: MIT
// The reader's own commands and memory.
#include <array>
#include <cstring>

#include "link/transport.h"
#include "link_param.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// Reaches the counter in the reader's memory directly, without any request. Tests can set a
// starting value, or check the stored one, without relying on val_set and val_read or adding to
// the recorded frames.
class ReaderMemoryFixture : public SimFixture {
 protected:
  uint32_t stored_value() const {
    uint32_t v = 0;
    // memcpy avoids an unaligned access and takes the four bytes in the host's byte order.
    std::memcpy(&v, reader.memory.data() + sim::kValueAddress, 4);
    return v;
  }
  void store_value(uint32_t v) { std::memcpy(reader.memory.data() + sim::kValueAddress, &v, 4); }
};

// Every link carries the same requests and gives the same results.
class ReaderCommandTest : public OverEveryLink<ReaderMemoryFixture> {};
// Repeats each TEST_P of the suite once for every entry of kEveryLink, with link_name supplying
// the readable part of the test name.
INSTANTIATE_TEST_SUITE_P(EveryLink, ReaderCommandTest, ::testing::ValuesIn(kEveryLink), link_name);

// What only a serial port shows (a write that moves nothing), and what no
// link takes part in.
class ReaderCommandOnSerialTest : public ReaderMemoryFixture {};

// A session opened over another link than asked would pass every other
// test here unseen.
TEST_P(ReaderCommandTest, SessionRunsOverTheLinkAsked) {
  // Compares addresses, so it must be the very same transport object and not merely one that
  // behaves alike.
  EXPECT_EQ(&link::transport_for(handle), &transport_of(link()));
  uint8_t version[10];
  ASSERT_EQ(srd_ver(handle, 10, version), 0);
  EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA B0 00 07 80 00 00 00 00 00 0A 97")});
  // After 55 00 00 comes the length 0A, then ten characters of the version, and last the XOR of
  // all bytes before it, 5A.
  EXPECT_EQ(reader.replies().at(0), hex("55 00 00 0A 52 44 56 2D 53 49 4D 20 31 2E 5A"));
}

TEST_P(ReaderCommandTest, ReaderMemoryGoesInThreePieces) {
  for (size_t i = 0; i < 384; ++i) reader.memory[i] = static_cast<uint8_t>(i * 7);
  std::array<uint8_t, 384> out{};
  ASSERT_EQ(srd_eeprom(handle, 0, 384, out.data()), 0);
  // 384 bytes are split as 144 + 144 + 96. The frames show this as counts 90, 90 and 60 at
  // addresses 0, 90 and 120, all in hex.
  ASSERT_EQ(frames().size(), 3u);
  EXPECT_EQ(frames()[0], hex("AA B7 00 07 80 00 00 00 00 00 90 0A"));
  EXPECT_EQ(frames()[1], hex("AA B7 00 07 80 00 00 00 90 00 90 9A"));
  EXPECT_EQ(frames()[2], hex("AA B7 00 07 80 00 00 01 20 00 60 DB"));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), reader.memory.begin()));

  std::array<uint8_t, 384> data{};
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(255 - i);
  reader.clear_requests();
  ASSERT_EQ(swr_eeprom(handle, 0, 384, data.data()), 0);
  ASSERT_EQ(frames().size(), 3u);
  // A write frame adds ten bytes to its data: nine in front and the check byte behind. Its length
  // field 00 65 is 101, the 96 data bytes plus the five bytes between that field and the data.
  EXPECT_EQ(frames()[2].size(), 96u + 10u);
  EXPECT_EQ(Bytes(frames()[2].begin(), frames()[2].begin() + 9), hex("AA B6 00 65 80 00 00 01 20"));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), reader.memory.begin()));
}

struct RangeCase {
  int16_t address;
  int16_t count;
  StatusCode expected;
};

TEST_P(ReaderCommandTest, ReaderMemoryBounds) {
  // The address is valid up to 383, and address plus count may reach exactly 384, as in 200 + 184.
  // An address outside the memory gives kBadAddress; a valid address with a count that is zero,
  // negative or too large gives kBadLength.
  const RangeCase cases[] = {{383, 1, 0},  {383, 2, status::kBadLength}, {384, 1, status::kBadAddress},
                             {-1, 1, status::kBadAddress}, {0, 0, status::kBadLength}, {0, -4, status::kBadLength},
                             {0, 385, status::kBadLength}, {200, 184, 0}};
  // Larger than the biggest count asked for, 385, so even a missing range check would stay inside
  // the buffer.
  std::array<uint8_t, 400> buffer{};
  for (const RangeCase& c : cases) {
    reader.clear_requests();
    EXPECT_EQ(srd_eeprom(handle, c.address, c.count, buffer.data()), c.expected) << c.address << "," << c.count;
    EXPECT_EQ(swr_eeprom(handle, c.address, c.count, buffer.data()), c.expected) << c.address << "," << c.count;
    if (c.expected != 0) {
      // Covers both the read and the write above: a refused range must be caught before anything
      // is sent.
      EXPECT_TRUE(frames().empty());
    }
  }
}

TEST_P(ReaderCommandTest, FailedSecondPieceLeavesTheFirstDone) {
  sim::Fault fault;
  fault.kind = sim::Fault::Kind::kStatus;
  fault.status = 0x94;
  // Lets the first request through and hits the second. The 200 bytes go as 144 + 56, so the
  // failure falls on the last piece.
  fault.after = 1;
  reader.inject(fault);
  std::array<uint8_t, 200> data{};
  data.fill(0x42);
  EXPECT_EQ(swr_eeprom(handle, 0, 200, data.data()), status::from_reader_status(0x94));
  EXPECT_EQ(frames().size(), 2u);
  // Byte 143 is the last one of the first piece. It keeps the new value: a failed write is not
  // rolled back, and callers may find the memory partly changed.
  EXPECT_EQ(reader.memory[143], 0x42);
}

TEST_P(ReaderCommandTest, VerifiedWritesReadBack) {
  const Bytes serial = hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
  ASSERT_EQ(swr_snr(handle, 16, serial.data()), 0);
  // One frame writes and the second reads the same 16 bytes back, which is how the call knows that
  // the write took effect.
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0].size(), 26u);
  EXPECT_EQ(frames()[1], hex("AA B7 00 07 80 00 00 01 90 00 10 1B"));
  uint8_t back[16];
  ASSERT_EQ(srd_snr(handle, 16, back), 0);
  EXPECT_EQ(Bytes(back, back + 16), serial);

  const Bytes code = hex("12 34 56");
  ASSERT_EQ(swr_dvsc(handle, 3, code.data()), 0);
  // Frames 0 and 1 belong to swr_snr and frame 2 to srd_snr, so index 3 is the write of the code:
  // 3 data bytes plus 10.
  EXPECT_EQ(frames().at(3).size(), 13u);
  EXPECT_EQ(cmp_dvsc(handle, 3, code.data()), 0);
  const Bytes other = hex("12 34 57");
  EXPECT_EQ(cmp_dvsc(handle, 3, other.data()), status::from_reader_status(sim::kStatusCompareMismatch));

  ASSERT_EQ(setsc_md(handle, 5), 0);
  // The mode is stored as a flag, not as the number given: 5 becomes FF, and 0 stays 00.
  EXPECT_EQ(reader.memory[sim::kModeAddress], 0xFF);
  ASSERT_EQ(setsc_md(handle, 0), 0);
  EXPECT_EQ(reader.memory[sim::kModeAddress], 0x00);

  // From here on, success can be denied only by comparing what is read back. The serial number,
  // code and mode written below therefore differ from those stored above; equal values would match
  // and hide the ignored write.
  reader.ignore_memory_writes = true;
  EXPECT_EQ(swr_snr(handle, 16, hex("FF EE DD CC BB AA 99 88 77 66 55 44 33 22 11 00").data()), status::kWriteFailed);
  EXPECT_EQ(swr_dvsc(handle, 3, other.data()), status::kWriteFailed);
  EXPECT_EQ(setsc_md(handle, 1), status::kWriteFailed);
  EXPECT_EQ(val_set(handle, 77), status::kWriteFailed);
}

TEST_P(ReaderCommandTest, FixedLengthsAreChecked) {
  uint8_t buffer[32] = {};
  // The length must be exactly 16. The negative -16 is included so that a check on the magnitude
  // alone would not pass.
  for (int16_t length : {0, 15, 17, -16}) {
    EXPECT_EQ(srd_snr(handle, length, buffer), status::kBadLength);
    EXPECT_EQ(swr_snr(handle, length, buffer), status::kBadLength);
  }
  for (int16_t length : {0, 2, 4}) {
    EXPECT_EQ(srd_dvsc(handle, length, buffer), status::kBadLength);
    EXPECT_EQ(swr_dvsc(handle, length, buffer), status::kBadLength);
    EXPECT_EQ(cmp_dvsc(handle, length, buffer), status::kBadLength);
  }
  EXPECT_TRUE(frames().empty());
}

TEST_P(ReaderCommandTest, ValueCounter) {
  ASSERT_EQ(val_set(handle, 0x01020304), 0);
  // The value travels with its lowest byte first: 0x01020304 is sent as 04 03 02 01.
  EXPECT_EQ(frames()[0], hex("AA B6 00 09 80 00 00 01 85 04 03 02 01 15"));
  uint32_t value = 0;
  ASSERT_EQ(val_read(handle, &value), 0);
  EXPECT_EQ(value, 0x01020304u);

  store_value(5);
  reader.clear_requests();
  EXPECT_EQ(val_dec(handle, 7), status::kValueTooSmall);
  EXPECT_EQ(frames().size(), 1u);  // the read only
  EXPECT_EQ(stored_value(), 5u);
  // Taking exactly what is left is allowed and ends at zero; only a larger amount is refused.
  EXPECT_EQ(val_dec(handle, 5), 0);
  EXPECT_EQ(stored_value(), 0u);
  // Amounts are unsigned: "minus one" is the largest amount, never a gain.
  store_value(10);
  EXPECT_EQ(val_dec(handle, 0xFFFFFFFFu), status::kValueTooSmall);

  store_value(0xFFFFFFFFu);
  // Adding has no upper limit check, unlike val_dec: 0xFFFFFFFF + 1 wraps to 0 and still reports
  // success.
  EXPECT_EQ(val_inc(handle, 1), 0);
  EXPECT_EQ(stored_value(), 0u);
  EXPECT_EQ(val_inc(handle, 300), 0);
  EXPECT_EQ(stored_value(), 300u);
}

TEST_P(ReaderCommandTest, BeepWaitsForItsDurationBeforeTheReply) {
  struct BeepCase {
    int16_t asked;
    uint8_t sent;
  };
  // The duration has to fit one byte: 1000 is cut to 255, while -5 is sent as 2 and not as 0. An
  // explicit 0 stays 0.
  for (const BeepCase c : {BeepCase{-5, 2}, {0, 0}, {30, 30}, {255, 255}, {1000, 255}}) {
    reader.clear_requests();
    const uint32_t start = os.now();
    ASSERT_EQ(dv_beep(handle, c.asked), 0);
    EXPECT_EQ(frames().at(0)[9], 0);
    EXPECT_EQ(frames().at(0)[10], c.sent);
    // Each unit takes 10 ticks of the simulated clock, so 255 must last from 2550 up to, but not
    // including, 2700.
    EXPECT_GE(os.now() - start, c.sent * 10u);
    EXPECT_LT(os.now() - start, c.sent * 10u + 150u);
  }
}

TEST_F(ReaderCommandOnSerialTest, BeepSkipsItsWaitAfterAFailedSend) {
  os.fail_writes(true);
  const uint32_t start = os.now();
  // A beep of 200 would wait 200 * 10 = 2000 ticks, which is why the bound below is 2000.
  EXPECT_EQ(dv_beep(handle, 200), status::kWriteFailed);
  EXPECT_LT(os.now() - start, 2000u);  // no beep wait after a failed send
}

TEST_P(ReaderCommandTest, PowerAndAutoPull) {
  ASSERT_EQ(turn_on(handle), 0);
  EXPECT_TRUE(reader.card_powered);
  // Switched off after being switched on, so the false checked next is a real change and not the
  // starting state.
  ASSERT_EQ(turn_off(handle), 0);
  EXPECT_FALSE(reader.card_powered);
  ASSERT_EQ(auto_pull(handle), 0);
  EXPECT_EQ(reader.auto_pulls, 1);
  EXPECT_EQ(frames()[0], hex("AA B2 00 05 80 00 00 00 00 9D"));
  EXPECT_EQ(frames()[1], hex("AA B3 00 05 80 00 00 00 00 9C"));
  EXPECT_EQ(frames()[2], hex("AA B8 00 05 80 00 00 00 00 97"));
}

TEST_P(ReaderCommandTest, StateBitFlags) {
  // The least a card model can be. Its overrides are private, which does not matter because they
  // are called through the CardModel base.
  class AnyCard : public sim::CardModel {
    std::string name() const override { return "any"; }
    sim::CardReply handle(const sim::CardRequest&) override { return {}; }
  };
  insert(std::make_unique<AnyCard>());
  // 0x05 is binary 101, so bits 0 and 2 are set.
  reader.card_state = 0x05;
  struct BitCase {
    int16_t bit;
    int16_t flag;
  };
  // Only the low byte of the bit number counts: 0x0102 is read as bit 2 and gives 1. A number
  // without such a bit, like -1, gives 0 and no error.
  for (const BitCase c : {BitCase{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {0x0102, 1}, {-1, 0}}) {
    // Preset to a value that is never a valid answer, so a flag left unwritten is noticed.
    int16_t flag = -1;
    ASSERT_EQ(get_status_DPEx(handle, c.bit, &flag), 0);
    EXPECT_EQ(flag, c.flag) << c.bit;
  }
}

TEST_F(ReaderCommandOnSerialTest, SetCodeKeepsToTheTable) {
  std::array<uint8_t, 150> entries{};
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<uint8_t>(i + 1);
  ASSERT_EQ(set_code(8, 25, 150, entries.data()), 0);
  // A reference into the live table, so the checks after the later set_code calls see their
  // effect. The table named before is a copy, for comparison.
  const IdCodeSlot& slot = process_values().id_codes[8];
  // The count of 25 is cut to 20 and the call still succeeds. Entry i holds i + 1, so area[99]
  // must be 100.
  EXPECT_EQ(slot.count, 20);
  EXPECT_EQ(slot.area[99], 100);

  const IdCodeTable before = process_values().id_codes;
  // Slot 8 was accepted above; 9 and -1 lie just outside the table and are refused.
  EXPECT_EQ(set_code(9, 1, 2, entries.data()), status::kBadAddress);
  EXPECT_EQ(set_code(-1, 1, 2, entries.data()), status::kBadAddress);
  EXPECT_EQ(set_code(3, 1, -2, entries.data()), status::kBadLength);
  EXPECT_EQ(process_values().id_codes[3].count, before[3].count);

  // A shorter registration keeps the bytes beyond it.
  ASSERT_EQ(set_code(8, 1, 2, hex("AA BB").data()), 0);
  EXPECT_EQ(slot.count, 1);
  EXPECT_EQ(slot.area[0], 0xAA);
  // The 3 is left over from the first registration, so count, not the content of area, tells which
  // bytes are current.
  EXPECT_EQ(slot.area[2], 3);
}

}  // namespace
}  // namespace yurn::testing
