// SPDX-License-Identifier: MIT
#include "link/serial_speed.h"

#include "link/late_reply_guard.h"
#include "link/transport.h"
#include "platform/platform.h"

namespace yurn::link {

bool is_serial_port(DeviceHandle handle) { return &transport_for(handle) == &kSerialTransport; }

StatusCode set_serial_speed(DeviceHandle handle, int32_t baud) {
  if (baud <= 0 || !is_serial_port(handle)) return status::kNoLink;
  platform::Platform& os = platform::current();
  platform::SerialLineState line;
  if (!os.serial_get_state(handle, line)) return status::kNoLink;
  const bool changed = line.baud != static_cast<uint32_t>(baud);
  line.baud = static_cast<uint32_t>(baud);
  if (!os.serial_set_state(handle, line)) return status::kNoLink;
  // A late reply at the old speed arrives as garbage the reply checks
  // refuse: nothing to wait for before the next request.
  if (changed) {
    forget_port(handle);
  } else {
    speed_set_again(handle);
  }
  return status::kOk;
}

}  // namespace yurn::link
