// SPDX-License-Identifier: MIT
// What the two cipher-authenticated cards share: the reset that returns the
// answer to reset (and identifies the card by it), the request that hands
// over the 16 authentication bytes, password sets numbered by set and
// selector, and configuration bytes chosen by an index.
//
// The cards take the authentication bytes as they come: the library never
// computes them (the application runs the cipher).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/memory/id_probe.h"
#include "cards/secure_memory.h"
#include "link/checked_transfer.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::auth_card {

inline constexpr uint8_t kReadCommand = 0x61;
inline constexpr uint8_t kWriteCommand = 0x60;
inline constexpr uint8_t kResetCommand = 0x63;
inline constexpr uint8_t kPresentCommand = 0x64;
inline constexpr uint8_t kAuthenticateCommand = 0x6D;

inline constexpr int32_t kAnswerLength = 4;
inline constexpr int32_t kAuthenticationLength = 16;
inline constexpr int32_t kPasswordLength = 3;
inline constexpr int32_t kRegisterLength = 1;

// A memory the calls do not bound themselves (the rows' checks do).
inline constexpr link::ZoneMap kUnbounded{{link::ZoneLimits{}}, 1};

// Checks of a call whose only argument is a length with one valid value.
inline constexpr std::array kAnswerLengthCheck{
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kAnswerLength}};
inline constexpr std::array kAuthenticationLengthCheck{
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kAuthenticationLength}};
inline constexpr std::array kOneByteLengthCheck{
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kRegisterLength}};

// A request at address field 0 whose only argument is its length: a read
// that asks for that many bytes, or a write of them.
constexpr link::CheckedTransfer fixed_length_row(uint8_t command, uint8_t card_type,
                                                 std::span<const link::Check> length_check) {
  return {.transfer = {.command = command, .card_type = card_type, .piece_bytes = link::kOneRequest},
          .zones = kUnbounded,
          .checks = length_check};
}

// The password checks: presenting checks the length first, the other calls
// the set number first.
inline constexpr std::array kPresentChecks{
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kPasswordLength},
    link::Check{link::Rule::kZoneKnown, status::kBadAddress}};
inline constexpr std::array kPasswordChecks{
    link::Check{link::Rule::kZoneKnown, status::kBadAddress},
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kPasswordLength}};
// Counters, and configuration bytes chosen by an index.
inline constexpr std::array kIndexChecks{
    link::Check{link::Rule::kZoneKnown, status::kBadAddress},
    link::Check{link::Rule::kLengthEquals, status::kBadLength, kRegisterLength}};

// Password set n holds a write password (selector 0) and a read password
// (any other selector: only the two exist, so a selector is a flag).
constexpr int32_t password_number(int32_t set, int32_t selector) { return 2 * set + (selector != 0 ? 1 : 0); }
constexpr bool is_read_password(int32_t number) { return number % 2 == 1; }
constexpr int32_t set_of(int32_t number) { return number / 2; }

// A password of kPasswordLength bytes just after its attempt counter in the
// configuration area; the presenting request names it by the counter's
// address and a mode byte of the card's.
constexpr secure::Secret password(int32_t counter_address, uint8_t mode) {
  return {.area = {.address = counter_address + 1, .length = kPasswordLength},
          .present_lead = {{static_cast<uint8_t>(counter_address), mode}, 2},
          .counter = {.area = {.address = counter_address, .length = 1}}};
}

// The sets of a card, by password_number; password_of(set, is_read) gives each.
template <size_t kSets, class PasswordOf>
constexpr std::array<secure::Secret, 2 * kSets> password_sets(PasswordOf password_of) {
  std::array<secure::Secret, 2 * kSets> sets{};
  for (int32_t number = 0; number < static_cast<int32_t>(sets.size()); ++number) {
    sets[static_cast<size_t>(number)] = password_of(set_of(number), is_read_password(number));
  }
  return sets;
}

// Configuration bytes at first_address + index for index 0..count-1 (one
// byte: count 1). The index is checked first, then the length.
struct ConfigByte {
  int32_t first_address = 0;
  int32_t count = 1;
};

StatusCode read_config_byte(DeviceHandle handle, const link::CheckedTransfer& config_read, ConfigByte byte,
                            int32_t index, int32_t length, uint8_t* out);
StatusCode write_config_byte(DeviceHandle handle, const link::CheckedTransfer& config_write, ConfigByte byte,
                             int32_t index, int32_t length, const uint8_t* value);

// A cipher-authenticated card as one table, which the calls below run on.
// Its passwords lie in the configuration area, so the memory's secret rows
// are its configuration access rows.
struct Card {
  secure::SecureCard memory;
  link::CheckedTransfer reset;
  link::CheckedTransfer authenticate;
  ConfigByte access_registers;
};

StatusCode reset(DeviceHandle handle, const Card& card, int32_t length, uint8_t* answer);
// The 16 bytes the application computed with the cipher, sent as they are.
StatusCode authenticate(DeviceHandle handle, const Card& card, int32_t length, const uint8_t* bytes);
StatusCode read(DeviceHandle handle, const Card& card, int32_t zone, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, const Card& card, int32_t zone, int32_t address, int32_t count,
                 const uint8_t* data);
StatusCode read_config(DeviceHandle handle, const Card& card, int32_t address, int32_t count, uint8_t* out);
StatusCode write_config(DeviceHandle handle, const Card& card, int32_t address, int32_t count, const uint8_t* data);
// Passwords by set and selector (0: the write password, any other value:
// the read password).
StatusCode present_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                        const uint8_t* code);
StatusCode write_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                      const uint8_t* code);
StatusCode read_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                     uint8_t* out);
// The attempt counter byte as the card keeps it.
StatusCode read_code_counter(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                             uint8_t* out);
StatusCode read_access_register(DeviceHandle handle, const Card& card, int32_t zone, int32_t length, uint8_t* out);
StatusCode write_access_register(DeviceHandle handle, const Card& card, int32_t zone, int32_t length,
                                 const uint8_t* value);

// The probe by the answer to reset; a failed reset means another card.
constexpr IdProbe answer_probe(const link::CheckedTransfer& reset, std::span<const IdPattern> answers) {
  return {.read = &reset, .count = kAnswerLength, .known = answers, .read_failure_is_other_card = true};
}

}  // namespace yurn::cards::auth_card
