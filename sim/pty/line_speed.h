// SPDX-License-Identifier: MIT
// The speed an application set on the pseudo-terminal, read from the
// master side (both sides share one line setting).
#pragma once

#include <cstdint>

namespace yurn::sim {

// Bits per second; 0 when it cannot be read.
uint32_t line_speed(int master);

}  // namespace yurn::sim
