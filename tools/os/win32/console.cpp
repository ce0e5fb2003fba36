// SPDX-License-Identifier: MIT
#include "tools/os/console.h"

#include <windows.h>
#include <io.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "link/serial.h"

namespace yurn::cli::os {

bool stderr_is_terminal() { return _isatty(_fileno(stderr)) != 0; }

// The C runtime turns the console's Ctrl-C into SIGINT (on a thread of
// its own, which only sets the handler's flag).
void on_interrupt(void (*handler)(int)) { std::signal(SIGINT, handler); }

void on_terminate(void (*handler)(int)) { std::signal(SIGTERM, handler); }

std::string device_of_port(int16_t port) { return link::serial_port_name(port); }

std::string open_problem(const std::string& device) {
  const HANDLE handle = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return {};
  }
  const DWORD error = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

// Windows refuses a port another program holds; no group grants it.
std::string permission_advice(const std::string&) { return {}; }

// A new file takes its directory's access rights, which on Windows are the
// user's own under the profile; nothing wider is granted here.
std::string write_private_file(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << contents << std::flush;
  return out ? std::string() : std::strerror(errno);
}

}  // namespace yurn::cli::os
