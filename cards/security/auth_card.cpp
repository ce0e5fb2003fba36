// SPDX-License-Identifier: MIT
#include "cards/security/auth_card.h"

#include "link/trace.h"

namespace yurn::cards::auth_card {

namespace {

// Carries out the calls of a cipher-authenticated card by turning their arguments into the form
// the link and secure-memory layers take. The Card passed in supplies the command rows, address
// layout and checks, so the same code serves different cards and keeps no state of its own. Calls
// on an indexed configuration byte check index and length here before the row's own checks run,
// while password calls first fold set and selector into one password number.
StatusCode check_index(ConfigByte byte, int32_t index, int32_t length) {
  const link::Target target{.known = index >= 0 && index < byte.count};
  return link::run_checks(kIndexChecks, {.zone = index, .count = length}, target);
}

// The length is not passed on because check_index has already held it to 1. With a first address
// of 0x10, index 3 becomes a one-byte transfer at 0x13.
constexpr link::Arguments at(ConfigByte byte, int32_t index) {
  return {.address = byte.first_address + index, .count = kRegisterLength};
}

}  // namespace

StatusCode read_config_byte(DeviceHandle handle, const link::CheckedTransfer& config_read, ConfigByte byte,
                            int32_t index, int32_t length, uint8_t* out) {
  // Returning here keeps a bad index from becoming an address: index 8 of 8 registers would
  // otherwise reach the byte just after them.
  const StatusCode checked = check_index(byte, index, length);
  if (checked != status::kOk) return checked;
  return link::checked_read(handle, config_read, at(byte, index), out);
}

StatusCode write_config_byte(DeviceHandle handle, const link::CheckedTransfer& config_write, ConfigByte byte,
                             int32_t index, int32_t length, const uint8_t* value) {
  const StatusCode checked = check_index(byte, index, length);
  if (checked != status::kOk) return checked;
  return link::checked_write(handle, config_write, at(byte, index), value);
}

StatusCode reset(DeviceHandle handle, const Card& card, int32_t length, uint8_t* answer) {
  return link::checked_read(handle, card.reset, {.count = length}, answer);
}

// The bytes come from the card's secrets: the trace masks them.
StatusCode authenticate(DeviceHandle handle, const Card& card, int32_t length, const uint8_t* bytes) {
  // This must stay a named local: it has to live until checked_write returns, and an unnamed
  // temporary would be destroyed at its own semicolon, before the bytes are sent.
  const link::SecretExchanges secret_exchanges;
  return link::checked_write(handle, card.authenticate, {.count = length}, bytes);
}

StatusCode read(DeviceHandle handle, const Card& card, int32_t zone, int32_t address, int32_t count, uint8_t* out) {
  return secure::read(handle, card.memory, {zone, address, count}, out);
}

StatusCode write(DeviceHandle handle, const Card& card, int32_t zone, int32_t address, int32_t count,
                 const uint8_t* data) {
  return secure::write(handle, card.memory, {zone, address, count}, data);
}

StatusCode read_config(DeviceHandle handle, const Card& card, int32_t address, int32_t count, uint8_t* out) {
  // Address and count go straight to the row, whose checks alone judge them; no index check
  // applies as it does for the access registers.
  return link::checked_read(handle, card.memory.secret_read, {.address = address, .count = count}, out);
}

StatusCode write_config(DeviceHandle handle, const Card& card, int32_t address, int32_t count, const uint8_t* data) {
  return link::checked_write(handle, card.memory.secret_write, {.address = address, .count = count}, data);
}

StatusCode present_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                        const uint8_t* code) {
  // Set 3 gives number 6 for selector 0 and 7 for any other. Set -1 gives -2 or -1, so it stays
  // negative and cannot pass for set 0.
  return secure::present_code(handle, card.memory, length, code, password_number(set, selector));
}

StatusCode write_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                      const uint8_t* code) {
  return secure::write_code(handle, card.memory, length, code, password_number(set, selector));
}

StatusCode read_code(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                     uint8_t* out) {
  return secure::read_code(handle, card.memory, length, out, password_number(set, selector));
}

StatusCode read_code_counter(DeviceHandle handle, const Card& card, int32_t set, int32_t selector, int32_t length,
                             uint8_t* out) {
  // The counter shares its password's number but has its own checks, so on the AT88SC1608 the
  // length must be 1 here, not 3.
  return secure::read_code_counter_bytes(handle, card.memory, length, out, password_number(set, selector));
}

StatusCode read_access_register(DeviceHandle handle, const Card& card, int32_t zone, int32_t length, uint8_t* out) {
  // The zone serves as the register's index, so its valid range comes from access_registers.count
  // and not from the memory's zone map.
  return read_config_byte(handle, card.memory.secret_read, card.access_registers, zone, length, out);
}

StatusCode write_access_register(DeviceHandle handle, const Card& card, int32_t zone, int32_t length,
                                 const uint8_t* value) {
  return write_config_byte(handle, card.memory.secret_write, card.access_registers, zone, length, value);
}

}  // namespace yurn::cards::auth_card
