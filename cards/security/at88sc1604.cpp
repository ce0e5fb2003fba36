// SPDX-License-Identifier: MIT
#include "cards/security/at88sc1604.h"

#include <array>
#include <cstddef>

#include "cards/memory/id_probe.h"
#include "cards/security/at88sc_commands.h"

namespace yurn::cards::at88sc1604 {

namespace {

using namespace at88sc;
using link::Check;
using link::Rule;

constexpr uint8_t kCardType = 0x73;
constexpr size_t kZones = 5;
constexpr size_t kCodes = 5;  // numbers 0..4
constexpr size_t kKeys = 5;   // numbers 1..4; none is numbered 0
constexpr int32_t kSecretBytes = 2;

// One zone's column of a zone map: the last start address, and the end a
// count may reach (count <= end - address).
struct Column {
  int32_t last_start = 0;
  int32_t end = 0;
};

// A zone as the three columns see it: reads, ordinary writes, and erases
// with the code write that follows them.
struct ZoneRow {
  int32_t base = 0;
  Column read{};
  Column write{};
  Column erase{};
};

using ZoneTable = std::array<ZoneRow, kZones>;

// Where a code or key lies; its counter byte, where it has one, follows it.
struct Place {
  int32_t zone = -1;  // -1: the number names nothing
  int32_t address = 0;
  bool counted = true;
};

struct Variant {
  uint8_t marker = 0;
  // Byte 5 of a code presentation, which one variant does not mark.
  uint8_t code_marker = 0;
  link::ReplyWait write_wait = link::ReplyWait::kOrdinary;  // 0x60 and 0x76
  ZoneTable zones{};
  std::array<Place, kCodes> codes{};
  std::array<Place, kKeys> keys{};
  link::AddressField personalise_at{};
};

constexpr link::ZoneMap column(const ZoneTable& rows, Column ZoneRow::*which) {
  link::ZoneMap map{.count = kZones};
  for (size_t zone = 0; zone < kZones; ++zone) {
    const Column limits = rows[zone].*which;
    map.zones[zone] = {rows[zone].base, {0, limits.last_start}, {}, limits.end};
  }
  return map;
}

// Count first; an unknown zone counts as a bad count.
constexpr std::array kMemoryChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadLength},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};

constexpr std::array kSecretChecks{
    Check{Rule::kLengthEquals, status::kBadLength, kSecretBytes},
    Check{Rule::kZoneKnown, status::kBadAddress},
};

constexpr link::CheckedTransfer row(const Variant& variant, std::span<const link::Span> secret_bytes, uint8_t command,
                                    Column ZoneRow::*which, link::ReplyWait wait = link::ReplyWait::kOrdinary) {
  return {{.command = command, .card_type = kCardType,
           .form = {.byte5 = variant.marker, .zone_in_byte6 = true}, .wait = wait},
          column(variant.zones, which), kMemoryChecks, secret_bytes};
}

// Presented with byte 6 the given number and the absolute address in 7 and 8.
constexpr secure::Secret secret(const Variant& variant, uint8_t marker, int32_t byte6, Place place) {
  if (place.zone < 0) return {};
  const int32_t absolute = variant.zones[static_cast<size_t>(place.zone)].base + place.address;
  return {
      .area = {place.zone, place.address, kSecretBytes},
      .present_at = link::AddressField::of(marker, static_cast<uint8_t>(byte6), static_cast<uint8_t>(absolute >> 8),
                                           static_cast<uint8_t>(absolute & 0xFF)),
      .counter = place.counted ? secure::BitCounter{{place.zone, place.address + kSecretBytes, 1}}
                               : secure::BitCounter{},
  };
}

struct Secrets {
  std::array<secure::Secret, kCodes> codes{};
  std::array<secure::Secret, kKeys> keys{};
  // Where they lie: the memory rows reach them all.
  std::array<link::Span, kCodes + kKeys> bytes{};
};

// A code is presented under its number, a key under the zone that holds it
// (its number - 1).
constexpr Secrets secrets(const Variant& variant) {
  Secrets out;
  for (size_t n = 0; n < kCodes; ++n) {
    out.codes[n] = secret(variant, variant.code_marker, static_cast<int32_t>(n), variant.codes[n]);
  }
  for (size_t n = 1; n < kKeys; ++n) {
    out.keys[n] = secret(variant, variant.marker, static_cast<int32_t>(n) - 1, variant.keys[n]);
  }
  out.bytes = secure::secret_bytes(column(variant.zones, &ZoneRow::read), out.codes, out.keys);
  return out;
}

constexpr std::array kFlagBytes{secure::Area{},
                                secure::Area{.zone = 1, .length = 1},
                                secure::Area{.zone = 2, .length = 1},
                                secure::Area{.zone = 3, .length = 1},
                                secure::Area{.zone = 4, .length = 1}};

constexpr secure::SecretList list(uint8_t command, std::span<const secure::Secret> by_number) {
  return {.present_command = command, .by_number = by_number, .present_checks = kSecretChecks,
          .access_checks = kSecretChecks, .counter_checks = kNumberKnown};
}

