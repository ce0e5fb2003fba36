// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/files.h"

namespace yurn::platform {

namespace {

// A handle that CreateFileA opened on the name itself (a reparse point,
// such as a symbolic link, is opened rather than followed): kept only if
// it is a plain disk file with no other name.
bool is_own_kind(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || GetFileInformationByHandle(file, &info) == 0) return false;
  const DWORD refused = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  return (info.dwFileAttributes & refused) == 0 && info.nNumberOfLinks == 1;
}

std::FILE* own_file(const char* path, DWORD disposition, bool empty) {
  // Shared for reading and writing: a block may include the data file
  // while it is being written.
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  if (!is_own_kind(file) || (empty && SetEndOfFile(file) == 0)) {
    CloseHandle(file);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "r+b");
  if (stream == nullptr) _close(fd);
  return stream;
}

bool is_regular(const struct _stat& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }

}  // namespace

// A device name (COM1, NUL, CON) is not even opened; the handle's own check
// catches a file swapped in between.
std::FILE* open_regular_file(const char* path, const char* mode) {
  struct _stat info {};
  if (mode[0] != 'r' || _stat(path, &info) != 0 || !is_regular(info)) return nullptr;
  std::FILE* stream = std::fopen(path, mode);
  if (stream == nullptr) return nullptr;
  if (_fstat(_fileno(stream), &info) != 0 || !is_regular(info)) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

// A new handle is at the file's start, so SetEndOfFile empties it.
std::FILE* create_own_file(const char* path) { return own_file(path, OPEN_ALWAYS, true); }

std::FILE* reopen_own_file(const char* path) { return own_file(path, OPEN_EXISTING, false); }

}  // namespace yurn::platform
