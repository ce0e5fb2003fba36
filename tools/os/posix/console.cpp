// SPDX-License-Identifier: MIT
#include "tools/os/console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace yurn::cli::os {

namespace {

// COM n is this device on Linux.
constexpr char kSerialDevicePrefix[] = "/dev/ttyS";

}  // namespace

bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

namespace {

void catch_signal(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;  // the piece under way finishes
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void on_interrupt(void (*handler)(int)) { catch_signal(SIGINT, handler); }

void on_terminate(void (*handler)(int)) { catch_signal(SIGTERM, handler); }

std::string device_of_port(int16_t port) { return kSerialDevicePrefix + std::to_string(port); }

std::string open_problem(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

}  // namespace yurn::cli::os
