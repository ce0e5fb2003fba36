// SPDX-License-Identifier: MIT
// What the guest tests know of the machine they run in: which serial
// device leads to which virtual reader on the host (run_guest.py starts
// them in this layout), how to reach the host, and the clocks they use.
#pragma once

#include <cstdint>
#include <string>

namespace guest {

// The three readers behind one kind of serial driver.
struct Readers {
  const char* driver;      // the test name's part
  std::string sle4442;     // an SLE4442 card; the reader runs at 9600
  std::string at24c64;     // an AT24C64 card, its line paced like a real one
  std::string faulty;      // an SLE4442 card; bad check byte, then wrong start
};

// ttyS1..3 on the 8250 driver (ttyS0 is the console).
Readers uart_readers();
// The FTDI adapters on the xHCI root hub's ports 1..3.
Readers usb_serial_readers();

inline constexpr int32_t kReaderSpeed = 9600;
inline constexpr int kEepromUsbPort = 2;

// The ttyUSB node of the adapter on this root-hub port, or "" while there
// is none.
std::string usb_tty_at_port(int port);
// Waits up to timeout_ms for that node; "" if it did not come.
std::string wait_for_usb_tty(int port, uint32_t timeout_ms);

// A request to the host's side of the lane, on the console.
void tell_host(const std::string& request);

uint64_t monotonic_ms();
// CPU time (user and system) the process has used, in microseconds.
uint64_t process_cpu_us();

}  // namespace guest
