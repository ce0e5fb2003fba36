// SPDX-License-Identifier: MIT
#include "cards/security/at88sc153.h"

#include <array>

#include "cards/memory/id_probe.h"
#include "cards/secure_memory.h"
#include "cards/security/auth_card.h"
#include "link/exchange.h"

namespace yurn::cards::at88sc153 {

namespace {

using link::Check;
using link::Rule;

// Describes a card with three user zones and a separate configuration area as constant tables, and
// adds the calls for its registers and fuses. User data and configuration use the same read and
// write commands; the address form and zone map tell them apart. Passwords and their counters lie
// in the configuration area, so the engine gets separate rows for them. Blowing a fuse is a
// request followed by a read of the fuse byte, which decides the result.
constexpr uint8_t kCardType = 0x75;
constexpr uint8_t kReadFusesCommand = 0x74;
constexpr uint8_t kBlowFuseCommand = 0x71;

constexpr int32_t kZones = 3;
constexpr int32_t kAreaSize = 64;
constexpr uint8_t kConfigArea = 3;

constexpr link::AddressForm kZoneForm{.zone_in_byte6 = true};
// Byte 6 selects the area: user requests put their zone there, 0 to 2, and configuration requests
// the fixed value 3.
constexpr link::AddressForm kConfigForm{.byte6 = kConfigArea};

constexpr link::ZoneLimits kArea{.starts = {0, kAreaSize - 1}, .end = kAreaSize};
constexpr link::ZoneMap kUserZones{{kArea, kArea, kArea}, kZones};
constexpr link::ZoneMap kConfigAreaMap{{kArea}, 1};

// A count over 64 is a bad length, but a run past the zone's end is a bad address: 10 bytes from
// address 60 fail because only 4 remain. The bound also catches addresses from 64 up. It would let
// a negative address through, since 64 - (-4) leaves room for 68 bytes, so the sign is checked
// before it.
constexpr std::array kZoneChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kCountUpTo, status::kBadLength, kAreaSize},
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kAddressNotNegative, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadAddress},
};
// No zone check here, as the map holds a single area.
constexpr std::array kConfigChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kCountUpTo, status::kBadLength, kAreaSize},
    Check{Rule::kAddressNotNegative, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadAddress},
};

constexpr int32_t kPasswordSets = 2;
constexpr int32_t kFirstCounter = 0x30;
constexpr int32_t kSetStride = 8;
constexpr int32_t kReadPasswordOffset = 4;
constexpr uint8_t kPresentMode = 0xB3;
constexpr uint8_t kReadPasswordMode = 0x08;
constexpr uint8_t kSecondSetMode = 0x04;

// Each set takes 8 bytes from 0x30, with the read password's half 4 bytes in. The read password of
// set 1 gets counter address 0x30 + 8 + 4 = 0x3C and mode 0xB3 + 0x08 + 0x04 = 0xBF; the write
// password of set 0 gets 0x30 and 0xB3.
constexpr secure::Secret password_of(int32_t set, bool read_password) {
  const int32_t counter = kFirstCounter + kSetStride * set + (read_password ? kReadPasswordOffset : 0);
  const auto mode = static_cast<uint8_t>(kPresentMode + (read_password ? kReadPasswordMode : 0) +
                                         (set != 0 ? kSecondSetMode : 0));
  return auth_card::password(counter, mode);
}

constexpr auto kPasswords = auth_card::password_sets<kPasswordSets>(password_of);
// The passwords lie in the configuration area.
constexpr auto kPasswordBytes = secure::secret_bytes(kConfigAreaMap, kPasswords);

constexpr link::CheckedTransfer row(uint8_t command, link::AddressForm form, const link::ZoneMap& zones,
                                    std::span<const Check> checks, std::span<const link::Span> secret_bytes = {}) {
  return {.transfer = {.command = command, .card_type = kCardType, .form = form, .piece_bytes = link::kOneRequest},
          .zones = zones,
          .checks = checks,
          .secret_bytes = secret_bytes};
}

constexpr link::CheckedTransfer kConfigRead =
    row(auth_card::kReadCommand, kConfigForm, kConfigAreaMap, kConfigChecks, kPasswordBytes);
constexpr link::CheckedTransfer kConfigWrite =
    row(auth_card::kWriteCommand, kConfigForm, kConfigAreaMap, kConfigChecks, kPasswordBytes);

