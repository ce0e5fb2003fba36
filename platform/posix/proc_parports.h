// SPDX-License-Identifier: MIT
// Parallel ports as the kernel's parport driver lists them under /proc.
#pragma once

#include <cstdint>
#include <string>

namespace yurn::platform::posix {

// The ppdev device ("/dev/parport0") of the port whose registers start at
// this I/O base address, as /proc/sys/dev/parport/parportN/base-addr under
// proc_root ("/proc") tells it; the lowest N if several match. Empty when
// no port has that base.
std::string find_parport_device(const std::string& proc_root, uint16_t base);

}  // namespace yurn::platform::posix
