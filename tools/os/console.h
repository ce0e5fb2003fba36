// SPDX-License-Identifier: MIT
// The little the CLI asks of the system beside the library: whether
// standard error is a terminal, Ctrl-C, and why a device will not open.
// One file per system (posix/, win32/), as the library's platform seam.
#pragma once

#include <cstdint>
#include <string>

namespace yurn::cli::os {

bool stderr_is_terminal();

// Ctrl-C calls handler (with the signal number) instead of ending the
// program; the library call under way finishes first.
void on_interrupt(void (*handler)(int));
// The same for a request to terminate (SIGTERM).
void on_terminate(void (*handler)(int));

// The device a port number opens on this system, as the user knows it.
std::string device_of_port(int16_t port);

// Why the system would not open the device for reading and writing, or
// empty when it would.
std::string open_problem(const std::string& device);

// For a device the system keeps from this user, what to do about it (join
// the device's group, dialout for serial ports); empty for other failures
// and where the system has no such groups.
std::string permission_advice(const std::string& device);

// Writes a file that only its owner may read (it may hold a card's codes),
// replacing what was there; empty on success, else why not.
std::string write_private_file(const std::string& path, const std::string& contents);

}  // namespace yurn::cli::os
