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

// The suffix that asks for whole-request sends (ic_send_mode).
inline constexpr std::string_view kBurstSuffix = ":burst";

struct DeviceName {
  std::string path;
  int32_t speed = kDefaultSpeed;
  bool burst = false;
};

// "/dev/ttyUSB0", "/dev/ttyUSB0:115200", each optionally followed by
// ":burst"; nullopt for an empty path or a speed that is not a positive
// decimal number.
std::optional<DeviceName> parse_device_name(std::string_view name);

// Opens the named device with the session settings, sending whole requests
// when it asks for them: the handle, or the failure (a port that refuses
// the switch is closed again).
int32_t open_device_name(const DeviceName& device);

// The serial channel ids 0x0103F8, 0x0102F8, 0x0103E8, 0x0102E8 are the
// library's ports 0 to 3; nullopt for any other.
std::optional<int16_t> port_of_channel(uint32_t channel);

}  // namespace yurn::pcsc
