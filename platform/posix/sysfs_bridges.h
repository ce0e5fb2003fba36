// USB-to-serial bridges found in sysfs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yurn::platform::posix {

// The /dev/tty* devices of USB-serial bridges with this identity under a
// sysfs root ("/sys"), in a stable order.
std::vector<std::string> find_usb_serial_devices(const std::string& sysfs_root, uint16_t vendor,
                                                 uint16_t product);

}  // namespace yurn::platform::posix
