// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace yurn::platform {

namespace {

constexpr mode_t kNewFileMode = 0666;  // as fopen creates files, less the umask

// O_NONBLOCK keeps the open itself from waiting on a pipe; it is cleared
// again once the descriptor is known to be a regular file.
std::FILE* stream_of_regular(int fd, const char* mode, bool sole_name) {
  if (fd < 0) return nullptr;
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (!sole_name || info.st_nlink == 1);
  const int flags = regular ? fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) close(fd);
  return stream;
}

constexpr int kOwnFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::FILE* open_regular_file(const char* path, const char* mode) {
  // A device is not even opened (opening a serial line raises its control
  // lines); the descriptor's own check catches a file swapped in between.
  struct stat info {};
  if (mode[0] != 'r' || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  bool update = false;
  for (const char* c = mode; *c != '\0'; ++c) update = update || *c == '+';
  const int fd = open(path, (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return stream_of_regular(fd, mode, false);
}

std::FILE* create_own_file(const char* path) {
  // Emptied only once it is known to be the runner's kind of file: a
  // planted hard link to someone's file keeps its bytes.
  std::FILE* stream = stream_of_regular(open(path, kOwnFlags | O_CREAT, kNewFileMode), "w+b", true);
  if (stream != nullptr && ftruncate(fileno(stream), 0) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

std::FILE* reopen_own_file(const char* path) { return stream_of_regular(open(path, kOwnFlags), "r+b", true); }

}  // namespace yurn::platform
