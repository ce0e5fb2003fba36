// SPDX-License-Identifier: MIT
// Between the system's HANDLE and the library's 32-bit handle.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/platform.h"

namespace yurn::platform::win32 {

// Kernel handles fit in 32 bits, also in a 64-bit process (they are
// sign-extended there), so the conversion loses nothing.
inline OsHandle to_os_handle(HANDLE handle) {
  return static_cast<OsHandle>(reinterpret_cast<intptr_t>(handle));
}

inline HANDLE to_handle(OsHandle handle) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle));
}

// The same open object under a handle that is not a reserved value: the
// handle itself, or a duplicate (the rejected one closed). INVALID_HANDLE_VALUE
// if no usable duplicate could be made; the object is closed then.
HANDLE away_from_reserved(HANDLE handle);

}  // namespace yurn::platform::win32