constexpr auth_card::ConfigByte kAccessRegisters{.first_address = 12, .count = kZones};
constexpr auth_card::ConfigByte kDeviceConfig{.first_address = 24};
constexpr auth_card::ConfigByte kAuthenticationCounter{.first_address = 32};

constexpr link::CheckedTransfer kReset =
    auth_card::fixed_length_row(auth_card::kResetCommand, kCardType, auth_card::kAnswerLengthCheck);
constexpr link::CheckedTransfer kAuthenticate =
    auth_card::fixed_length_row(auth_card::kAuthenticateCommand, kCardType, auth_card::kAuthenticationLengthCheck);
constexpr link::CheckedTransfer kReadFuses =
    auth_card::fixed_length_row(kReadFusesCommand, kCardType, auth_card::kOneByteLengthCheck);

// The erase row keeps command 0, as the card has no erase, so erase_before_secret_write must stay
// false.
constexpr secure::SecureCard kMemory{
    .card_type = kCardType,
    .read = row(auth_card::kReadCommand, kZoneForm, kUserZones, kZoneChecks),
    .write = row(auth_card::kWriteCommand, kZoneForm, kUserZones, kZoneChecks),
    .secret_read = kConfigRead,
    .secret_write = kConfigWrite,
    .codes = {.present_command = auth_card::kPresentCommand, .by_number = kPasswords,
              .present_checks = auth_card::kPresentChecks, .access_checks = auth_card::kPasswordChecks,
              .counter_checks = auth_card::kIndexChecks},
};

// The fuse byte after each fuse of the blowing order 1, 2, 4.
struct FuseStep {
  uint8_t fuse;
  uint8_t fuse_byte_after;
};
constexpr std::array kBlowingOrder{FuseStep{1, 6}, FuseStep{2, 4}, FuseStep{4, 0}};
constexpr uint8_t kPersonalisationFuse = 4;

// The byte must match exactly: fuse 2 passes only on 4, so both 6 and 0 fail. A fuse number
// outside the table matches nothing.
bool shows_blown(uint8_t fuse, uint8_t fuse_byte) {
  for (const FuseStep& step : kBlowingOrder) {
    if (step.fuse == fuse) return step.fuse_byte_after == fuse_byte;
  }
  return false;
}

constexpr std::array kAnswer{id_pattern("2C AA 55 A1")};
constexpr IdProbe kProbe = auth_card::answer_probe(kReset, kAnswer);

}  // namespace

constexpr auth_card::Card kCard{kMemory, kReset, kAuthenticate, kAccessRegisters};

StatusCode read_device_config(DeviceHandle handle, int32_t length, uint8_t* out) {
  return auth_card::read_config_byte(handle, kConfigRead, kDeviceConfig, 0, length, out);
}

StatusCode write_device_config(DeviceHandle handle, int32_t length, const uint8_t* value) {
  return auth_card::write_config_byte(handle, kConfigWrite, kDeviceConfig, 0, length, value);
}

StatusCode read_authentication_counter(DeviceHandle handle, int32_t length, uint8_t* out) {
  return auth_card::read_config_byte(handle, kConfigRead, kAuthenticationCounter, 0, length, out);
}

StatusCode read_fuses(DeviceHandle handle, int32_t length, uint8_t* out) {
  return link::checked_read(handle, kReadFuses, {.count = length}, out);
}

StatusCode blow_fuse(DeviceHandle handle, uint8_t fuse) {
  const std::array<uint8_t, 1> payload{fuse};
  const link::RequestFrame blow =
      link::RequestFrame::make(kBlowFuseCommand, kCardType, link::AddressField::none(), payload);
  // Once this exchange succeeds, an error from the read-back leaves it open whether the fuse has
  // blown.
  const StatusCode blown = link::exchange(handle, blow);
  if (blown != status::kOk) return blown;
  uint8_t fuse_byte = 0;
  const StatusCode read = read_fuses(handle, auth_card::kRegisterLength, &fuse_byte);
  if (read != status::kOk) return read;
  return shows_blown(fuse, fuse_byte) ? status::kOk : status::kWriteFailed;
}

// Succeeds only if the fuse byte then reads 0, which takes fuses 1 and 2 blown beforehand; the
// request for fuse 4 goes out without checking that first.
StatusCode personalise(DeviceHandle handle) { return blow_fuse(handle, kPersonalisationFuse); }

StatusCode probe(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::at88sc153
