// Port discovery: the serial devices of USB-to-serial bridges that exist
// and can be opened now, in the order found.
#pragma once

#include <string>
#include <vector>

namespace yurn::link {

// Device names ready for serial_open_name ("COM7", "\\.\COM25",
// "/dev/ttyUSB0"), never a number that could be taken for a parallel port.
std::vector<std::string> discover_port_names();

}  // namespace yurn::link
