// SPDX-License-Identifier: MIT
// USB HID transport: frames carried in feature reports, report number 6.
#pragma once

#include <cstdint>

#include "link/transport.h"
#include "util/types.h"

namespace yurn::link {

inline constexpr uint16_t kHidVendor = 0x10C4;
inline constexpr uint16_t kHidProduct = 0x82CD;
inline constexpr uint8_t kHidReportNumber = 6;
inline constexpr uint8_t kHidNotReady = 0x60;
inline constexpr uint32_t kHidRequestPiece = 154;
inline constexpr uint32_t kHidReplyPiece = 254;
inline constexpr uint32_t kHidReportBufferSize = 300;
inline constexpr uint32_t kHidMaxRequest = 600;
inline constexpr uint32_t kHidMaxInterfaces = 64;
inline constexpr uint32_t kHidPathCapacity = 260;

// Finds and opens the reader; records the report length, reply time-out and
// poll interval. 0 (null) when none is found.
DeviceHandle hid_find_device(uint16_t vendor, uint16_t product, uint32_t reply_timeout_ms,
                             uint32_t poll_interval_ms);

}  // namespace yurn::link
