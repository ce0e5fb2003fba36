// SPDX-License-Identifier: MIT
// SLE4404 memory card: 52 bytes with a 2-byte user code and its 4-bit error
// counter, a 4-byte erase key with a 64-bit erase counter, a flag byte (PR,
// RD), fuse emulation and personalisation. Its EEPROM bits are erased to 1
// and written to 0, so codes and keys are erased before they are written.
// Everything but the probe runs on the secure-memory engine with kCard.
#pragma once

#include "cards/secure_memory.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::sle4404 {

extern const secure::SecureCard kCard;

// SLE4404 by bytes 0 and 1 (known pairs, or IdCodeTable slot 3).
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::sle4404
