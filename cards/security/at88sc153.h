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

#include "cards/security/auth_card.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc153 {

// The calls shared with the AT88SC1608 run on kCard (auth_card.h); the
// exports put each call's arguments in the card's own order.
extern const auth_card::Card kCard;

StatusCode read_device_config(DeviceHandle handle, int32_t length, uint8_t* out);
StatusCode write_device_config(DeviceHandle handle, int32_t length, const uint8_t* value);
StatusCode read_authentication_counter(DeviceHandle handle, int32_t length, uint8_t* out);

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
