// SPDX-License-Identifier: MIT
#include "platform/win32/win32_handles.h"

namespace yurn::platform::win32 {

namespace {
// Each duplicate is a fresh value; a couple of tries always leave the
// reserved ones behind. The bound only guards against a failing system.
constexpr int kDuplicateTries = 4;
}  // namespace

HANDLE away_from_reserved(HANDLE handle) {
  for (int tries = 0; is_reserved_handle(to_os_handle(handle)); ++tries) {
    HANDLE duplicate = INVALID_HANDLE_VALUE;
    const HANDLE self = GetCurrentProcess();
    const bool made = tries < kDuplicateTries &&
                      DuplicateHandle(self, handle, self, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS);
    // The rejected handle is closed only after the duplicate exists, so
    // that the duplicate cannot be given the same value again.
    CloseHandle(handle);
    if (!made) return INVALID_HANDLE_VALUE;
    handle = duplicate;
  }
  return handle;
}

}  // namespace yurn::platform::win32
