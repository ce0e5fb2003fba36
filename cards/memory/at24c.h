// SPDX-License-Identifier: MIT
// Two-wire serial EEPROM cards, AT24C01A to AT24C64: reads, writes and the
// probes that tell the seven sizes apart.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at24c {

enum class Size : uint8_t { k01a, k02, k04, k08, k16, k32, k64 };

StatusCode read(DeviceHandle handle, Size size, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, Size size, int32_t address, int32_t count, const uint8_t* data);
// 0 when the card is a chip of this size, -133 for anything else.
StatusCode probe(DeviceHandle handle, Size size);

}  // namespace yurn::cards::at24c
