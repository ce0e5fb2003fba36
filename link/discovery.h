// SPDX-License-Identifier: MIT
// Port discovery: the serial devices of USB-to-serial bridges that exist
// and can be opened now, in the order found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yurn::link {

// The bridge looked for: its USB identity (sysfs) and its registry keys.
inline constexpr uint16_t kBridgeVendor = 0x058F;
inline constexpr uint16_t kBridgeProduct = 0x9720;

// 1 for the 9x family, 2 for the NT family, 0 for anything else (Linux too).
int platform_family();

// Registry bridges whose port opens now, as 0-based port numbers (COM n is
// n - 1) in registry order. -1 on a platform without a registry layout,
// 0 when nothing was found or the scan failed.
int16_t discover_ports(std::vector<int>& ports);

// Device names ready for serial_open_name ("COM7", "\\.\COM25",
// "/dev/ttyUSB0"), never a number that could be taken for a parallel port.
// Windows: the registry bridges of discover_ports. Elsewhere: the bridges
// the platform finds by USB identity (sysfs), those that open now.
std::vector<std::string> discover_port_names();

}  // namespace yurn::link
