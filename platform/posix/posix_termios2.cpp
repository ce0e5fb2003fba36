// SPDX-License-Identifier: MIT
// termios2 lets a port run at any speed (BOTHER), which the B-constant
// interface cannot do for 28800.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "platform/posix/posix_platform.h"

namespace yurn::platform::posix {

bool termios_get_line(int fd, SerialLineState& state) {
  termios2 tio{};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  state.baud = tio.c_ospeed;
  switch (tio.c_cflag & CSIZE) {
    case CS5: state.data_bits = 5; break;
    case CS6: state.data_bits = 6; break;
    case CS7: state.data_bits = 7; break;
    default: state.data_bits = 8; break;
  }
  if ((tio.c_cflag & PARENB) == 0) state.parity = Parity::kNone;
  else state.parity = (tio.c_cflag & PARODD) != 0 ? Parity::kOdd : Parity::kEven;
  state.stop_bits = (tio.c_cflag & CSTOPB) != 0 ? StopBits::kTwo : StopBits::kOne;
  state.binary = (tio.c_lflag & ICANON) == 0;
  state.out_xon_xoff = (tio.c_iflag & IXON) != 0;
  state.in_xon_xoff = (tio.c_iflag & IXOFF) != 0;
  return true;
}

bool termios_set_line(int fd, const SerialLineState& state) {
  termios2 tio{};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  // Local line: never wait for a carrier. Hardware flow control and the
  // modem lines stay as they were.
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD | CIBAUD);
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = state.baud;
  tio.c_ospeed = state.baud;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
  switch (state.data_bits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
  if (state.parity == Parity::kOdd) tio.c_cflag |= PARENB | PARODD;
  if (state.parity == Parity::kEven) tio.c_cflag |= PARENB;
  if (state.stop_bits == StopBits::kOne) tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  else tio.c_cflag |= CSTOPB;
  if (state.binary) {
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  }
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (state.out_xon_xoff) tio.c_iflag |= IXON;
  if (state.in_xon_xoff) tio.c_iflag |= IXOFF;
  // Reads are paced by poll; the tty itself never blocks.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  return ioctl(fd, TCSETS2, &tio) == 0;
}

}  // namespace yurn::platform::posix
