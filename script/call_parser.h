// SPDX-License-Identifier: MIT
// The call part of a statement ("srd_4442(h, 0, 16, "out.bin/wb")") read
// into the statement record.
#pragma once

#include <string_view>

#include "script/statement.h"
#include "util/status.h"

namespace yurn::script {

// Reads the statement file from its start. status::kScriptFailed when the
// text ends before "(", before the first "," or inside an argument, for a
// hexadecimal argument with another character, and for fields past their
// limits, a quoted output ("name/mode") without its closing quote or with a
// mode the C library does not take.
StatusCode parse_call(StatementRecord& record);

// r, w or a, then at most one "+" and one of "b" or "t", in any order.
bool is_valid_mode(std::string_view mode);

}  // namespace yurn::script
