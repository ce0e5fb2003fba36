// SPDX-License-Identifier: MIT
// AT88SC153: three user zones of 64 bytes and a 64-byte configuration area
// (access registers, the device configuration register, the
// authentication attempt counter, two password sets), the fuse byte with
// its own read and blow requests, the answer to reset and the
// authentication request. Every transfer is one request.
//
// The password calls take the selector before the length (0: the write
// password, any other value: the read password).
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc153 {

StatusCode reset(DeviceHandle handle, int32_t length, uint8_t* answer);
StatusCode authenticate(DeviceHandle handle, int32_t length, const uint8_t* bytes);

StatusCode read(DeviceHandle handle, int32_t zone, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t zone, int32_t address, int32_t count, const uint8_t* data);
StatusCode read_config(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out);
StatusCode write_config(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);

StatusCode read_access_register(DeviceHandle handle, int32_t zone, int32_t length, uint8_t* out);
StatusCode write_access_register(DeviceHandle handle, int32_t zone, int32_t length, const uint8_t* value);
StatusCode read_device_config(DeviceHandle handle, int32_t length, uint8_t* out);
StatusCode write_device_config(DeviceHandle handle, int32_t length, const uint8_t* value);
StatusCode read_authentication_counter(DeviceHandle handle, int32_t length, uint8_t* out);

StatusCode present_code(DeviceHandle handle, int32_t set, int32_t selector, int32_t length, const uint8_t* code);
StatusCode write_code(DeviceHandle handle, int32_t set, int32_t selector, int32_t length, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t set, int32_t selector, int32_t length, uint8_t* out);
// The attempt counter byte as the card keeps it.
StatusCode read_code_counter(DeviceHandle handle, int32_t set, int32_t selector, int32_t length, uint8_t* out);

StatusCode read_fuses(DeviceHandle handle, int32_t length, uint8_t* out);
// Blows the fuse, then reads the fuse byte back: 0 when it shows the fuses
// 1, 2 and 4 blown in that order up to this one; -129 on any other byte,
// and for any other fuse number (which is sent all the same).
StatusCode blow_fuse(DeviceHandle handle, uint8_t fuse);
// Blows fuse 4.
StatusCode personalise(DeviceHandle handle);

// 0 when the answer to reset is the AT88SC153's; -133 otherwise, and when
// the reset fails.
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::at88sc153
