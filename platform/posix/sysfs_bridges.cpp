#include "platform/posix/sysfs_bridges.h"

namespace yurn::platform::posix {

std::vector<std::string> find_usb_serial_devices(const std::string&, uint16_t, uint16_t) { return {}; }

}  // namespace yurn::platform::posix
