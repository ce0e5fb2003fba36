// SPDX-License-Identifier: MIT
#include "link/serial_timeouts.h"

#include "link/transport.h"

namespace yurn::link {

StatusCode with_serial_timeouts(DeviceHandle handle, const platform::SerialTimeouts& timeouts,
                                const std::function<StatusCode()>& exchange) {
  if (&transport_for(handle) != &kSerialTransport) return exchange();
  platform::Platform& os = platform::current();
  platform::SerialTimeouts saved;
  if (!os.serial_get_timeouts(handle, saved)) return exchange();
  os.serial_set_timeouts(handle, timeouts);
  const StatusCode result = exchange();
  // Reached only when the exchange returns, so the callback must report failure by its status and
  // not by throwing, or the port would keep the temporary time-outs.
  os.serial_set_timeouts(handle, saved);
  return result;
}

}  // namespace yurn::link
