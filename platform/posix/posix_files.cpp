// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace yurn::platform {

namespace {

// The statement and its data may hold codes: the runner's own files are
// their owner's alone, whatever the umask.
constexpr mode_t kOwnFileMode = 0600;

// What an open file must be besides a regular file.
enum class Wanted {
  kAnyName,
  // No other name: a planted hard link is someone's file.
  kSoleName,
  // ... and the user's own: a file that someone else left under the name
  // would let them read what the runner writes, or feed it the data it
  // reads back.
  kUsersSoleName,
};

bool is_wanted(int fd, Wanted wanted) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (wanted == Wanted::kAnyName) return true;
  return info.st_nlink == 1 && (wanted == Wanted::kSoleName || info.st_uid == geteuid());
}

// O_NONBLOCK keeps the open itself from waiting on a pipe; it is cleared
// again once the descriptor is known to be a regular file.
std::FILE* stream_of_regular(int fd, const char* mode, Wanted wanted) {
  if (fd < 0) return nullptr;
  const int flags = is_wanted(fd, wanted) ? fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) close(fd);
  return stream;
}

constexpr int kOwnFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A file already under the name: the user's own (one an earlier run left),
// made theirs alone and emptied, or nullptr. Emptied only once it is known
// to be of that kind: a planted hard link to someone's file keeps its
// bytes. A file system without modes of its own (FAT) refuses the mode;
// its mount options then decide.
std::FILE* take_over_existing(const char* path) {
  std::FILE* stream = stream_of_regular(open(path, kOwnFlags), "w+b", Wanted::kUsersSoleName);
  if (stream == nullptr) return nullptr;
  const int fd = fileno(stream);
  if (fchmod(fd, kOwnFileMode) != 0 && errno != EPERM) {
    std::fclose(stream);
    return nullptr;
  }
  if (ftruncate(fd, 0) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace

std::FILE* open_regular_file(const char* path, const char* mode) {
  // A device is not even opened (opening a serial line raises its control
  // lines); the descriptor's own check catches a file swapped in between.
  struct stat info {};
  if (mode[0] != 'r' || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  bool update = false;
  for (const char* c = mode; *c != '\0'; ++c) update = update || *c == '+';
  const int fd = open(path, (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return stream_of_regular(fd, mode, Wanted::kAnyName);
}

std::FILE* create_own_file(const char* path) {
  // A file this call creates is the runner's own whoever the file system
  // says owns it; O_EXCL never follows a link, so a planted one is met as
  // an existing name, which O_NOFOLLOW then refuses.
  const int fd = open(path, kOwnFlags | O_CREAT | O_EXCL, kOwnFileMode);
  if (fd < 0) return errno == EEXIST ? take_over_existing(path) : nullptr;
  return stream_of_regular(fd, "w+b", Wanted::kSoleName);
}

std::FILE* reopen_own_file(const char* path) {
  return stream_of_regular(open(path, kOwnFlags), "r+b", Wanted::kSoleName);
}

}  // namespace yurn::platform
