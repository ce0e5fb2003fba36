// SPDX-License-Identifier: MIT
#include "tools/notes.h"

#include <cstdarg>
#include <cstdio>

namespace yurn::cli {

namespace {

bool quiet_asked = false;

}  // namespace

void use_quiet_output(bool on) { quiet_asked = on; }

bool quiet_output() { return quiet_asked; }

void note(const char* format, ...) {
  if (quiet_asked) return;
  std::fputs("yurn: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

}  // namespace yurn::cli
