// SPDX-License-Identifier: MIT
// Types shared by every layer above the OS seam.
#pragma once

#include <cstdint>

namespace yurn {

// What ic_init returns and every reader or card call takes first: on the
// byte link a serial port (or a parallel-port pseudo-handle), on the HID
// link the HID device.
using DeviceHandle = int32_t;

}  // namespace yurn
