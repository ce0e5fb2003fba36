// SPDX-License-Identifier: MIT
// AT88SC1608: user zones 0..7 of 256 bytes and zone 8 of 128, a
// configuration area (access registers, eight password sets with their
// attempt counters, the fuse byte), the answer to reset and the
// authentication request. Reads run across zones up to the end of zone 8,
// writes from zones 0..7 up to the end of zone 7; every transfer stops at
// each zone's end and goes on at address 0 of the next zone.
//
// The password calls take the length before the selector (0: the write
// password, any other value: the read password).
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc1608 {

StatusCode reset(DeviceHandle handle, int32_t length, uint8_t* answer);
StatusCode authenticate(DeviceHandle handle, int32_t length, const uint8_t* bytes);

StatusCode read(DeviceHandle handle, int32_t zone, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t zone, int32_t address, int32_t count, const uint8_t* data);
// One request each; the count travels in one byte.
StatusCode read_config(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out);
StatusCode write_config(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);
StatusCode read_fuses(DeviceHandle handle, int32_t length, uint8_t* out);

StatusCode present_code(DeviceHandle handle, int32_t set, int32_t length, int32_t selector, const uint8_t* code);
StatusCode write_code(DeviceHandle handle, int32_t set, int32_t length, int32_t selector, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t set, int32_t length, int32_t selector, uint8_t* out);
// The attempt counter byte as the card keeps it.
StatusCode read_code_counter(DeviceHandle handle, int32_t set, int32_t length, int32_t selector, uint8_t* out);

StatusCode read_access_register(DeviceHandle handle, int32_t zone, int32_t length, uint8_t* out);
StatusCode write_access_register(DeviceHandle handle, int32_t zone, int32_t length, const uint8_t* value);

StatusCode personalise(DeviceHandle handle);
// 0 when the answer to reset is the AT88SC1608's; -133 otherwise, and
// when the reset fails.
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::at88sc1608
