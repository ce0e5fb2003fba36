// SLE4404 memory card: 52 bytes with a 2-byte user code and its 4-bit error
// counter, a 4-byte erase key with a 64-bit erase counter, a flag byte (PR,
// RD), fuse emulation and personalisation. Its EEPROM bits are erased to 1
// and written to 0, so codes and keys are erased before they are written.
#pragma once

#include <cstdint>

#include "state/process_values.h"
#include "util/status.h"

namespace yurn::cards::sle4404 {

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);
// Erases may start only at 0..13 or 40..51.
StatusCode erase(DeviceHandle handle, int32_t address, int32_t count);

StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out);
// 1 bits among bits 4..7 of the error-counter byte.
StatusCode read_code_counter(DeviceHandle handle, int16_t* counter);

StatusCode present_erase_key(DeviceHandle handle, int32_t length, const uint8_t* key);
StatusCode write_erase_key(DeviceHandle handle, int32_t length, const uint8_t* key);
StatusCode read_erase_key(DeviceHandle handle, int32_t length, uint8_t* out);
// 1 bits of the 8-byte erase counter (0..64).
StatusCode read_erase_counter(DeviceHandle handle, int16_t* counter);

StatusCode clear_pr_flag(DeviceHandle handle);
StatusCode clear_rd_flag(DeviceHandle handle);
StatusCode fuse_emulation(DeviceHandle handle, int32_t flag);
StatusCode personalise(DeviceHandle handle);

// SLE4404 by bytes 0 and 1 (known pairs, or IdCodeTable slot 3).
StatusCode probe(DeviceHandle handle);

}  // namespace yurn::cards::sle4404
