// SPDX-License-Identifier: MIT
// SSF1101 memory cards: 512 blocks of 1024 bytes, addressed by block and
// offset; writes announce each piece, then send its data in a frame of
// their own. The status byte and the erase run under long serial time-outs.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::ssf1101 {

inline constexpr int32_t kBlocks = 512;
inline constexpr int32_t kBlockBytes = 1024;

StatusCode read(DeviceHandle handle, int32_t block, int32_t offset, int32_t count, uint8_t* out);
// A count of 0 or less sends nothing and succeeds (after the checks).
StatusCode write(DeviceHandle handle, int32_t block, int32_t offset, int32_t count, const uint8_t* data);
StatusCode erase_all(DeviceHandle handle);
// 0 when a status-byte read gives 0x0F (three reads at most), -133 when
// none does, or a read's failure.
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::ssf1101
