// SPDX-License-Identifier: MIT
#include "link/late_reply_guard.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>

#include "link/spin_lock.h"
#include "platform/platform.h"

namespace yurn::link {

namespace {

// The rest of a begun reply whose header did not come whole is of no known size.
constexpr uint32_t kOwedUnknown = UINT32_MAX;

// What a failed receive left on the line.
struct Unsettled {
  uint32_t scope = 0;                // the resend scope its request went in (0: none)
  uint32_t failed_at = 0;            // tick of the failure
  bool reply_began = false;          // a start byte had come
  bool no_frame_came = false;        // bytes came, the first no start byte
  uint32_t owed = kOwedUnknown;      // bytes of that reply still to come
  // The request was then resent and answered (failed_at: when): the
  // first copy's answer may still follow the one taken.
  bool answered_again = false;
};

struct PortState {
  std::optional<Unsettled> unsettled;
  bool lost = false;
};

// What the link knows of each port between exchanges, shared by the threads.
std::atomic_flag ports_lock = ATOMIC_FLAG_INIT;
std::map<DeviceHandle, PortState> ports;

// The port this thread sent on last (each thread drives its own reader),
// and the resend scope the request went in (0: none). Scopes are numbered
// across threads, so no thread's scope matches another's mark.
struct LastSent {
  DeviceHandle port = 0;
  uint32_t scope = 0;
};
thread_local LastSent last_sent;
thread_local uint32_t current_scope = 0;
std::atomic<uint32_t> scopes_made{0};

// How long to drop what comes before a send.
struct Settling {
  uint32_t since = 0;         // the line counts as quiet from here
  uint32_t quiet_ms = 0;      // silence that ends it
  uint32_t owed = kOwedUnknown;  // bytes after which nothing more is coming
};

// The settling the next request needs, if any; the mark goes with it, and
// stays for a resend after a reply that never began.
std::optional<Settling> take_settling(DeviceHandle port) {
  const SpinLock lock(ports_lock);
  const auto found = ports.find(port);
  if (found == ports.end() || !found->second.unsettled || found->second.lost) return std::nullopt;
  const Unsettled mark = *found->second.unsettled;
  if (mark.answered_again) {
    found->second.unsettled.reset();
    return Settling{mark.failed_at, kRestQuietMs, kOwedUnknown};
  }
  const bool resend = mark.scope != 0 && mark.scope == current_scope;
  if (resend && !mark.reply_began) return std::nullopt;
  found->second.unsettled.reset();
  return Settling{mark.failed_at, resend ? kRestQuietMs : kQuietMs, mark.reply_began ? mark.owed : kOwedUnknown};
}

// Whether the settling looks at the line at least once, however long it
// has been quiet: a link that keeps what came while nobody asked (HID,
// where nothing is purged) may hold a late reply from long ago.
enum class FirstLook { kIfNotQuiet, kAlways };

// Drops what comes until the owed bytes came, the line was quiet long
// enough, or the limit is up.
void discard_until_settled(DeviceHandle port, const Settling& settling, DrainOnce drain, FirstLook first) {
  auto& os = platform::current();
  const uint32_t start = os.tick_ms();
  uint32_t last_heard = settling.since;
  uint32_t dropped = 0;
  bool looked = first == FirstLook::kIfNotQuiet;
  for (;;) {
    const uint32_t now = os.tick_ms();
    if (dropped >= settling.owed || now - start >= kSettleLimitMs) return;
    if (looked && now - last_heard >= settling.quiet_ms) return;
    looked = true;
    const int32_t found = drain(port);
    if (found == kLinkFailed) return;
    if (found > 0) {
      dropped += static_cast<uint32_t>(found);
      last_heard = os.tick_ms();
    } else if (os.tick_ms() == now) {
      // A link whose looks return at once with nothing must still let
      // time pass, or this loop would spin.
      os.sleep_ms(1);
    }
  }
}

// How long one serial look waits for a byte: what the settling may run
// past its limits.
constexpr uint32_t kLookMs = 20;

platform::SerialTimeouts look_timeouts(const platform::SerialTimeouts& port) {
  platform::SerialTimeouts look = port;
  look.read_interval = 0;
  look.read_total_per_byte = 0;
  look.read_total_constant = kLookMs;
  return look;
}

int32_t drain_serial_byte(DeviceHandle port) {
  uint8_t byte = 0;
  const platform::Transfer read = platform::current().serial_read(port, &byte, 1);
  if (!read.ok) return kLinkFailed;
  return static_cast<int32_t>(read.count);
}

}  // namespace

void note_sent(DeviceHandle port) { last_sent = {port, current_scope}; }

ResendScope::ResendScope() : outer_(current_scope) {
  uint32_t made = scopes_made.fetch_add(1, std::memory_order_relaxed) + 1;
  if (made == 0) made = scopes_made.fetch_add(1, std::memory_order_relaxed) + 1;  // 0 is "no scope"
  current_scope = made;
}

ResendScope::~ResendScope() { current_scope = outer_; }

void start_receive(ReplyFrame& reply) {
  reply.raw()[0] = 0;
  reply.set_received(0);
}

void note_receive(DeviceHandle port, StatusCode result, const ReplyFrame& reply) {
  // A frame read to its end but for a wrong check byte has nothing left,
  // and proves nothing about an earlier failure.
  if (result == status::kBadCheckByte && reply.check_length() == status::kOk) return;
  const SpinLock lock(ports_lock);
  if (result == status::kOk) {
    const auto found = ports.find(port);
    if (found == ports.end() || !found->second.unsettled) return;
    std::optional<Unsettled>& mark = found->second.unsettled;
    const bool answered_resend =
        !mark->reply_began && mark->scope != 0 && mark->scope == last_sent.scope && last_sent.port == port;
    if (answered_resend) {
      mark = Unsettled{.failed_at = platform::current().tick_ms(), .answered_again = true};
    } else {
      mark.reset();
    }
    return;
  }
  Unsettled mark;
  mark.failed_at = platform::current().tick_ms();
  mark.reply_began = reply.received() > 0 && reply.raw()[0] == kReplyStart;
  mark.no_frame_came = reply.received() > 0 && !mark.reply_began;
  // A request that is not this thread's last on the port has no resend.
  if (last_sent.port == port) mark.scope = last_sent.scope;
  if (mark.reply_began && reply.received() >= kReplyHeaderSize && reply.check_length() == status::kOk) {
    mark.owed = static_cast<uint32_t>(reply.size() - std::min(reply.received(), reply.size()));
  }
  ports[port].unsettled = mark;
}

void forget_port(DeviceHandle port) {
  const SpinLock lock(ports_lock);
  ports.erase(port);
}

void speed_set_again(DeviceHandle port) {
  const SpinLock lock(ports_lock);
  const auto found = ports.find(port);
  if (found == ports.end() || !found->second.unsettled || !found->second.unsettled->no_frame_came) return;
  found->second.unsettled.reset();
}

void mark_link_lost(DeviceHandle port) {
  const SpinLock lock(ports_lock);
  ports[port].lost = true;
}

bool link_lost(DeviceHandle port) {
  const SpinLock lock(ports_lock);
  const auto found = ports.find(port);
  return found != ports.end() && found->second.lost;
}

void settle_if_needed(DeviceHandle port, DrainOnce drain) {
  if (const std::optional<Settling> settling = take_settling(port)) {
    discard_until_settled(port, *settling, drain, FirstLook::kAlways);
  }
}

void settle_serial_if_needed(DeviceHandle port) {
  const std::optional<Settling> settling = take_settling(port);
  if (!settling) return;
  auto& os = platform::current();
  platform::SerialTimeouts saved;
  // A port whose time-outs cannot be read is looked at under its own.
  const bool bounded = os.serial_get_timeouts(port, saved);
  if (bounded) os.serial_set_timeouts(port, look_timeouts(saved));
  // What came while nobody asked goes with the send's purge after this.
  discard_until_settled(port, *settling, drain_serial_byte, FirstLook::kIfNotQuiet);
  if (bounded) os.serial_set_timeouts(port, saved);
}

}  // namespace yurn::link
