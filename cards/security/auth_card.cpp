// SPDX-License-Identifier: MIT
#include "cards/security/auth_card.h"

namespace yurn::cards::auth_card {

namespace {

StatusCode check_index(ConfigByte byte, int32_t index, int32_t length) {
  const link::Target target{.known = index >= 0 && index < byte.count};
  return link::run_checks(kIndexChecks, {.zone = index, .count = length}, target);
}

constexpr link::Arguments at(ConfigByte byte, int32_t index) {
  return {.address = byte.first_address + index, .count = kRegisterLength};
}

}  // namespace

StatusCode read_config_byte(DeviceHandle handle, const link::CheckedTransfer& config_read, ConfigByte byte,
                            int32_t index, int32_t length, uint8_t* out) {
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

}  // namespace yurn::cards::auth_card
