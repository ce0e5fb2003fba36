// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace yurn::platform {

namespace {

// The statement and its data may hold codes: the runner's own files are
// their owner's alone, whatever the umask.
constexpr mode_t kOwnFileMode = 0600;

// Whether the open file is of the kind asked for: a regular file and, for
// the runner's own files, one with no other name that belongs to the user
// running (a file someone else planted would let them read what the
// runner writes, or feed it the data it reads back).
bool is_wanted_kind(int fd, bool runners_own) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return !runners_own || (info.st_nlink == 1 && info.st_uid == geteuid());
}

// O_NONBLOCK keeps the open itself from waiting on a pipe; it is cleared
// again once the descriptor is known to be a regular file.
std::FILE* stream_of_regular(int fd, const char* mode, bool runners_own) {
  if (fd < 0) return nullptr;
  const int flags = is_wanted_kind(fd, runners_own) ? fcntl(fd, F_GETFL) : -1;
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
  // planted hard link to someone's file keeps its bytes. One that an
  // earlier run left keeps its mode unless it is set again.
  std::FILE* stream = stream_of_regular(open(path, kOwnFlags | O_CREAT, kOwnFileMode), "w+b", true);
  if (stream != nullptr && (fchmod(fileno(stream), kOwnFileMode) != 0 || ftruncate(fileno(stream), 0) != 0)) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

std::FILE* reopen_own_file(const char* path) { return stream_of_regular(open(path, kOwnFlags), "r+b", true); }

}  // namespace yurn::platform
