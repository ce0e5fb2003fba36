// SPDX-License-Identifier: MIT
#include "cards/memory/sle4404.h"

#include <array>

#include "cards/memory/id_probe.h"

namespace yurn::cards::sle4404 {

namespace {

// Describes the card as constant data: one table ties commands, address bounds, secrets and
// counters together, and the secure-memory engine turns it into exchanges. Every command goes out
// under one card type. The probe borrows the table's read row, so identification and ordinary
// reads use the same command and bounds.
constexpr uint8_t kCardType = 0x7A;
constexpr int32_t kMemorySize = 52;
// Erases may not start inside the flag byte and the bytes up to the key.
constexpr link::Span kNoEraseStarts{14, 39};

constexpr link::Transfer transfer(uint8_t command) {
  return {.command = command, .card_type = kCardType, .form = link::kAddressInByte8};
}

constexpr int32_t kCodeLength = 2;
constexpr int32_t kKeyLength = 4;

constexpr std::array kCodeLengthCheck{link::Check{link::Rule::kLengthEquals, status::kBadLength, kCodeLength}};
constexpr std::array kKeyLengthCheck{link::Check{link::Rule::kLengthEquals, status::kBadLength, kKeyLength}};

// The mask keeps the upper four bits of byte 10 when attempts are counted: 0x3F gives 2, and the
// low bits never add to the total.
constexpr std::array kUserCode{secure::Secret{
    .area = {.address = 8, .length = kCodeLength},
    .counter = {.area = {.address = 10, .length = 1}, .mask = 0xF0},
}};
// The counter fills bytes 44..51 and so ends exactly at the end of memory.
constexpr std::array kEraseKey{secure::Secret{
    .area = {.address = 40, .length = kKeyLength},
    .counter = {.area = {.address = 44, .length = 8}},
}};

constexpr std::array kFlagByte{secure::Area{.address = 14, .length = 1}};

// Code and key lie in the memory that reads and writes reach.
constexpr link::ZoneMap kMemory = link::flat_memory(kMemorySize);
constexpr auto kSecretBytes = secure::secret_bytes(kMemory, kUserCode, kEraseKey);

constexpr link::CheckedTransfer kWrite{.transfer = transfer(0x60), .zones = kMemory, .secret_bytes = kSecretBytes};

}  // namespace

constexpr secure::SecureCard kCard{
    .card_type = kCardType,
    .read = {.transfer = transfer(0x61), .zones = kMemory, .secret_bytes = kSecretBytes},
    .write = kWrite,
    .erase = {transfer(0x76), link::flat_memory(kMemorySize - 1, kMemorySize, kNoEraseStarts)},
    .secret_write = kWrite,
    .erase_before_secret_write = true,
    .codes = {.present_command = 0x64, .by_number = kUserCode, .present_checks = kCodeLengthCheck,
              .access_checks = kCodeLengthCheck},
    .erase_keys = {.present_command = 0x68, .by_number = kEraseKey, .present_checks = kKeyLengthCheck,
                   .access_checks = kKeyLengthCheck},
    .flags_by_zone = kFlagByte,
    .fuse_emulation = {.command = 0x80},
    .personalisation = {.command = 0x71},
};

namespace {

constexpr int kIdSlot = 3;

constexpr std::array kKnown{id_pattern("B7 A0"), id_pattern("81 24")};
constexpr IdProbe kProbe{.read = &kCard.read, .address = 0, .count = 3, .known = kKnown,
                         .slot = kIdSlot, .code_offset = 0, .code_size = 2};

}  // namespace

StatusCode probe(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::sle4404
