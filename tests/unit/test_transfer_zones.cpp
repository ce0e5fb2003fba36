// SPDX-License-Identifier: MIT
// Transfer shapes of the zone-structured security cards: a transfer that
// runs from one zone into the next (each piece at its own zone and
// zone-relative address), a fixed area number in address byte 6, and the
// check rules for a count that travels in one byte and for negative starts.
#include <array>
#include <cstdint>

#include "link/checked_transfer.h"
#include "link/transfer.h"
#include "sim_fixture.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using link::Check;
using link::Rule;

constexpr uint8_t kCardType = 0x6C;  // no family's byte
constexpr uint8_t kRead = 0x61;

Bytes counting(size_t count) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

class ZoneTransferTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    insert(scripted({{kRead, counting(link::kPieceSize)}}));
  }
};

TEST_F(ZoneTransferTest, PiecesStopAtEachZoneEndAndGoOnAtTheNextZone) {
  constexpr link::Transfer kRunOn{
      .command = kRead, .card_type = kCardType, .form = {.zone_in_byte6 = true}, .zone_units = 200};
  Bytes out(250);
  ASSERT_EQ(link::read_in_pieces(handle, kRunOn, {.zone = 2, .address = 190}, 250, out.data()), 0);
  ASSERT_EQ(frames().size(), 4u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 00 02 00 BE 00 0A 16"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 6C 00 03 00 00 00 90 33"));
  EXPECT_EQ(frames()[2], hex("AA 61 00 07 6C 00 03 00 90 00 38 0B"));
  EXPECT_EQ(frames()[3], hex("AA 61 00 07 6C 00 04 00 00 00 28 8C"));
  // Each piece's reply at the offset of the bytes before it.
  Bytes expected = counting(10);
  for (const size_t piece : {144u, 56u, 40u}) {
    const Bytes part = counting(piece);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(out, expected);
}

TEST_F(ZoneTransferTest, AFixedAreaNumberGoesInByte6) {
  constexpr link::Transfer kArea3{.command = kRead, .card_type = kCardType, .form = {.byte6 = 3}};
  Bytes out(2);
  ASSERT_EQ(link::read_in_pieces(handle, kArea3, {.zone = 1, .address = 0x10}, 2, out.data()), 0);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 00 03 00 10 00 02 B1"));
}

TEST(CheckRules, CountUpToAndAddressNotNegative) {
  constexpr std::array kByteCount{Check{Rule::kCountUpTo, status::kBadLength, 255}};
  constexpr std::array kNotNegative{Check{Rule::kAddressNotNegative, status::kBadAddress}};
  struct RuleCase {
    std::span<const Check> checks;
    link::Arguments args;
    StatusCode expected;
  };
  const RuleCase cases[] = {
      {kByteCount, {.count = -1}, status::kBadLength},  {kByteCount, {.count = 0}, status::kOk},
      {kByteCount, {.count = 255}, status::kOk},        {kByteCount, {.count = 256}, status::kBadLength},
      {kNotNegative, {.address = -1}, status::kBadAddress}, {kNotNegative, {.address = 0}, status::kOk},
      {kNotNegative, {.address = 32767}, status::kOk},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(link::run_checks(c.checks, c.args, {.known = true}), c.expected)
        << "address " << c.args.address << ", count " << c.args.count;
  }
}

}  // namespace
}  // namespace yurn::testing
