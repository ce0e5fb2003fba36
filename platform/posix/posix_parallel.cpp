// SPDX-License-Identifier: MIT
// Parallel-port registers by direct port I/O (ioperm), where the machine
// has port I/O and the process may use it.
#include "platform/posix/posix_platform.h"

#if defined(__i386__) || defined(__x86_64__)
#include <sys/io.h>
#define YURN_HAS_PORT_IO 1
#endif

namespace yurn::platform::posix {

bool PosixPlatform::parallel_acquire(uint16_t base) {
#ifdef YURN_HAS_PORT_IO
  return ioperm(base, 3, 1) == 0;
#else
  (void)base;
  return false;
#endif
}

uint8_t PosixPlatform::port_in(uint16_t address) {
#ifdef YURN_HAS_PORT_IO
  return inb(address);
#else
  (void)address;
  return 0xFF;
#endif
}

void PosixPlatform::port_out(uint16_t address, uint8_t value) {
#ifdef YURN_HAS_PORT_IO
  outb(value, address);
#else
  (void)address;
  (void)value;
#endif
}

}  // namespace yurn::platform::posix
