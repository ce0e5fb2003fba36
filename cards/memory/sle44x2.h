// SPDX-License-Identifier: MIT
// SLE4442 and SLE4432 memory cards, and the 2042 card (an SLE4442 with
// identification bytes of its own): 256 bytes of main memory, protection
// bits for bytes 0..31, and on the SLE4442 a 3-byte secure code guarded by
// an error counter.
#pragma once

#include <cstdint>
#include <span>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::sle44x2 {

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);
// Bytes 0 to kProtectedBytes - 1 have a protection bit each, in
// kProtectionBytes bytes.
inline constexpr int32_t kProtectedBytes = 32;
inline constexpr int32_t kProtectionBytes = 4;

// The 4 protection bytes; a bit at 0 marks its byte protected.
StatusCode read_protection(DeviceHandle handle, int32_t length, uint8_t* out);
// Whether byte `address` (below kProtectedBytes) is still writable by the
// protection bytes read.
bool still_writable(std::span<const uint8_t> protection, int32_t address);
// Protects bytes that hold `data`, then checks both the protection bits and
// the bytes themselves (-129 on a difference, -128 if a check read fails).
StatusCode write_protection(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);
StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out);
// Remaining attempts: the 1 bits of the error counter.
StatusCode read_code_counter(DeviceHandle handle, int16_t* counter);

// SLE4442 or SLE4432 by bytes 6 and 7 (known pairs, or IdCodeTable slot 8).
StatusCode probe_4442(DeviceHandle handle);
// 2042 card by bytes 0..3 and 6..7.
StatusCode probe_2042(DeviceHandle handle);

}  // namespace yurn::cards::sle44x2
