// SPDX-License-Identifier: MIT
// The reader's own commands: beeper, card power, card state, auto pull,
// and its memory (application bytes, serial number, device code, value
// counter, secure-code mode byte).
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::session {

StatusCode turn_on(DeviceHandle handle);
StatusCode turn_off(DeviceHandle handle);
StatusCode auto_pull(DeviceHandle handle);
StatusCode dv_beep(DeviceHandle handle, int16_t duration);
StatusCode get_status(DeviceHandle handle, int16_t* state);
StatusCode get_status_DPEx(DeviceHandle handle, int16_t bit, int16_t* flag);

// The reader's own memory, 384 application bytes.
StatusCode read_memory(DeviceHandle handle, int16_t address, int16_t count, uint8_t* out);
StatusCode write_memory(DeviceHandle handle, int16_t address, int16_t count, const uint8_t* data);
StatusCode read_serial_number(DeviceHandle handle, int16_t length, uint8_t* out);
StatusCode write_serial_number(DeviceHandle handle, int16_t length, const uint8_t* data);
StatusCode read_device_code(DeviceHandle handle, int16_t length, uint8_t* out);
StatusCode write_device_code(DeviceHandle handle, int16_t length, const uint8_t* code);
StatusCode compare_device_code(DeviceHandle handle, int16_t length, const uint8_t* code);
StatusCode set_code_mode(DeviceHandle handle, int16_t mode);

// The value counter: unsigned 32-bit, wrapping like the counter itself.
StatusCode val_read(DeviceHandle handle, uint32_t* value);
StatusCode val_set(DeviceHandle handle, uint32_t value);
StatusCode val_inc(DeviceHandle handle, uint32_t amount);
StatusCode val_dec(DeviceHandle handle, uint32_t amount);

}  // namespace yurn::session
