// SPDX-License-Identifier: MIT
// Serial transport: opening and configuring a COM port, paced writes and
// reads under fixed time limits, and the serial port's Transport.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/transport.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

inline constexpr uint32_t kFirstByteWaitMs = 2000;
inline constexpr uint32_t kNextByteWaitMs = 200;

enum class SerialProfile {
  kSession,  // ic_init: 2124-byte queues, read time-out per byte by speed
  kProbe,    // the parallel-port probe: 1024-byte queues, 200 ms per byte
};

// "COM1".."COM9" for 0..8, "\\.\COM10".."\\.\COM20" for 9..19, else "COM1".
std::string serial_port_name(int16_t port);

// The speeds a port is opened with; any other request gets kDefaultSpeed.
inline constexpr std::array<uint32_t, 9> kAcceptedSpeeds = {1200, 2400, 4800, 9600, 19200,
                                                            28800, 38400, 57600, 115200};
inline constexpr uint32_t kDefaultSpeed = 9600;

// A speed the port accepts, or 9600 for any other request.
uint32_t accepted_speed(int32_t requested);

// Read time-out per byte of the session profile for a requested speed.
uint32_t session_read_timeout_per_byte(int32_t requested);

// Open by name with a profile: the handle, or -136 / -149.
int32_t serial_open_name(const std::string& name, int32_t speed, SerialProfile profile);
int32_t serial_open(int16_t port, int32_t speed);
int32_t serial_open_plain(int16_t port, int32_t speed);

StatusCode serial_send(DeviceHandle port, int16_t count, const uint8_t* bytes);
StatusCode serial_read_byte(DeviceHandle port, uint8_t* byte, uint32_t wait_ms);
StatusCode serial_read_block(DeviceHandle port, uint8_t* bytes, uint32_t count);
// The bulk wait reads the reply in two blocks (header, then the rest);
// the others read it byte by byte.
StatusCode serial_receive(DeviceHandle port, ReplyFrame& reply, ReplyWait wait);
StatusCode serial_close(DeviceHandle port);

}  // namespace yurn::link
