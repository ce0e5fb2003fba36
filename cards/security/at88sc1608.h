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

#include "cards/security/auth_card.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc1608 {

// The calls shared with the AT88SC153 run on kCard (auth_card.h); the
// exports put each call's arguments in the card's own order.
extern const auth_card::Card kCard;

StatusCode read_fuses(DeviceHandle handle, int32_t length, uint8_t* out);

StatusCode personalise(DeviceHandle handle);
// 0 when the answer to reset is the AT88SC1608's; -133 otherwise, and
// when the reset fails.
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::at88sc1608
