// SLE4406 memory card (13 bytes: identification, personalisation byte,
// code error counter, 3-byte code, counter area), and the probe of the
// SLE4436, which is read through the SLE4406 operations.
#pragma once

#include <cstdint>

#include "state/process_values.h"
#include "util/status.h"

namespace yurn::cards::sle4406 {

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out);
StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data);
// The counter-area operation at one address of 8..12.
StatusCode counter_operation(DeviceHandle handle, int32_t address);

// Presents the code, then reads it back: -129 when the card shows other bytes.
StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code);
// Writes the code in place (this card needs no erase first).
StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code);
StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out);
// Remaining attempts: the 1 bits of the error-counter byte.
StatusCode read_code_counter(DeviceHandle handle, int16_t* counter);
// Clears bit 7 of the personalisation byte.
StatusCode personalise(DeviceHandle handle);

// SLE4406 and SLE4436 by bytes 0..2 (known codes, or IdCodeTable slot 4);
// a failed read counts as another card.
StatusCode probe_4406(DeviceHandle handle);
StatusCode probe_4436(DeviceHandle handle);

}  // namespace yurn::cards::sle4406
