// SPDX-License-Identifier: MIT
// The data block of a statement ("{ 0x12 'A' "BC" <file>[2][3] (0)*4 }")
// turned into the bytes of the data file.
#pragma once

#include "util/status.h"

namespace yurn::script {

// Reads the statement file from its first "{" to the block's "}" and writes
// the block's bytes to the data file (the empty-block marker when there are
// none). status::kScriptFailed for a malformed block, an include that
// cannot be read, or a file that cannot be written; the data file and the
// group file are then removed.
StatusCode build_data_file();

}  // namespace yurn::script
