// SPDX-License-Identifier: MIT
// The library's serial settings in the communications API's own
// structures. Kept apart from the calls so that the translation can be
// checked on its own.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace yurn::platform::win32 {

// The fields of a DCB that the library reads.
SerialLineState line_state_of(const DCB& dcb);

// Writes the library's fields into a DCB the system reported, leaving
// every other field (hardware flow control, DTR and RTS modes, the
// XON/XOFF characters) as it was.
void overlay_line_state(DCB& dcb, const SerialLineState& state);

COMMTIMEOUTS comm_timeouts_of(const SerialTimeouts& timeouts);

// A failed CreateFileA: access denied means another program holds the port.
OpenStatus open_status_for_error(DWORD error);

}  // namespace yurn::platform::win32
