// SPDX-License-Identifier: MIT
// Changing the speed of an open serial port, for the calls that hunt for
// the reader's speed.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// Whether the handle is a serial port on the byte link (not HID, not the
// parallel-port reader's handles).
bool is_serial_port(DeviceHandle handle);

// Reads the port's state, sets its speed and writes it back. kNoLink when
// either step fails, for a speed the platform cannot set (0 or below), and
// for a handle that is not a serial port, on which no serial call is made.
StatusCode set_serial_speed(DeviceHandle handle, int32_t baud);

}  // namespace yurn::link
