// SPDX-License-Identifier: MIT
// Finding a reader when none was named, in the order ic_init tries: a HID
// reader, a USB-serial bridge known by its USB identity, then COM1. A
// reader on COM1 must answer, since a port that opens proves nothing.
#pragma once

#include <cstdint>
#include <string>

namespace yurn::cli {

struct FoundReader {
  int32_t handle = 0;  // 0: none found
  std::string where;   // "the HID reader", "the reader on COM1 (/dev/ttyS0)", ...
};

FoundReader find_reader(int32_t baud);

}  // namespace yurn::cli
