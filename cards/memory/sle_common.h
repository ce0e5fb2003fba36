// SPDX-License-Identifier: MIT
// What the SLE4442 and SLE4428 families share beyond their memory rows:
// the secure code travels in a request of its own with an all-zero address
// field, and the error counter comes back for a command of its own.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::sle {

// `length` must be `expected` (-143, nothing sent); then one request with
// the code bytes in the caller's order. No reply data are used.
StatusCode send_code(DeviceHandle handle, uint8_t card_type, uint8_t command, int32_t expected, int32_t length,
                     const uint8_t* code);

// Asks for `count_field` bytes with `command` and stores the 1 bits of the
// first reply byte in *counter; a failure is returned and leaves *counter
// untouched.
StatusCode read_counter_command(DeviceHandle handle, uint8_t card_type, uint8_t command, uint16_t count_field,
                                int16_t* counter);

}  // namespace yurn::cards::sle
