// SPDX-License-Identifier: MIT
// Keeping a late reply from being taken as the answer to the next request.
//
// Frames carry no sequence number: once a receive has given up, the rest of
// that reply (or all of it, when it was only late) may still arrive and
// would be read as the reply to whatever is sent next. So after a failed
// receive the next send on that port first waits for the line to fall
// quiet, discarding what comes, and only then purges and sends. After a
// receive that succeeded nothing extra happens.
//
// What it cannot catch: a reply that starts more than kQuietMs after the
// failure, and a line that keeps sending past kSettleLimitMs (the send then
// goes ahead; the reply checks are the last guard).
#pragma once

#include <cstdint>

#include "util/types.h"

namespace yurn::link {

// Silence that counts as "nothing more is coming": as long as a reply's
// first byte may take.
inline constexpr uint32_t kQuietMs = 2000;
// The longest the settling may take before the send goes ahead regardless.
inline constexpr uint32_t kSettleLimitMs = 8000;

// The last receive on the port failed: settle before its next send.
void mark_unsettled(DeviceHandle port);
// The port was opened afresh or closed: nothing to settle.
void forget_port(DeviceHandle port);
// Waits for quiet and discards what came, if the port is marked; clears
// the mark.
void settle_if_needed(DeviceHandle port);

}  // namespace yurn::link
