// SPDX-License-Identifier: MIT
// AT88SC1604, AT88SC1604B and AT88SC1604C security memory cards: five
// zones, five secure codes, four erase keys with their counters, a PR/RD
// flag byte at the start of zones 1..4, fuse emulation and personalisation.
// The variants share the card-type byte and every operation; they differ
// in their zone maps, where the codes and keys lie, the marker in byte 5 of
// the address field, and the long reply wait of the B and C writes and
// erases. Each is one table for the secure-memory engine.
#pragma once

#include "cards/secure_memory.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc1604 {

extern const secure::SecureCard kCard1604;
extern const secure::SecureCard kCard1604B;
extern const secure::SecureCard kCard1604C;

// By bytes 0 and 1 of zone 0 (the 1604 and 1604B also by the entries
// registered in IdCodeTable slots 1 and 2).
StatusCode probe_1604(DeviceHandle handle);
StatusCode probe_1604b(DeviceHandle handle);
StatusCode probe_1604c(DeviceHandle handle);

}  // namespace yurn::cards::at88sc1604
