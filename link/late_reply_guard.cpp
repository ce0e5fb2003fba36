// SPDX-License-Identifier: MIT
#include "link/late_reply_guard.h"

#include <atomic>
#include <set>

#include "platform/platform.h"

namespace yurn::link {

namespace {

// Ports whose last receive failed. Threads driving their own readers share
// the set, hence the lock: a spin lock, since the Windows build's runtime
// has no std::mutex and the set is held only for an insert or an erase.
std::atomic_flag unsettled_lock = ATOMIC_FLAG_INIT;
std::set<DeviceHandle> unsettled_ports;

class SetLock {
 public:
  SetLock() {
    while (unsettled_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~SetLock() { unsettled_lock.clear(std::memory_order_release); }
  SetLock(const SetLock&) = delete;
  SetLock& operator=(const SetLock&) = delete;
};

bool take_mark(DeviceHandle port) {
  const SetLock lock;
  return unsettled_ports.erase(port) == 1;
}

// Reads and drops bytes until none came for kQuietMs, or the limit is up.
// Each read blocks for at most the port's per-byte time-out.
void discard_until_quiet(DeviceHandle port) {
  auto& os = platform::current();
  const uint32_t start = os.tick_ms();
  uint32_t last_heard = start;
  for (;;) {
    const uint32_t now = os.tick_ms();
    if (now - last_heard >= kQuietMs || now - start >= kSettleLimitMs) return;
    uint8_t byte = 0;
    const platform::Transfer read = os.serial_read(port, &byte, 1);
    if (!read.ok) return;
    if (read.count == 1) last_heard = os.tick_ms();
    // A port whose reads return at once without a byte must still let time
    // pass, or this loop would spin.
    if (read.count == 0 && os.tick_ms() == now) os.sleep_ms(1);
  }
}

}  // namespace

void mark_unsettled(DeviceHandle port) {
  const SetLock lock;
  unsettled_ports.insert(port);
}

void forget_port(DeviceHandle port) {
  const SetLock lock;
  unsettled_ports.erase(port);
}

void settle_if_needed(DeviceHandle port) {
  if (take_mark(port)) discard_until_quiet(port);
}

}  // namespace yurn::link
