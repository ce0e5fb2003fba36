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
// A resend of the very request whose reply never began goes at once (the
// card families' retries keep their own timing): a late reply to it
// answers the same request. The mark stays, so the next other request
// settles first, in case the card's answer to the resend is still on its
// way. After part of a reply, even a resend settles first: the rest of
// that reply would be read as the start of the resend's.
//
// On HID the same holds for reports: a reply report that comes after the
// receive gave up would be taken as the first report of the next reply,
// so the next send first polls reports until none has come for kQuietMs.
//
// What it cannot catch: a reply that starts more than kQuietMs after the
// failure, and a line that keeps sending past kSettleLimitMs (the send then
// goes ahead; the reply checks are the last guard).
#pragma once

#include <cstdint>
#include <span>

#include "link/frame.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// Silence that counts as "nothing more is coming": as long as a reply's
// first byte may take.
inline constexpr uint32_t kQuietMs = 2000;
// The longest the settling may take before the send goes ahead regardless.
inline constexpr uint32_t kSettleLimitMs = 8000;

// A request is going out on the port (remembered per thread, for the
// resend rule above).
void note_sent(DeviceHandle port, std::span<const uint8_t> frame);
// The last receive on the port failed: settle before its next send
// (`reply_began`: some of the reply came, so before a resend as well).
void mark_unsettled(DeviceHandle port, bool reply_began);
// After a receive into `reply`, which began with start_receive: marks the
// port when some of the reply may still be on its way.
void note_receive(DeviceHandle port, StatusCode result, const ReplyFrame& reply);
// Clears the reply's first byte, so that note_receive can tell a reply
// that never began from one cut short.
void start_receive(ReplyFrame& reply);
// The port was opened afresh or closed: nothing to settle.
void forget_port(DeviceHandle port);
// What one look at the line while settling found.
enum class Drained { kNothing, kSomething, kLinkFailed };
// Takes and drops what the link has brought (a serial byte, a HID report).
using DrainOnce = Drained (*)(DeviceHandle port);
Drained drain_serial_byte(DeviceHandle port);

// Waits for quiet and discards what came, if the port is marked and
// `frame` is not a resend of the failed request; clears the mark then.
void settle_if_needed(DeviceHandle port, std::span<const uint8_t> frame, DrainOnce drain = drain_serial_byte);


}  // namespace yurn::link
