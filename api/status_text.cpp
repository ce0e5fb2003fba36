// SPDX-License-Identifier: MIT
// The status texts for C callers: the one table the library's trace and
// the CLI print from, so a program's messages read as the tool's do.
#include "util/status.h"
#include "yurn_32.h"

extern "C" const char* YURN_API yurn_status_text(int16_t code) { return yurn::status::text(code); }
