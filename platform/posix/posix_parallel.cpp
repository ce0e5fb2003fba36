// SPDX-License-Identifier: MIT
// Parallel-port registers through ppdev: the /dev/parportN whose base
// address is the one asked for, claimed for this process alone. No direct
// port I/O: it would need root, and at a wrong base it would drive
// whatever hardware sits there.
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/posix_platform.h"
#include "platform/posix/proc_parports.h"

namespace yurn::platform::posix {

namespace {

enum Register : uint16_t { kData = 0, kStatus = 1, kControl = 2 };
// Control bit 5 turns the data lines to input; ppdev sets it through its
// own call, as the control write masks it off.
constexpr uint8_t kInputDirectionBit = 0x20;
// What a register read gives when it cannot be made.
constexpr uint8_t kFloatingBus = 0xFF;

}  // namespace

bool PosixPlatform::parallel_acquire(uint16_t base) {
  if (parport_.fd >= 0 && parport_.base == base) return true;
  parallel_release();
  const std::string device = find_parport_device(proc_root_, base);
  if (device.empty()) return false;
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // Not shared. The lock turns away another user of this library at once;
  // the exclusive registration fails at once where any other driver (the
  // printer's) is on the port, where a shared claim would block until that
  // driver let go, past every time limit of an open.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, PPEXCL) != 0 || ioctl(fd, PPCLAIM) != 0) {
    close(fd);
    return false;
  }
  parport_ = HeldParport{fd, base, kDirectionUnknown};
  return true;
}

void PosixPlatform::parallel_release() {
  if (parport_.fd < 0) return;
  ioctl(parport_.fd, PPRELEASE);
  close(parport_.fd);
  parport_ = HeldParport{};
}

uint8_t PosixPlatform::port_in(uint16_t address) {
  if (parport_.fd < 0 || address < parport_.base) return kFloatingBus;
  unsigned char value = kFloatingBus;
  int request = 0;
  switch (address - parport_.base) {
    case kData: request = PPRDATA; break;
    case kStatus: request = PPRSTATUS; break;
    case kControl: request = PPRCONTROL; break;
    default: return kFloatingBus;
  }
  if (ioctl(parport_.fd, request, &value) != 0) return kFloatingBus;
  if (address - parport_.base == kControl && parport_.direction == 1) value |= kInputDirectionBit;
  return value;
}

void PosixPlatform::port_out(uint16_t address, uint8_t value) {
  if (parport_.fd < 0 || address < parport_.base) return;
  unsigned char byte = value;
  switch (address - parport_.base) {
    case kData:
      ioctl(parport_.fd, PPWDATA, &byte);
      break;
    case kControl: {
      int direction = (value & kInputDirectionBit) != 0 ? 1 : 0;
      if (direction != parport_.direction && ioctl(parport_.fd, PPDATADIR, &direction) == 0) {
        parport_.direction = direction;
      }
      byte = static_cast<unsigned char>(value & ~kInputDirectionBit);
      ioctl(parport_.fd, PPWCONTROL, &byte);
      break;
    }
    default:
      break;  // the status register is read-only
  }
}

}  // namespace yurn::platform::posix
