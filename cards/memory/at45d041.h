// SPDX-License-Identifier: MIT
// AT45D041 serial flash cards: 2048 pages of 264 bytes, addressed by page
// and offset. Two transfer modes: piecewise (144 bytes per exchange, waits
// and resends) and whole-page (up to a page per exchange, prompt retries).
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::at45d041 {

inline constexpr int32_t kPages = 2048;
inline constexpr int32_t kPageBytes = 264;

// The mode the session chose: whole pages when the process-wide flag is
// on, else piecewise after a probe of the card.
StatusCode read(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, const uint8_t* data);
// Whole pages, no probe.
StatusCode read_whole_pages(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, uint8_t* out);
StatusCode write_whole_pages(DeviceHandle handle, int32_t page, int32_t offset, int32_t count,
                             const uint8_t* data);
// Four status-register exchanges; the byte of the last.
StatusCode read_status_register(DeviceHandle handle, uint8_t* value);
// 0 when a status-register read gives a byte other than 0x00 and 0xFF
// (three reads at most), -133 when none does, or a read's failure.
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::at45d041
