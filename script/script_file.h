// SPDX-License-Identifier: MIT
// The runner's files: C streams closed by their owner, and removal of the
// temporary ones.
#pragma once

#include <cstdio>
#include <memory>

namespace yurn::script {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

inline File open_file(const char* path, const char* mode) { return File(std::fopen(path, mode)); }

// Closes the stream; false when the close itself failed (a lost write).
inline bool close_file(File& file) { return std::fclose(file.release()) == 0; }

inline void remove_file(const char* path) { std::remove(path); }

// Every file that a stream "w+b" or "r+b" leaves as the runner's own.
inline constexpr char kCreateMode[] = "w+b";
inline constexpr char kOpenMode[] = "r+b";

}  // namespace yurn::script