// The code write takes the erase column, with the ordinary wait on every variant.
constexpr secure::SecureCard card(const Variant& variant, const Secrets& tables) {
  return {
      .card_type = kCardType,
      .read = row(variant, tables.bytes, kRead, &ZoneRow::read),
      .write = row(variant, tables.bytes, kWrite, &ZoneRow::write, variant.write_wait),
      .erase = row(variant, tables.bytes, kErase, &ZoneRow::erase, variant.write_wait),
      .secret_write = row(variant, tables.bytes, kWriteErased, &ZoneRow::erase),
      .erase_before_secret_write = true,
      .codes = list(kPresentCode, tables.codes),
      .erase_keys = list(kPresentEraseKey, tables.keys),
      .flags_by_zone = kFlagBytes,
      .flag_checks = kNumberKnown,
      .fuse_emulation = {.command = kFuseEmulation, .field = link::AddressField::of(variant.marker, 0, 0, 0)},
      .personalisation = {.command = kPersonalise, .field = variant.personalise_at},
  };
}

constexpr uint8_t kMarker1604 = 0x00;
constexpr uint8_t kMarkerB = 0x0B;

constexpr Variant k1604{
    .marker = kMarker1604,
    .code_marker = kMarker1604,
    .zones = {{
        {0, {26, 2007}, {20, 21}, {26, 27}},
        {27, {1199, 1980}, {1194, 1195}, {1199, 1200}},
        {1227, {260, 780}, {255, 256}, {260, 261}},
        {1488, {260, 519}, {255, 256}, {260, 261}},
        {1749, {257, 258}, {257, 258}, {257, 258}},
    }},
    .codes = {{{0, 10}, {0, 21}, {1, 1195, false}, {2, 256, false}, {3, 256, false}}},
    .keys = {{{}, {0, 24}, {1, 1197}, {2, 258}, {3, 258}}},
    .personalise_at = link::AddressField::of(0x00, 0x00, 0x07, 0xF4),
};

constexpr Variant k1604B{
    .marker = kMarkerB,
    .code_marker = kMarkerB,
    .write_wait = link::ReplyWait::kLong,
    .zones = {{
        {0, {26, 2042}, {20, 21}, {26, 27}},
        {27, {517, 2015}, {511, 512}, {517, 518}},
        {545, {517, 1497}, {511, 512}, {517, 518}},
        {1063, {517, 979}, {511, 512}, {517, 518}},
        {1581, {460, 461}, {460, 461}, {460, 461}},
    }},
    .codes = {{{0, 10}, {0, 21}, {1, 512}, {2, 512}, {3, 512}}},
    .keys = {{{}, {0, 24}, {1, 515}, {2, 515}, {3, 515}}},
    .personalise_at = link::AddressField::of(0x0B, 0x00, 0x07, 0xFC),
};

// Zone 4 reads can start only at 0..432: 433..461 pass the address check
// and fail the bound.
constexpr Variant k1604C{
    .marker = kMarkerB,
    .code_marker = kMarker1604,
    .write_wait = link::ReplyWait::kLong,
    .zones = {{
        {0, {26, 2011}, {20, 21}, {26, 27}},
        {27, {516, 1984}, {511, 512}, {516, 517}},
        {544, {516, 1467}, {511, 512}, {516, 517}},
        {1061, {516, 950}, {511, 512}, {516, 517}},
        {1578, {461, 433}, {459, 460}, {461, 462}},
    }},
    .codes = {{{0, 10}, {0, 21}, {1, 512, false}, {2, 512, false}, {3, 512, false}}},
    .keys = {{{}, {0, 24}, {1, 514}, {2, 514}, {3, 514}}},
    .personalise_at = link::AddressField::of(0x0B, 0x00, 0x07, 0xFC),
};

constexpr Secrets k1604Secrets = secrets(k1604);
constexpr Secrets k1604BSecrets = secrets(k1604B);
constexpr Secrets k1604CSecrets = secrets(k1604C);

}  // namespace

constexpr secure::SecureCard kCard1604 = card(k1604, k1604Secrets);
constexpr secure::SecureCard kCard1604B = card(k1604B, k1604BSecrets);
constexpr secure::SecureCard kCard1604C = card(k1604C, k1604CSecrets);

namespace {

// Byte 0 and byte 1 are checked each on its own, so any mixture of the
// pairs' bytes passes as well as the pairs.
template <size_t N>
consteval std::array<IdPattern, N * N> each_byte_of(const std::array<IdPattern, N>& pairs) {
  std::array<IdPattern, N * N> mixtures{};
  for (size_t first = 0; first < N; ++first) {
    for (size_t second = 0; second < N; ++second) {
      mixtures[first * N + second] = pairs[first];
      mixtures[first * N + second].value[1] = pairs[second].value[1];
    }
  }
  return mixtures;
}

constexpr auto k1604Known = each_byte_of(std::array{id_pattern("31 3A"), id_pattern("69 35"), id_pattern("16 04")});
constexpr std::array kBKnown{id_pattern("72 55")};

constexpr IdProbe probe_of(const secure::SecureCard& card, std::span<const IdPattern> known, int slot) {
  return {.read = &card.read, .count = kIdBytes, .known = known, .slot = slot, .code_offset = 0,
          .code_size = slot == kNoIdSlot ? 0 : static_cast<size_t>(kIdBytes)};
}

constexpr IdProbe kProbe1604 = probe_of(kCard1604, k1604Known, 1);
constexpr IdProbe kProbe1604B = probe_of(kCard1604B, kBKnown, 2);
constexpr IdProbe kProbe1604C = probe_of(kCard1604C, kBKnown, kNoIdSlot);

}  // namespace

StatusCode probe_1604(DeviceHandle handle) { return run_id_probe(handle, kProbe1604); }
StatusCode probe_1604b(DeviceHandle handle) { return run_id_probe(handle, kProbe1604B); }
StatusCode probe_1604c(DeviceHandle handle) { return run_id_probe(handle, kProbe1604C); }

}  // namespace yurn::cards::at88sc1604
