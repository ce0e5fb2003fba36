// SPDX-License-Identifier: MIT
// SLE4406 memory card (13 bytes: identification, personalisation byte,
// code error counter, 3-byte code, counter area), and the probe of the
// SLE4436, which is read through the SLE4406 operations. Reads, writes and
// the code run on the secure-memory engine with kCard.
#pragma once

#include <cstdint>

#include "cards/secure_memory.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::sle4406 {

extern const secure::SecureCard kCard;

// The counter-area operation at one address of 8..12.
StatusCode counter_operation(DeviceHandle handle, int32_t address);
// Clears bit 7 of the personalisation byte.
StatusCode personalise(DeviceHandle handle);

// SLE4406 and SLE4436 by bytes 0..2 (known codes, or IdCodeTable slot 4);
// a failed read counts as another card.
StatusCode probe_4406(DeviceHandle handle);
StatusCode probe_4436(DeviceHandle handle);

}  // namespace yurn::cards::sle4406
