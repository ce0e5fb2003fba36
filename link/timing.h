// SPDX-License-Identifier: MIT
// Waits on the system's millisecond tick counter, for every transport and
// for the calls that pause between requests.
#pragma once

#include <cstdint>

namespace yurn::link {

// Waits at least ms milliseconds of the tick counter (negative: no wait).
void delay_ms(int32_t ms);

}  // namespace yurn::link
