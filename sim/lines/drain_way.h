// SPDX-License-Identifier: MIT
// The transmit-empty wait as the POSIX platform did it before it counted
// line time, kept to measure against: TIOCOUTQ looked at every 100 us
// until the driver's queue is empty (for at most the write time-out),
// then tcdrain, which sleeps whole timer ticks on a real line.
#pragma once

#include <cstdint>

#include "platform/posix/tx_empty_wait.h"

namespace yurn::sim {

// False when the queue did not empty within limit_ms (0: no limit) or the
// line failed.
bool drain_as_before(platform::posix::LineView& view, int fd, uint32_t limit_ms);

}  // namespace yurn::sim
