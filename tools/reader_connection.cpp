// SPDX-License-Identifier: MIT
#include "tools/reader_connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "link/serial.h"
#include "platform/platform.h"
#include "session/session.h"
#include "util/status.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

// COM n is this device on Linux.
constexpr char kSerialDevicePrefix[] = "/dev/ttyS";

// Why the system would not open the device, or empty when it would.
std::string system_reason(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

std::string device_with_reason(const std::string& device) {
  const std::string reason = system_reason(device);
  return reason.empty() ? device : device + ": " + reason;
}

// The device behind a port number, as the library names it.
std::string port_description(int16_t port) {
  if (port > session::kHighestSerialPort) return "the parallel port at " + std::to_string(port);
  return "port " + std::to_string(port) + " (" + link::serial_port_name(port) + ", " +
         device_with_reason(kSerialDevicePrefix + std::to_string(port)) + ")";
}

}  // namespace

int report_failure(const std::string& what, int32_t code) {
  std::fprintf(stderr, "yurn: %s: %d (%s)\n", what.c_str(), code, status::text(code));
  return kExitFailure;
}

ReaderConnection::~ReaderConnection() { close(); }

bool ReaderConnection::prepare(const ReaderChoice& choice) {
  choice_ = choice;
  if (!choice.simulated()) return true;
  if (!choice.sim_given && !choice.quiet) {
    std::fprintf(stderr, "yurn: virtual reader; --device PATH or --port N for a real one\n");
  }
  if (!choice.sim_card.empty()) {
    const std::string problem = slot_.insert(choice.sim_card, choice.image);
    if (!problem.empty()) {
      std::fprintf(stderr, "yurn: %s\n", problem.c_str());
      return false;
    }
  }
  simulated_ = std::make_unique<sim::SimPlatform>(reader_);
  platform::install(simulated_.get());
  return true;
}

int32_t ReaderConnection::open() {
  if (handle_ > 0) return handle_;
  const int32_t opened = !choice_.device.empty() ? ic_init_dev(choice_.device.c_str(), choice_.baud)
                                                 : ic_init(choice_.port.value_or(0), choice_.baud);
  if (opened <= 0) {
    explain_open_failure(opened);
    return 0;
  }
  handle_ = opened;
  return handle_;
}

void ReaderConnection::explain_open_failure(int32_t code) const {
  std::string what = "cannot open ";
  if (!choice_.device.empty()) {
    what += device_with_reason(choice_.device);
  } else {
    what += simulated() ? "the virtual reader" : port_description(choice_.port.value_or(0));
  }
  report_failure(what, code);
}

bool ReaderConnection::close() {
  if (closed_) return true;
  closed_ = true;
  if (handle_ > 0) ic_exit(handle_);
  handle_ = 0;
  const std::string problem = slot_.save();
  if (simulated_) platform::install(nullptr);
  if (problem.empty()) return true;
  std::fprintf(stderr, "yurn: %s\n", problem.c_str());
  return false;
}

}  // namespace yurn::cli
