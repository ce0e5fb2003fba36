// SPDX-License-Identifier: MIT
// AT88SC101 and AT88SC102 security memory cards: a secure code with its
// attempt counter, erase keys with erase counters, PR/RD flag bytes, fuse
// emulation and personalisation. The 101 is one flat space of 172 bytes;
// the 102 has three zones (bases 0, 22, 92) whose reads and erases from
// zone 0 or 1 run on to the end of the card while writes stay in their zone.
// Both are tables for the secure-memory engine; only their probes are code.
#pragma once

#include "cards/secure_memory.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at88sc10x {

extern const secure::SecureCard kCard101;
extern const secure::SecureCard kCard102;

// By bytes 0 and 1: the 101 knows one pair; the 102 four, and the entries
// registered in IdCodeTable slot 0.
StatusCode probe_101(DeviceHandle handle);
StatusCode probe_102(DeviceHandle handle);

}  // namespace yurn::cards::at88sc10x
