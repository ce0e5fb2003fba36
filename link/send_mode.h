// SPDX-License-Identifier: MIT
// How a serial port sends a request.
//
// Byte by byte (the default): each byte is written alone and waits for the
// transmitter to empty before the next, so the reader never receives bytes
// faster than the line carries them, whatever the adapter buffers.
// Whole request: the request goes in one write followed by one wait for
// the transmitter to empty (the platform's wait covers everything written
// since the last one). For readers and adapters known to take back-to-back
// bytes: a request costs one system write and one wait, not one per byte.
// The bytes on the wire are the same either way.
//
// The mode belongs to the open port: a port opens byte by byte, another
// port keeps its own mode, and closing the port forgets it.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

enum class SendMode : int16_t { kBytewise = 0, kWholeRequest = 1 };

// A write's time-out per byte in each mode. Byte by byte every write is one
// byte, covered by the write time-out's constant. A whole request must
// also get its line time, up to a byte's 8.3 ms at 1200 bit/s, the slowest
// speed a port opens at.
constexpr uint32_t write_per_byte_ms(SendMode mode) { return mode == SendMode::kWholeRequest ? 10 : 0; }

// Switches an open serial port: the mode, and the write time-out per byte
// that goes with it. kBadLength for a mode that is neither of the two;
// kNoLink for a handle that is not an open serial port (never opened,
// closed, or the HID or parallel-port reader's). On a failure nothing
// changes.
StatusCode set_send_mode(DeviceHandle port, int16_t mode);
// The port's mode: byte by byte unless switched since it opened.
SendMode send_mode(DeviceHandle port);
// The port was opened afresh or closed: byte by byte again.
void forget_send_mode(DeviceHandle port);

}  // namespace yurn::link
