// SPDX-License-Identifier: MIT
#include <array>

#include "cards/memory/id_probe.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc_commands.h"

namespace yurn::cards::at88sc10x {

namespace {

using namespace at88sc;

// Describes one card as constant tables and adds a probe for it. The secure-memory engine takes
// commands, memory bounds and the places of code, key and counters from the card table, and the
// probe borrows that table's read row.
constexpr uint8_t kCardType = 0x71;
constexpr int32_t kMemorySize = 172;

constexpr int32_t kCodeLength = 2;
constexpr int32_t kKeyLength = 4;

constexpr std::array kCode{secure::Secret{
    .area = {.address = 10, .length = kCodeLength},
    .counter = {.area = {.address = 12, .length = 1}},
}};
// The key fills bytes 150 to 153 and its counter 154 to 169. No mask is given, so all 128 counter
// bits count.
constexpr std::array kEraseKey{secure::Secret{
    .area = {.address = 150, .length = kKeyLength},
    .counter = {.area = {.address = 154, .length = 16}},
}};

constexpr std::array kFlagByte{secure::Area{.address = 22, .length = 1}};

constexpr link::ZoneMap kMemory = link::flat_memory(kMemorySize);
// Code and key lie in the memory that every row reaches.
constexpr auto kSecretBytes = secure::secret_bytes(kMemory, kCode, kEraseKey);

// The highest address is 171, so one address byte is enough. The secret runs attached to each row
// are 10 to 11 and 150 to 153.
constexpr link::CheckedTransfer row(uint8_t command) {
  return {.transfer = {.command = command, .card_type = kCardType, .form = link::kAddressInByte8},
          .zones = kMemory,
          .secret_bytes = kSecretBytes};
}

}  // namespace

// No `secret_read` row is set, so code, key and counters are read through `read`.
constexpr secure::SecureCard kCard101{
    .card_type = kCardType,
    .read = row(kRead),
    .write = row(kWrite),
    .erase = row(kErase),
    .secret_write = row(kWriteErased),
    .erase_before_secret_write = true,
    .codes = {.present_command = kPresentCode, .by_number = kCode, .present_checks = kLengthIs<kCodeLength>,
              .access_checks = kLengthIs<kCodeLength>},
    .erase_keys = {.present_command = kPresentEraseKey, .by_number = kEraseKey,
                   .present_checks = kLengthIs<kKeyLength>, .access_checks = kLengthIs<kKeyLength>},
    .flags_by_zone = kFlagByte,
    .fuse_emulation = {.command = kFuseEmulation},
    .personalisation = {.command = kPersonalise},
};

namespace {

// The 102 card's probe lists this pair too, so the bytes alone do not tell the two cards apart.
constexpr std::array kKnown{id_pattern("0F 0F")};
constexpr IdProbe kProbe{.read = &kCard101.read, .count = kIdBytes, .known = kKnown};

}  // namespace

StatusCode probe_101(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::at88sc10x
