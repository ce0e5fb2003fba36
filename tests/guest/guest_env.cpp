// SPDX-License-Identifier: MIT
#include "guest_env.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace guest {

Readers uart_readers() { return {"Uart8250", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}; }

Readers usb_serial_readers() {
  return {"UsbSerial", usb_tty_at_port(1), usb_tty_at_port(kEepromUsbPort), usb_tty_at_port(3)};
}

std::string usb_tty_at_port(int port) {
  namespace fs = std::filesystem;
  // The interface directory of a device on root-hub port N of bus 1 is
  // "1-N:1.0"; the tty hangs below it.
  const std::string interface = "/1-" + std::to_string(port) + ":1.0/";
  std::error_code error;
  // A directory that cannot be opened skips the loop and yields "". Each increment overwrites the
  // error, so a link that canonical fails to resolve costs only that entry, not the scan.
  for (fs::directory_iterator it("/sys/class/tty", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("ttyUSB", 0) != 0) continue;
    const std::string device = fs::canonical(it->path() / "device", error).string();
    // The slashes around the interface keep port 1 from matching "/1-11:1.0/". The entry in sysfs
    // may precede its node, so the name counts only once /dev has it.
    if (!error && (device + "/").find(interface) != std::string::npos && fs::exists("/dev/" + name)) {
      return "/dev/" + name;
    }
  }
  return {};
}

std::string wait_for_usb_tty(int port, uint32_t timeout_ms) {
  const uint64_t until = monotonic_ms() + timeout_ms;
  for (;;) {
    std::string node = usb_tty_at_port(port);
    // The lookup comes before the clock check, so even a timeout of 0 looks once.
    if (!node.empty() || monotonic_ms() >= until) return node;
    usleep(50'000);
  }
}

void tell_host(const std::string& request) {
  std::printf("@@guest host %s\n", request.c_str());
  // Without the flush the request could sit in stdio's buffer while the caller already waits for
  // its effect.
  std::fflush(stdout);
}

uint64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1'000'000;
}

uint64_t process_cpu_us() {
  rusage usage{};
  // RUSAGE_SELF adds up all threads of the process.
  getrusage(RUSAGE_SELF, &usage);
  const auto us = [](const timeval& t) { return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + t.tv_usec; };
  return us(usage.ru_utime) + us(usage.ru_stime);
}

}  // namespace guest
