// SPDX-License-Identifier: MIT
// What went well, told on standard error ("yurn: wrote 4 bytes ..."), and
// kept back under -q, which leaves errors and the output asked for.
#pragma once

namespace yurn::cli {

// Set once from -q, before the command runs.
void use_quiet_output(bool on);
bool quiet_output();

// mingw's C++ runtime formats as C99 does (%zu), which its compiler calls gnu_printf.
#ifdef __MINGW32__
#define YURN_NOTE_FORMAT gnu_printf
#else
#define YURN_NOTE_FORMAT printf
#endif

// "yurn: " and the printf-formatted text, unless -q.
[[gnu::format(YURN_NOTE_FORMAT, 1, 2)]] void note(const char* format, ...);

}  // namespace yurn::cli
