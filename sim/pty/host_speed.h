// SPDX-License-Identifier: MIT
// The speed the host set on the pseudo-terminal, as the server sees it.
#pragma once

#include <cstdint>

namespace yurn::sim {

// The line speed of the slave, read on the master (which reports the
// slave's settings); termios2, so that 28800 shows too. 0 when it cannot
// tell.
uint32_t host_speed(int master);

}  // namespace yurn::sim
