// SPDX-License-Identifier: MIT
#include "state/process_values.h"

namespace yurn {

namespace {
// Holds the one process-wide instance; a reset assigns over it, so references stay valid.
ProcessValues values;
}

ProcessValues& process_values() { return values; }

void reset_process_values() { values = ProcessValues{}; }

}  // namespace yurn
