// SPDX-License-Identifier: MIT
// The reader's speed and parallel-port handshake variant: the configuration
// byte that holds them, the hunts for the speed a reader answers at, and
// the opens that bring reader and host port to a speed.
#pragma once

#include <cstdint>
#include <functional>

#include "util/status.h"
#include "util/types.h"

namespace yurn::session {

// Reprograms the reader's speed code (a speed of the table, else 9600's),
// or its variant (0: nibble, 1: byte-wide), then waits 2000 ms.
StatusCode set_baud(DeviceHandle handle, int32_t speed);
// The speed a serial reader answers at, 0 or 1 for a parallel-port
// reader's variant, -131 from a serial reader reporting it, -136 for a
// parallel port the process may not use, else -141.
int32_t chk_baud(int16_t port);
// The same on a serial device opened by name (ic_init_dev).
int32_t chk_baud_dev(const char* device);
// A session whose reader and host port run at `speed`.
int32_t auto_init(int16_t port, int32_t speed);
int32_t auto_init_dev(const char* device, int32_t speed);
// Both, over the open they are given (a session at a speed).
using SpeedOpen = std::function<int32_t(int32_t speed)>;
int32_t auto_init_with(const SpeedOpen& open_at, int32_t speed);
// The parallel-port reader at `base` in the byte-wide variant (8888), or
// else the nibble one (6666); -136 when neither answers.
int32_t init_45(uint16_t base);

// A serial port opened without a check, or the parallel-port reader's
// handle for the variant (1: byte-wide) without any exchange.
int32_t open_port_plain(int16_t port, int32_t speed);
// Writes the configuration byte 0xF0 (byte-wide) or 0x0F (nibble).
StatusCode write_reader_mode(DeviceHandle handle, bool byte_wide);

}  // namespace yurn::session
