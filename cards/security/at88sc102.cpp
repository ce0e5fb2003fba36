// SPDX-License-Identifier: MIT
#include <array>

#include "cards/memory/id_probe.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc_commands.h"

namespace yurn::cards::at88sc10x {

namespace {

using namespace at88sc;
using link::Check;
using link::Rule;

constexpr uint8_t kCardType = 0x72;
// Byte 6 the zone, byte 8 the absolute address (the card ends at 177).
constexpr link::AddressForm kForm{.zone_in_byte6 = true, .one_byte_address = true};

// Reads and erases from zone 0 or 1 run on to the end of the card (178
// bytes); writes stay inside their zone.
constexpr link::ZoneMap kReadZones{
    {link::ZoneLimits{0, {0, 21}, {}, 178}, link::ZoneLimits{22, {0, 69}, {}, 156},
     link::ZoneLimits{92, {0, 85}, {}, 86}},
    3};
constexpr link::ZoneMap kWriteZones{
    {link::ZoneLimits{0, {0, 21}, {}, 22}, link::ZoneLimits{22, {0, 69}, {}, 70},
     link::ZoneLimits{92, {0, 85}, {}, 86}},
    3};

// The count first; the code for an unknown zone differs by call.
template <StatusCode kUnknownZone>
constexpr std::array kCountFirst{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, kUnknownZone},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};

constexpr link::Transfer transfer(uint8_t command, uint16_t piece_bytes = link::kPieceSize) {
  return {.command = command, .card_type = kCardType, .form = kForm, .piece_bytes = piece_bytes};
}

constexpr int32_t kCodeLength = 2;

constexpr std::array kCode{secure::Secret{
    .area = {.zone = 0, .address = 10, .length = kCodeLength},
    .present_at = link::AddressField::of(0x00, 0x00, 0x00, 0x0A),
    .counter = {.area = {.zone = 0, .address = 12, .length = 1}, .mask = 0xF0},
}};

// Keys by the zone they erase: 6 bytes for zone 1, 4 and a counter for zone 2.
constexpr std::array kEraseKeys{
    secure::Secret{},
    secure::Secret{.area = {.zone = 1, .address = 64, .length = 6},
                   .present_at = link::AddressField::of(0x00, 0x01, 0x00, 0x56)},
    secure::Secret{.area = {.zone = 2, .address = 64, .length = 4},
                   .present_at = link::AddressField::of(0x00, 0x02, 0x00, 0x9C),
                   .counter = {.area = {.zone = 2, .address = 68, .length = 16}}},
};

// Code and keys lie in the memory that reads and writes reach.
constexpr auto kSecretBytes = secure::secret_bytes(kReadZones, kCode, kEraseKeys);

// A write never spans more than one zone, so it is always one request.
constexpr link::CheckedTransfer write_row(uint8_t command) {
  return {transfer(command, link::kOneRequest), kWriteZones, kCountFirst<status::kBadLength>, kSecretBytes};
}

constexpr std::array kKeyPresentChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kLengthOfTarget, status::kBadLength},
};
// The zone's own length is checked before an unknown zone is refused.
constexpr std::array kKeyAccessChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kLengthOfTarget, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadAddress},
};

constexpr std::array kFlagBytes{secure::Area{}, secure::Area{.zone = 1, .length = 1},
                                secure::Area{.zone = 2, .length = 1}};

}  // namespace

constexpr secure::SecureCard kCard102{
    .card_type = kCardType,
    .read = {transfer(kRead), kReadZones, kCountFirst<status::kBadAddress>, kSecretBytes},
    .write = write_row(kWrite),
    .erase = {transfer(kErase), kReadZones, kCountFirst<status::kBadLength>},
    .secret_write = write_row(kWriteErased),
    .erase_before_secret_write = true,
    .codes = {.present_command = kPresentCode, .by_number = kCode, .present_checks = kLengthIs<kCodeLength>,
              .access_checks = kLengthIs<kCodeLength>},
    .erase_keys = {.present_command = kPresentEraseKey, .by_number = kEraseKeys,
                   .present_checks = kKeyPresentChecks, .access_checks = kKeyAccessChecks,
                   .counter_checks = kNumberKnown},
    .flags_by_zone = kFlagBytes,
    .flag_checks = kNumberKnown,
    .fuse_emulation = {.command = kFuseEmulation},
    .personalisation = {.command = kPersonalise, .field = link::AddressField::of(0x00, 0x00, 0x00, 0xC2)},
};

namespace {

constexpr int kIdSlot = 0;

constexpr std::array kKnown{id_pattern("0F 0F"), id_pattern("71 55"), id_pattern("17 AA"), id_pattern("77 57")};
constexpr IdProbe kProbe{.read = &kCard102.read, .count = kIdBytes, .known = kKnown,
                         .slot = kIdSlot, .code_offset = 0, .code_size = kIdBytes};

}  // namespace

StatusCode probe_102(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::at88sc10x
