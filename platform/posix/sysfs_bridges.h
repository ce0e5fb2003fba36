// SPDX-License-Identifier: MIT
// USB-to-serial bridges found in sysfs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yurn::platform::posix {

// The /dev/ttyUSBn and /dev/ttyACMn devices under a sysfs root ("/sys")
// whose USB device has this vendor and product, ttyUSB before ttyACM and
// by number within each (ttyUSB2 before ttyUSB10); at most 300.
std::vector<std::string> find_usb_serial_devices(const std::string& sysfs_root, uint16_t vendor,
                                                 uint16_t product);

}  // namespace yurn::platform::posix
