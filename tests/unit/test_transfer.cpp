// SPDX-License-Identifier: MIT
// The transfer description and its argument checks, in the shapes that no
// family of today uses all of: a variant marker and a zone in the address
// field, zone bases, count-first check orders with a row's own code for an
// unknown zone, single-request transfers, two-byte units and reply waits.
#include <array>
#include <cstdint>
#include <vector>

#include "link/checked_transfer.h"
#include "sim_fixture.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using link::Check;
using link::Rule;

constexpr uint8_t kCardType = 0x6C;  // no family's byte
constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kErase = 0x76;

constexpr link::Transfer transfer(uint8_t command) { return {.command = command, .card_type = kCardType}; }

// Bytes 0, 1, 2, ... as far as a piece's reply reaches.
Bytes counting(size_t count) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

class TransferTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    insert(scripted({{kRead, counting(link::kPieceSize)}}));
  }
};

// Zone 0 at 0, zone 1 at 0x100; count first, an unknown zone is a count fault.
constexpr std::array kCountFirst{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadLength},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};
constexpr link::ZoneMap kTwoZones{
    {link::ZoneLimits{0, {0, 9}, {}, 0x200}, link::ZoneLimits{0x100, {0, 0x7F}, {}, 0x100}}, 2};
constexpr link::CheckedTransfer kZonedRead{
    .transfer = {.command = kRead, .card_type = kCardType, .form = {.byte5 = 0x0B, .zone_in_byte6 = true}},
    .zones = kTwoZones,
    .checks = kCountFirst,
};

TEST_F(TransferTest, MarkerAndZoneGoInBytes5And6AndTheAbsoluteAddressIn7And8) {
  Bytes out(200);
  ASSERT_EQ(link::checked_read(handle, kZonedRead, {.zone = 1, .address = 0x20, .count = 200}, out.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 0B 01 01 20 00 90 1B"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 6C 0B 01 01 B0 00 38 23"));
  EXPECT_EQ(Bytes(out.begin() + 144, out.end()), counting(56));
}

TEST_F(TransferTest, ChecksRunInTheRowsOrderWithTheRowsCodes) {
  constexpr std::array kZoneIsAnAddress{
      Check{Rule::kCountAtLeastOne, status::kBadLength},
      Check{Rule::kZoneKnown, status::kBadAddress},
  };
  link::CheckedTransfer zone_is_an_address = kZonedRead;
  zone_is_an_address.checks = kZoneIsAnAddress;
  struct Case {
    const char* what;
    const link::CheckedTransfer& row;
    link::Arguments args;
    StatusCode expected;
  };
  const Case cases[] = {
      {"the count before a bad zone and address", kZonedRead, {.zone = 7, .address = 999, .count = 0},
       status::kBadLength},
      {"an unknown zone with the row's code", kZonedRead, {.zone = 2, .count = 1}, status::kBadLength},
      {"a negative zone", kZonedRead, {.zone = -1, .count = 1}, status::kBadLength},
      {"the same zone in another row", zone_is_an_address, {.zone = 2, .count = 1}, status::kBadAddress},
      {"a start past the zone's starts", kZonedRead, {.zone = 1, .address = 0x80, .count = 1},
       status::kBadAddress},
      {"a negative start", kZonedRead, {.zone = 1, .address = -1, .count = 1}, status::kBadAddress},
      {"a count past the zone's end", kZonedRead, {.zone = 1, .address = 0x10, .count = 0xF1}, status::kBadLength},
  };
  Bytes out(0x200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(link::checked_read(handle, c.row, c.args, out.data()), c.expected);
    EXPECT_TRUE(frames().empty());
  }
  // The last count that fits the bound goes.
  EXPECT_EQ(link::checked_read(handle, kZonedRead, {.zone = 1, .address = 0x10, .count = 0xF0}, out.data()), 0);
  EXPECT_EQ(frames().size(), 2u);
}

