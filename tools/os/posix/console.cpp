// SPDX-License-Identifier: MIT
#include "tools/os/console.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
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

namespace {

// The group whose members may open serial devices on Debian and most others.
constexpr char kSerialGroup[] = "dialout";

// The system's error number for opening the device, 0 when it opens.
int open_error(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

}  // namespace

std::string open_problem(const std::string& device) {
  const int error = open_error(device);
  return error == 0 ? std::string() : std::strerror(error);
}

std::string permission_advice(const std::string& device) {
  const int error = open_error(device);
  if (error != EACCES && error != EPERM) return {};
  struct stat status {};
  const struct group* owner = ::stat(device.c_str(), &status) == 0 ? ::getgrgid(status.st_gid) : nullptr;
  const std::string group = owner != nullptr && owner->gr_gid != 0 ? owner->gr_name : kSerialGroup;
  return "permission denied; join the " + group + " group to use it (sudo usermod -aG " + group +
         " $USER, then log in again)";
}

std::string write_private_file(const std::string& path, const std::string& contents) {
  constexpr mode_t kOwnerOnly = 0600;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return std::strerror(errno);
  size_t written = 0;
  int failure = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure == 0 ? std::string() : std::strerror(failure);
}

}  // namespace yurn::cli::os
