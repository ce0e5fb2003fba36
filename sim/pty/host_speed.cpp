// SPDX-License-Identifier: MIT
// Apart from the server: <asm/termbits.h> and <termios.h> cannot meet in
// one file.
#include "sim/pty/host_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace yurn::sim {

uint32_t host_speed(int master) {
  termios2 line{};
  if (ioctl(master, TCGETS2, &line) != 0) return 0;
  return line.c_ospeed;
}

}  // namespace yurn::sim
