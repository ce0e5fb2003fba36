// SPDX-License-Identifier: MIT
#include "sim/pty/line_speed.h"

// termios2 carries any speed, as the library sets it (28800 has no
// B-constant); it cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace yurn::sim {

uint32_t line_speed(int master) {
  termios2 line{};
  return ioctl(master, TCGETS2, &line) == 0 ? line.c_ospeed : 0;
}

}  // namespace yurn::sim
