// SPDX-License-Identifier: MIT
// Opening and closing the session, the reader's identity and card state.
#pragma once

#include <cstdint>
#include <string>

#include "util/status.h"
#include "util/types.h"

namespace yurn::session {

inline constexpr char kLibraryVersion[] = "RDP###DRVSFT-V9.40B";
inline constexpr int16_t kHighestSerialPort = 100;
inline constexpr uint32_t kBridgeSpeed = 115200;

int32_t ic_init(int16_t port, int32_t speed);
// Opens a serial device by name with the session profile.
int32_t ic_init_dev(const char* device, int32_t speed);
// Switches an open serial port between byte-by-byte and whole-request
// sends (link/send_mode.h).
StatusCode ic_send_mode(DeviceHandle handle, int16_t mode);
int32_t open_port_checked(int16_t port, int32_t speed);
// Finds and opens the USB HID reader alone (the first step of ic_init),
// leaving the process-wide link kind as it is; 0 when none is found.
DeviceHandle open_hid_reader();
StatusCode ic_exit(DeviceHandle handle);

// Reads the reader's version; `copied` (optional) tells how many bytes
// reached the buffer.
StatusCode read_version(DeviceHandle handle, int16_t length, uint8_t* out, int* copied = nullptr);
StatusCode library_version(char* out);
StatusCode get_status0(DeviceHandle handle, int16_t* state);

}  // namespace yurn::session
