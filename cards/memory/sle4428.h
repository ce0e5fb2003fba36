// SPDX-License-Identifier: MIT
// SLE4428 and SLE4418 memory cards: 1024 bytes with a protection bit for
// every byte. The SLE4428 keeps its error counter (byte 1021) and 2-byte
// secure code (1022..1023) at the top of the same memory, so its data
// operations stop at 1020.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::sle4428 {

enum class Chip { kSle4418, kSle4428 };

StatusCode read(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data);
// Two reply bytes per card byte (data and protection, as the reader
// returns them): `out` receives 2 * count bytes.
inline constexpr size_t kBytesWithProtection = 2;
StatusCode read_with_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out);
// Whether card byte `index` of such a reply is protected: its protection
// byte's low bit is 0.
bool protected_in_reply(std::span<const uint8_t> reply, size_t index);
StatusCode write_with_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count,
                                 const uint8_t* data);
// Protects the bytes that hold `data` (the card compares).
StatusCode write_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data);

// SLE4428 secure code.
StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out);
// Remaining attempts: the 1 bits of the error counter.
StatusCode read_code_counter(DeviceHandle handle, int16_t* counter);

// SLE4428 by bytes 0..3 (known code, or IdCodeTable slot 6).
StatusCode probe_4428(DeviceHandle handle);
// The SLE4418 cannot be told apart: it always answers yes, sending nothing.
StatusCode probe_4418(DeviceHandle handle);

}  // namespace yurn::cards::sle4428
