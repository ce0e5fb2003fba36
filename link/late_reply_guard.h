// SPDX-License-Identifier: MIT
// Keeping a late reply from being taken as the answer to the next request,
// and remembering a link that the system gave up on.
//
// Frames carry no sequence number: once a receive has given up, the rest
// of that reply (or all of it, when it was only late) may still arrive and
// would be read as the reply to whatever is sent next. So after a failed
// receive the next send on that port may first drop what arrives, as
// follows. After a receive that succeeded nothing extra happens, and a
// success clears what an earlier failure left (but for a second answer,
// below).
//
// A resend is a request sent by the retries of the call whose receive
// failed (a ResendScope around them): the card families' retries keep
// their own timing. The same request from a later call is no resend.
//
// - Nothing framed came (silence, or a first byte that is no start byte):
//   a resend goes at once; a late reply to the first try answers it as
//   well. Once a resend is answered, the first try's answer may still
//   follow: the next request drops what comes until the line has been
//   quiet for kRestQuietMs since that answer (on HID, where nothing is
//   purged, a report already waiting goes too). Any other request waits
//   until the line has been quiet for kQuietMs since the failure, dropping
//   what comes.
// - A reply had begun: the rest its header announced is dropped as it
//   comes. A resend waits for it at most until the line has been quiet for
//   kRestQuietMs since the failure or the rest's last byte; another
//   request, for kQuietMs. Once all of it came, nothing more is owed.
// - The port's speed changed since the failure, or the port was opened
//   afresh: nothing to settle. A late reply at the old speed arrives as
//   garbage that the reply checks refuse. Set again to the same speed, the
//   port settles as before, unless the failure had only bytes that were no
//   frame (what a reader at another speed sends).
//
// On HID the same holds for reports (a reply report that comes after the
// receive gave up would be taken as the first report of the next reply).
//
// What it cannot catch: a reply that starts more than kQuietMs after the
// failure; the rest of a begun reply that resumes more than kRestQuietMs
// after the failure once a resend went (it misframes the resend's reply,
// which the checks then refuse); a second answer to a resent request that
// starts more than kRestQuietMs after the first; and a line that keeps
// sending past kSettleLimitMs (the send then goes ahead; the reply checks
// are the last guard).
#pragma once

#include <cstdint>

#include "link/frame.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// Silence that counts as "nothing more is coming": as long as a reply's
// first byte may take.
inline constexpr uint32_t kQuietMs = 2000;
// Silence after which a resend takes the rest of a begun reply as ended
// (the receive had already waited its byte wait past the last byte), and
// after which no second answer to a resent request is looked for.
inline constexpr uint32_t kRestQuietMs = 100;
// The longest the settling may take before the send goes ahead regardless.
inline constexpr uint32_t kSettleLimitMs = 8000;

// A request is going out on the port (remembered per thread, for the
// resend rule above).
void note_sent(DeviceHandle port);
// The retries of one call: a request sent while the scope lives, after a
// receive in it failed, is a resend. Scopes nest; each thread has its own.
class ResendScope {
 public:
  ResendScope();
  ~ResendScope();
  ResendScope(const ResendScope&) = delete;
  ResendScope& operator=(const ResendScope&) = delete;

 private:
  uint32_t outer_;
};
// Clears the reply's first byte and its count of bytes received, so that
// note_receive can tell a reply that never began from one cut short.
void start_receive(ReplyFrame& reply);
// After a receive into `reply`, which began with start_receive: a success
// clears the port's mark; a failure marks it when more may still come.
void note_receive(DeviceHandle port, StatusCode result, const ReplyFrame& reply);
// The port was opened afresh, closed, or set to another speed: nothing to
// settle, and not lost.
void forget_port(DeviceHandle port);
// The port was set to the speed it already ran at: a late reply still
// comes as a frame, so what is owed stays owed, unless what came was bytes
// that were no frame (a reader answering at another speed), which no frame
// at this speed follows.
void speed_set_again(DeviceHandle port);

// A system call on the port failed: the link is gone (a hung-up line, a
// pulled adapter, a handle that is not open) until it is opened afresh.
void mark_link_lost(DeviceHandle port);
bool link_lost(DeviceHandle port);

// What one look at the line took and dropped: a count of bytes, or
// kLinkFailed.
inline constexpr int32_t kLinkFailed = -1;
using DrainOnce = int32_t (*)(DeviceHandle port);

// Drops what is still coming, as the rules above say, before a request goes.
// A serial port is looked at under short read time-outs of the guard's
// own, put back afterwards, so that no look runs past the settling's
// limits whatever the port's read time-outs are.
void settle_serial_if_needed(DeviceHandle port);
// The same with the link's own look (each returning at once), for a link
// that purges nothing: it looks at least once, however long the line has
// been quiet, so that a report that came while nobody asked goes too.
void settle_if_needed(DeviceHandle port, DrainOnce drain);

}  // namespace yurn::link
