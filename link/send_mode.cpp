// SPDX-License-Identifier: MIT
#include "link/send_mode.h"

#include <atomic>
#include <set>

#include "link/spin_lock.h"
#include "link/transport.h"
#include "platform/platform.h"

namespace yurn::link {

namespace {

// Ports switched to whole requests, shared by the threads.
std::atomic_flag whole_lock = ATOMIC_FLAG_INIT;
std::set<DeviceHandle> whole_request_ports;

bool known_mode(int16_t mode) {
  return mode == static_cast<int16_t>(SendMode::kBytewise) || mode == static_cast<int16_t>(SendMode::kWholeRequest);
}

}  // namespace

StatusCode set_send_mode(DeviceHandle port, int16_t mode) {
  if (!known_mode(mode)) return status::kBadLength;
  // The transport is compared by address, so a parallel or HID handle is turned away before any
  // system call is made on it.
  if (&transport_for(port) != &kSerialTransport) return status::kNoLink;
  // Reading the time-outs is what tells an open port from any other handle.
  auto& os = platform::current();
  platform::SerialTimeouts timeouts;
  if (!os.serial_get_timeouts(port, timeouts)) return status::kNoLink;
  // Only the per-byte write time-out changes; the other time-outs go back as they were just read.
  const auto chosen = static_cast<SendMode>(mode);
  timeouts.write_total_per_byte = write_per_byte_ms(chosen);
  if (!os.serial_set_timeouts(port, timeouts)) return status::kNoLink;
  // The set is touched only after the system took the new time-outs, so a refused switch leaves
  // mode and time-outs agreeing.
  const SpinLock lock(whole_lock);
  if (chosen == SendMode::kWholeRequest) {
    whole_request_ports.insert(port);
  } else {
    whole_request_ports.erase(port);
  }
  return status::kOk;
}

// The set holds only switched ports, so a handle it has never seen counts as byte by byte.
SendMode send_mode(DeviceHandle port) {
  const SpinLock lock(whole_lock);
  return whole_request_ports.count(port) != 0 ? SendMode::kWholeRequest : SendMode::kBytewise;
}

// Erasing a port that was never switched does nothing.
void forget_send_mode(DeviceHandle port) {
  const SpinLock lock(whole_lock);
  whole_request_ports.erase(port);
}

}  // namespace yurn::link
