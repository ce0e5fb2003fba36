// SPDX-License-Identifier: MIT
#include "cards/security/at88sc1608.h"

#include <array>

#include "cards/memory/id_probe.h"
#include "cards/secure_memory.h"
#include "cards/security/auth_card.h"

namespace yurn::cards::at88sc1608 {

namespace {

using link::Check;
using link::Rule;

// Describes the AT88SC1608 as compile-time tables and leaves the card traffic to shared code.
// Small constexpr helpers build the zone maps, configuration rows and password entries, which are
// gathered into kMemory and then, with the reset and authentication rows, into kCard for the
// auth_card calls. The fuse read, personalisation and probe have entry points of their own here,
// each handing one of these tables to a shared function. The tables are constant, so no state
// passes from one call to the next.
constexpr uint8_t kCardType = 0x74;
constexpr uint8_t kPersonaliseCommand = 0x71;

constexpr int32_t kZoneSize = 256;
constexpr int32_t kFullZones = 8;
constexpr int32_t kLastZoneSize = 128;
constexpr int32_t kUserSize = kFullZones * kZoneSize + kLastZoneSize;

constexpr link::AddressForm kZoneForm{.zone_in_byte6 = true};
constexpr link::AddressForm kConfigForm{.byte5 = 0x01};

// The zone size lets one transfer cross zones: 100 bytes from zone 0, address 200, go as 56 bytes
// there and then 44 from address 0 of zone 1.
constexpr link::Transfer zone_transfer(uint8_t command) {
  return {.command = command, .card_type = kCardType, .form = kZoneForm, .zone_units = kZoneSize};
}

// Every zone's starts lie within it; a count reaches at most `end_of(zone)`
// (zone-relative), and zone 8 never beyond its own end.
constexpr link::ZoneLimits zone_reaching(int32_t end) { return {.starts = {0, kZoneSize - 1}, .end = end}; }

// Zone 8 is set apart from the loop because its end is 128 for both directions, while write_end(8)
// would give 0 and leave no room for a write there.
template <class EndOf>
constexpr link::ZoneMap zones_reaching(EndOf end_of) {
  link::ZoneMap map{.count = kFullZones + 1};
  for (int32_t zone = 0; zone < kFullZones; ++zone) map.zones[static_cast<size_t>(zone)] = zone_reaching(end_of(zone));
  map.zones[kFullZones] = zone_reaching(kLastZoneSize);
  return map;
}

// Reads run on to the end of zone 8, writes from zones 0..7 to the end of zone 7.
constexpr int32_t read_end(int32_t zone) { return kUserSize - zone * kZoneSize; }
// Ends count from the start of the given zone: for zone 7, read_end gives 2176 - 1792 = 384, which
// takes in zone 8, and write_end gives 256, which does not.
constexpr int32_t write_end(int32_t zone) { return (kFullZones - zone) * kZoneSize; }

// A start past its zone's end is a bad count (of the first piece), found
// after the range.
constexpr std::array kZoneChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kAddressNotNegative, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadAddress},
    Check{Rule::kAddressInRange, status::kBadLength},
};

// The read count travels in one byte, the write length byte as count + 5.
constexpr int32_t kMaxConfigRead = 255;
// 250 + 5 = 255 is the largest length byte; a count of 251 would wrap to 0.
constexpr int32_t kMaxConfigWrite = 250;
constexpr std::array kConfigReadChecks{Check{Rule::kCountUpTo, status::kBadLength, kMaxConfigRead}};
constexpr std::array kConfigWriteChecks{Check{Rule::kCountUpTo, status::kBadLength, kMaxConfigWrite}};

constexpr int32_t kPasswordSets = 8;
constexpr int32_t kFirstCounter = 0x40;
constexpr int32_t kSetStride = 8;
constexpr int32_t kReadPasswordOffset = 4;
constexpr uint8_t kReadPasswordMode = 0x08;

// Read password of set 3: the counter is at 0x40 + 8 * 3 + 4 = 0x5C, the mode is 3 | 8 = 0x0B, and
// the three password bytes follow at 0x5D to 0x5F.
constexpr secure::Secret password_of(int32_t set, bool read_password) {
  const int32_t counter = kFirstCounter + kSetStride * set + (read_password ? kReadPasswordOffset : 0);
  const auto mode = static_cast<uint8_t>(set | (read_password ? kReadPasswordMode : 0));
  return auth_card::password(counter, mode);
}

constexpr auto kPasswords = auth_card::password_sets<kPasswordSets>(password_of);
constexpr auto kPasswordBytes = secure::secret_bytes(auth_card::kUnbounded, kPasswords);

// The passwords lie in the configuration area: every access to it that
// reaches one carries a secret.
constexpr link::CheckedTransfer config_row(uint8_t command, std::span<const Check> checks) {
  return {.transfer = {.command = command, .card_type = kCardType, .form = kConfigForm,
                       .piece_bytes = link::kOneRequest},
          .zones = auth_card::kUnbounded,
          .checks = checks,
          .secret_bytes = kPasswordBytes};
}

constexpr link::CheckedTransfer kConfigRead = config_row(auth_card::kReadCommand, kConfigReadChecks);
constexpr link::CheckedTransfer kConfigWrite = config_row(auth_card::kWriteCommand, kConfigWriteChecks);

// Addresses 0x10 to 0x17 serve zones 0..7; index 8 fails the index check as a bad address.
constexpr auth_card::ConfigByte kAccessRegisters{.first_address = 0x10, .count = kFullZones};
constexpr auth_card::ConfigByte kFuseByte{.first_address = 0x80};

constexpr link::CheckedTransfer kReset =
    auth_card::fixed_length_row(auth_card::kResetCommand, kCardType, auth_card::kAnswerLengthCheck);
constexpr link::CheckedTransfer kAuthenticate =
    auth_card::fixed_length_row(auth_card::kAuthenticateCommand, kCardType, auth_card::kAuthenticationLengthCheck);

constexpr secure::SecureCard kMemory{
    .card_type = kCardType,
    .read = {zone_transfer(auth_card::kReadCommand), zones_reaching(read_end), kZoneChecks},
    .write = {zone_transfer(auth_card::kWriteCommand), zones_reaching(write_end), kZoneChecks},
    .secret_read = kConfigRead,
    .secret_write = kConfigWrite,
    .codes = {.present_command = auth_card::kPresentCommand, .by_number = kPasswords,
              .present_checks = auth_card::kPresentChecks, .access_checks = auth_card::kPasswordChecks,
              .counter_checks = auth_card::kIndexChecks},
    .personalisation = {.command = kPersonaliseCommand},
};

constexpr std::array kAnswer{id_pattern("2C AA 55 A0")};
constexpr IdProbe kProbe = auth_card::answer_probe(kReset, kAnswer);

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-scope constexpr would stay local to this file and other users would not link.
constexpr auth_card::Card kCard{kMemory, kReset, kAuthenticate, kAccessRegisters};

// The index is fixed at 0, the one index kFuseByte has, so the length is the argument left to
// check and must be 1.
StatusCode read_fuses(DeviceHandle handle, int32_t length, uint8_t* out) {
  return auth_card::read_config_byte(handle, kConfigRead, kFuseByte, 0, length, out);
}

StatusCode personalise(DeviceHandle handle) { return secure::personalise(handle, kMemory); }

StatusCode probe(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::at88sc1608
