// SPDX-License-Identifier: MIT
// How pcscd names the reader's port: a DEVICENAME of reader.conf, or an
// old-style channel id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yurn::pcsc {

inline constexpr int32_t kDefaultSpeed = 115200;

struct DeviceName {
  std::string path;
  int32_t speed = kDefaultSpeed;
};

// "/dev/ttyUSB0" or "/dev/ttyUSB0:115200"; nullopt for an empty path or a
// speed that is not a positive decimal number.
std::optional<DeviceName> parse_device_name(std::string_view name);

// The serial channel ids 0x0103F8, 0x0102F8, 0x0103E8, 0x0102E8 are the
// library's ports 0 to 3; nullopt for any other.
std::optional<int16_t> port_of_channel(uint32_t channel);

}  // namespace yurn::pcsc
