// SPDX-License-Identifier: MIT
// Files the script runner opens: what a script names (the script, its
// includes), and the runner's own temporary files, which an earlier user
// of the directory may have planted as links.
#pragma once

#include <cstdio>

namespace yurn::platform {

// Opens an existing file with a C stream mode that starts with "r"; nullptr
// unless it is a regular file (a device, pipe or directory is refused at
// once, without waiting for a writer or reading a byte of it). Links are
// followed: the name is the caller's choice.
std::FILE* open_regular_file(const char* path, const char* mode);

// Creates the file, or empties one that is already there, open for
// reading and writing in binary, readable by its owner alone (it may hold
// codes). Never through a link, and only a regular file with no other
// name; one already there only if it belongs to the user running (where
// the system tells owners): anything else planted under the name gives
// nullptr and is left as it is.
std::FILE* create_own_file(const char* path);

// Opens an existing file for reading and writing in binary: never through
// a link, and only a regular file with no other name.
std::FILE* reopen_own_file(const char* path);

}  // namespace yurn::platform
