// SPDX-License-Identifier: MIT
// The secure-memory engine on a card of two zones with codes by number,
// erase keys by zone and flag bytes by zone: the paths the SLE4404 and
// SLE4406 (one code, one key, no zones) do not take.
#include <array>
#include <cstdint>

#include "cards/secure_memory.h"
#include "sim_fixture.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

namespace secure = cards::secure;
using link::Check;
using link::Rule;

constexpr uint8_t kCardType = 0x6C;  // no family's byte
// With the zone in byte 6, bytes 5 to 8 of a plain request read 0B, the zone, then a two-byte
// address, as in 0B 01 00 22 for zone 1, offset 2.
constexpr link::AddressForm kForm{.byte5 = 0x0B, .zone_in_byte6 = true};
// Zone 0 at 0, zone 1 at 0x20.
constexpr link::ZoneMap kZones{{link::ZoneLimits{0, {0, 31}, {}, 64}, link::ZoneLimits{0x20, {0, 31}, {}, 32}}, 2};

// The rows differ in their command byte alone. Card type, address form and zone map are shared, so
// an offset within a zone resolves the same way for reads, writes and erases.
constexpr link::CheckedTransfer row(uint8_t command) {
  return {.transfer = {.command = command, .card_type = kCardType, .form = kForm}, .zones = kZones};
}

// Checks run in list order and the first that fails names the status. A length of 3 with code 3
// breaks both rules and must give kBadLength, so swapping these two would change what callers see.
constexpr std::array kCodeChecks{Check{Rule::kLengthEquals, status::kBadLength, 2},
                                 Check{Rule::kZoneKnown, status::kBadAddress}};
// The length is looked at twice, on either side of the zone. Length 0 for zone 0 fails the first
// check with kBadLength, length 3 for zone 0 fails the second with kBadAddress, and length 2 for
// zone 1 gets as far as the third.
constexpr std::array kKeyChecks{Check{Rule::kCountAtLeastOne, status::kBadLength},
                                Check{Rule::kZoneKnown, status::kBadAddress},
                                Check{Rule::kLengthEquals, status::kBadLength, 3}};
// Counter reads and flag clears take no length from the caller, so the number is the one argument
// left to check.
constexpr std::array kNumberChecks{Check{Rule::kZoneKnown, status::kBadAddress}};

// Code 0 with a counter, no code 1, code 2 in zone 1 without one.
constexpr std::array kCodes{
    secure::Secret{.area = {0, 4, 2},
                   .present_at = link::AddressField::of(0x0B, 0, 0x00, 0x04),
                   .counter = {.area = {0, 6, 1}, .mask = 0xF0}},
    secure::Secret{},
    secure::Secret{.area = {1, 2, 2}, .present_at = link::AddressField::of(0x0B, 2, 0x00, 0x22)},
};
// Keys by the zone they guard: only zone 1 has one.
constexpr std::array kKeys{
    secure::Secret{},
    secure::Secret{.area = {1, 8, 3},
                   .present_at = link::AddressField::of(0x0B, 1, 0x00, 0x28),
                   .counter = {.area = {1, 11, 2}}},
};
// An empty Area marks a zone without a flag byte, and clearing a flag there is refused as a bad
// address. Zone 1 keeps its byte at offset 0, which goes out as address 0x20.
constexpr std::array kFlags{secure::Area{}, secure::Area{1, 0, 1}};

// Secrets are written with command 0x66 instead of the plain write 0x60, and
// erase_before_secret_write puts a 0x76 request in front. Flag bytes go through the plain read and
// write rows. The lists are indexed by code number for codes and by zone for erase keys and flags.
constexpr secure::SecureCard kCard{
    .card_type = kCardType,
    .read = row(0x61),
    .write = row(0x60),
    .erase = row(0x76),
    .secret_write = row(0x66),
    .erase_before_secret_write = true,
    .codes = {.present_command = 0x64, .by_number = kCodes, .present_checks = kCodeChecks,
              .access_checks = kCodeChecks, .counter_checks = kNumberChecks},
    .erase_keys = {.present_command = 0x68, .by_number = kKeys, .present_checks = kKeyChecks,
                   .access_checks = kKeyChecks, .counter_checks = kNumberChecks},
    .flags_by_zone = kFlags,
    .flag_checks = kNumberChecks,
};

// The bytes are picked for their bits. A one-byte read gets C0, which has both flag bits set and
// two counter bits, and a two-byte read gets C0 5A with six bits set.
const Bytes kCardAnswer = hex("C0 5A FF");  // every read, as far as it reaches

class SecureMemoryTest : public SimFixture {
 protected:
  // The script answers reads alone. It holds no state, so a write does not change what the next
  // read returns.
  void SetUp() override {
    SimFixture::SetUp();
    insert(scripted({{0x61, kCardAnswer}}));
  }
};

