// SPDX-License-Identifier: MIT
// The runner's files: C streams closed by their owner, and removal of the
// temporary ones. What a script names (the script, its includes) is read
// only when it is a regular file; the runner's own files are opened only as
// regular files of their own, never through a link.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/files.h"

namespace yurn::script {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An output file, with the statement's own mode.
inline File open_file(const char* path, const char* mode) { return File(std::fopen(path, mode)); }

// The script or an include, opened "r+b" (or `mode`).
inline File open_named_file(const char* path, const char* mode = "r+b") {
  return File(platform::open_regular_file(path, mode));
}

// The runner's temporary files: created "w+b", reopened "r+b".
inline File create_own_file(const char* name) { return File(platform::create_own_file(name)); }
inline File reopen_own_file(const char* name) { return File(platform::reopen_own_file(name)); }

// Closes the stream; false when the close itself failed (a lost write).
inline bool close_file(File& file) { return std::fclose(file.release()) == 0; }

inline void remove_file(const char* path) { std::remove(path); }

}  // namespace yurn::script
