// SPDX-License-Identifier: MIT
// Read-only registry access under HKEY_LOCAL_MACHINE.
#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace yurn::platform::win32 {

namespace {

// A key name holds at most 255 characters.
constexpr DWORD kKeyNameCapacity = 256;
// Values the library reads are short texts; anything larger is refused
// rather than allocated.
constexpr DWORD kLargestValue = 64 * 1024;

HKEY to_hkey(RegKey key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

RegKey Win32Platform::reg_open(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  return reinterpret_cast<RegKey>(key);
}

RegEnum Win32Platform::reg_enum_subkey(RegKey key, uint32_t index, std::string& name) {
  char buffer[kKeyNameCapacity];
  DWORD length = kKeyNameCapacity;
  const LONG result = RegEnumKeyExA(to_hkey(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (result == ERROR_NO_MORE_ITEMS) return RegEnum::kNoMore;
  if (result != ERROR_SUCCESS || length >= kKeyNameCapacity) return RegEnum::kError;
  name.assign(buffer, length);
  return RegEnum::kName;
}

bool Win32Platform::reg_value_size(RegKey key, const char* value_name, uint32_t& size) {
  DWORD bytes = 0;
  if (RegQueryValueExA(to_hkey(key), value_name, nullptr, nullptr, nullptr, &bytes) != ERROR_SUCCESS) return false;
  size = bytes;
  return true;
}

bool Win32Platform::reg_read_string(RegKey key, const char* value_name, std::string& text, uint32_t capacity) {
  if (capacity == 0) return false;
  DWORD size = 0;
  if (RegQueryValueExA(to_hkey(key), value_name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS ||
      size > kLargestValue) {
    return false;
  }
  // Room for the whole value plus a terminator: a stored string need not
  // end in one.
  std::vector<char> buffer(size + 1, '\0');
  DWORD read = size;
  if (RegQueryValueExA(to_hkey(key), value_name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                       &read) != ERROR_SUCCESS) {
    return false;
  }
  const size_t length = strnlen(buffer.data(), read < size ? read : size);
  text.assign(buffer.data(), length < capacity - 1 ? length : capacity - 1);
  return true;
}

void Win32Platform::reg_close(RegKey key) { RegCloseKey(to_hkey(key)); }

}  // namespace yurn::platform::win32
