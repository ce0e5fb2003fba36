// SPDX-License-Identifier: MIT
// Exchanges that need the serial port's read and write time-outs of their
// own (slow card commands): the port's time-outs are saved, set, and put
// back after the exchange whatever its outcome. On any other link (HID,
// the parallel-port reader) the exchange runs as it is.
#pragma once

#include <functional>

#include "platform/platform.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// A port whose time-outs cannot be read is left as it is: nothing is set,
// so nothing needs restoring.
StatusCode with_serial_timeouts(DeviceHandle handle, const platform::SerialTimeouts& timeouts,
                                const std::function<StatusCode()>& exchange);

}  // namespace yurn::link