// Code 2 lies in zone 1, yet its presentation carries 02 in byte 6, because present_at is sent as
// it stands and not derived from the area. Both secrets are in zone 1 and would be mixed up if the
// area were used.
TEST_F(SecureMemoryTest, EachSecretIsPresentedWithItsOwnAddressField) {
  const uint8_t code[2] = {0x12, 0x34};
  const uint8_t key[3] = {0x11, 0x22, 0x33};
  ASSERT_EQ(secure::present_code(handle, kCard, 2, code, 2), 0);
  ASSERT_EQ(secure::present_erase_key(handle, kCard, 3, key, 1), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 64 00 07 6C 0B 02 00 22 12 34 A8"));
  EXPECT_EQ(frames()[1], hex("AA 68 00 08 6C 0B 01 00 28 11 22 33 84"));
}

TEST_F(SecureMemoryTest, NumbersThatNameNothingAreRefusedInTheListsOrder) {
  // The lambdas below capture nothing, so the buffers they use must be static.
  static uint8_t b[4] = {};
  static int16_t counter = 0;
  const CallCase cases[] = {
      {"code 1 is an empty row", [](int32_t h) { return secure::present_code(h, kCard, 2, b, 1); },
       status::kBadAddress},
      {"code 3 is past the list", [](int32_t h) { return secure::read_code(h, kCard, 2, b, 3); },
       status::kBadAddress},
      {"code -1", [](int32_t h) { return secure::write_code(h, kCard, 2, b, -1); }, status::kBadAddress},
      {"the length before the number", [](int32_t h) { return secure::present_code(h, kCard, 3, b, 3); },
       status::kBadLength},
      {"code 2 keeps no counter", [](int32_t h) { return secure::read_code_counter(h, kCard, &counter, 2); },
       status::kBadAddress},
      {"zone 0 has no key", [](int32_t h) { return secure::read_erase_key(h, kCard, 3, b, 0); },
       status::kBadAddress},
      {"a key length of 0 first", [](int32_t h) { return secure::write_erase_key(h, kCard, 0, b, 0); },
       status::kBadLength},
      {"a wrong key length last", [](int32_t h) { return secure::present_erase_key(h, kCard, 2, b, 1); },
       status::kBadLength},
      {"zone 0 has no flag byte", [](int32_t h) { return secure::clear_pr_flag(h, kCard, 0); },
       status::kBadAddress},
      {"zone 2 does not exist", [](int32_t h) { return secure::clear_rd_flag(h, kCard, 2); }, status::kBadAddress},
  };
  expect_refused_before_sending(*this, cases);
}

// Where the secret lies: its zone in byte 6, whatever its number.
TEST_F(SecureMemoryTest, ASecretIsErasedThenWrittenWithTheSecretWriteRow) {
  // Byte 6 is now 01, the zone of the code's area, where presenting the same code sends 02. The
  // erase request ends in the count 00 02 and the write in the code bytes, both at 0x20 + 2 =
  // 0x22.
  const uint8_t code[2] = {0x12, 0x34};
  ASSERT_EQ(secure::write_code(handle, kCard, 2, code, 2), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 76 00 07 6C 0B 01 00 22 00 02 9D"));
  EXPECT_EQ(frames()[1], hex("AA 66 00 07 6C 0B 01 00 22 12 34 A9"));

  reader.clear_requests();
  // The fault hits the erase, the first of the two requests. Its status comes back negated and the
  // write is not sent, which the frame count of 1 shows.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  EXPECT_EQ(secure::write_code(handle, kCard, 2, code, 2), -0x99);
  EXPECT_EQ(frames().size(), 1u);

  reader.clear_requests();
  uint8_t key[3] = {};
  ASSERT_EQ(secure::read_erase_key(handle, kCard, 3, key, 1), 0);
  EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA 61 00 07 6C 0B 01 00 28 00 03 81")});
  EXPECT_EQ(Bytes(key, key + 3), kCardAnswer);
}

TEST_F(SecureMemoryTest, CountersCountTheBitsUnderTheirMask) {
  int16_t counter = -1;
  ASSERT_EQ(secure::read_code_counter(handle, kCard, &counter, 0), 0);
  EXPECT_EQ(counter, 2);  // C0 under F0
  // This counter sets no mask, so the bits of both bytes count: 2 in C0 and 4 in 5A. Its address
  // is the zone's start plus the offset, 0x20 + 11 = 0x2B.
  ASSERT_EQ(secure::read_erase_counter(handle, kCard, &counter, 1), 0);
  EXPECT_EQ(counter, 6);  // C0 5A
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 0B 00 00 06 00 01 AC"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 6C 0B 01 00 2B 00 02 83"));
}

// Clearing a flag reads the byte, drops one bit and writes the rest back. From C0 the first call
// drops bit 7 and writes 40, the second drops bit 6 and writes 80. The second also starts from C0,
// since the scripted card does not keep the 40.
TEST_F(SecureMemoryTest, TheFlagByteOfTheNamedZoneIsCleared) {
  ASSERT_EQ(secure::clear_pr_flag(handle, kCard, 1), 0);
  ASSERT_EQ(secure::clear_rd_flag(handle, kCard, 1), 0);
  ASSERT_EQ(frames().size(), 4u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6C 0B 01 00 20 00 01 8B"));
  EXPECT_EQ(frames()[1], hex("AA 60 00 06 6C 0B 01 00 20 40 CA"));
  EXPECT_EQ(frames()[3], hex("AA 60 00 06 6C 0B 01 00 20 80 0A"));
}

}  // namespace
}  // namespace yurn::testing
