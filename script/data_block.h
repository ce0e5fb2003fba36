// SPDX-License-Identifier: MIT
// The data block of a statement ("{ 0x12 'A' "BC" <file>[2][3] (0)*4 }")
// turned into the bytes of the data file.
#pragma once

#include <cstdint>

#include "script/command_steps.h"
#include "util/status.h"

namespace yurn::script {

// Reads the statement file from its first "{" to the block's "}" and writes
// the block's bytes to the data file (the empty-block marker when there are
// none). status::kScriptFailed for a malformed block, an include that is
// not a regular file or cannot be read, a file that cannot be written, or
// a block of more than `usable_bytes` (what the statement's command can
// take), found before more is written; the data file and the group file
// are then removed.
StatusCode build_data_file(int32_t usable_bytes = kTransferBytes);

}  // namespace yurn::script