// Codes or keys of different lengths under one call: the length is the
// named one's own, and a name that names nothing is the zone check's to refuse.
TEST(CheckRules, TheLengthOfTheTargetIsItsOwn) {
  constexpr std::array kChecks{Check{Rule::kLengthOfTarget, status::kBadLength},
                               Check{Rule::kZoneKnown, status::kBadAddress}};
  EXPECT_EQ(link::run_checks(kChecks, {.count = 6}, {.known = true, .length = 6}), status::kOk);
  EXPECT_EQ(link::run_checks(kChecks, {.count = 4}, {.known = true, .length = 6}), status::kBadLength);
  EXPECT_EQ(link::run_checks(kChecks, {.count = 4}, {}), status::kBadAddress);
}

TEST_F(TransferTest, OneRequestCarriesAWriteLongerThanAPiece) {
  link::Transfer whole = transfer(kWrite);
  whole.piece_bytes = link::kOneRequest;
  const Bytes data = counting(300);
  ASSERT_EQ(link::write_in_pieces(handle, whole, {.address = 0x10}, 300, data.data()), 0);
  ASSERT_EQ(frames().size(), 1u);
  const Bytes& frame = frames()[0];
  ASSERT_EQ(frame.size(), 310u);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 9), hex("AA 60 01 31 6C 00 00 00 10"));
  EXPECT_EQ(Bytes(frame.begin() + 9, frame.end() - 1), data);
  EXPECT_EQ(xor_of(frame), 0);
}

// A piece holds as many units as fit its bytes; counts and addresses are
// in units, buffer offsets in bytes.
TEST_F(TransferTest, TwoByteUnitsHalveThePieceInReadsAndWrites) {
  link::Transfer words = transfer(kRead);
  words.unit_bytes = 2;
  Bytes out(201, 0xEE);
  ASSERT_EQ(link::read_in_pieces(handle, words, {}, 100, out.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 00 00 00 00 00 48 E8"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 6C 00 00 00 48 00 1C F4"));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 144), counting(144));
  EXPECT_EQ(Bytes(out.begin() + 144, out.begin() + 200), counting(56));
  EXPECT_EQ(out[200], 0xEE);

  reader.clear_requests();
  words.command = kWrite;
  const Bytes data = counting(200);
  ASSERT_EQ(link::write_in_pieces(handle, words, {}, 100, data.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 60 00 95 6C 00 00 00 00"));
  EXPECT_EQ(Bytes(frames()[1].begin(), frames()[1].begin() + 9), hex("AA 60 00 3D 6C 00 00 00 48"));
  EXPECT_EQ(Bytes(frames()[1].begin() + 9, frames()[1].end() - 1), Bytes(data.begin() + 144, data.end()));
}

TEST_F(TransferTest, EraseAsksForEachPiecesCountAndStopsAtAFailure) {
  ASSERT_EQ(link::erase_in_pieces(handle, transfer(kErase), {}, 200), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 76 00 07 6C 00 00 00 00 00 90 27"));
  EXPECT_EQ(frames()[1], hex("AA 76 00 07 6C 00 00 00 90 00 38 1F"));

  reader.clear_requests();
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  EXPECT_EQ(link::erase_in_pieces(handle, transfer(kErase), {}, 200), -0x99);
  EXPECT_EQ(frames().size(), 1u);
}

// A reply 5 s late is past the ordinary wait and within the long one.
TEST_F(TransferTest, TheTransferStatesItsReplyWait) {
  const sim::Fault late{.kind = sim::Fault::Kind::kLateFirstByte, .delay_ms = 5000};
  link::Transfer ordinary = transfer(kRead);
  link::Transfer slow = ordinary;
  slow.wait = link::ReplyWait::kLong;
  uint8_t out[4] = {};
  reader.inject(late);
  EXPECT_EQ(link::read_in_pieces(handle, slow, {}, 4, out), 0);
  reader.inject(late);
  EXPECT_EQ(link::read_in_pieces(handle, ordinary, {}, 4, out), status::kTimeout);
}

}  // namespace
}  // namespace yurn::testing
