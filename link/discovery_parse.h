// SPDX-License-Identifier: MIT
// Port numbers in the texts that USB-to-serial bridge drivers leave in the
// registry, and the device names they are opened by.
#pragma once

#include <string>
#include <string_view>

namespace yurn::link {

inline constexpr int kLowestComPort = 1;
inline constexpr int kHighestComPort = 256;

// Where the number stands in a value's text.
enum class PortMarker {
  kFriendlyName,  // "USB Serial Port (COM7)": between "(COM" and the next ")"
  kPortName,      // "COM3": after "COM", to the end
};

struct ParsedPort {
  bool has_marker = false;  // the text carries "(COM" or "COM" at all
  int number = 0;           // 1..256, or 0 when no usable number follows it
};

ParsedPort parse_port_text(std::string_view text, PortMarker marker);

// "COM7" below 10, "\\.\COM12" from 10 up: the device-namespace form
// reaches every port number.
std::string com_device_name(int number);

}  // namespace yurn::link
