// SPDX-License-Identifier: MIT
#include "platform/win32/win32_platform.h"

#include <windows.h>

namespace yurn::platform {

// Hands out the single Win32Platform, built on the first call, and supplies its clock, sleep and
// Windows family query.
Platform& native() {
  static win32::Win32Platform platform;
  return platform;
}

namespace win32 {

// Wraps to 0 after about 49.7 days, so intervals need unsigned subtraction.
uint32_t Win32Platform::tick_ms() { return GetTickCount(); }

void Win32Platform::sleep_ms(uint32_t ms) { Sleep(ms); }

int Win32Platform::platform_family() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return 0;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS: return 1;
    case VER_PLATFORM_WIN32_NT: return 2;
    default: return 0;
  }
}

}  // namespace win32
}  // namespace yurn::platform
