// SPDX-License-Identifier: MIT
#include "link/late_reply_guard.h"

#include <atomic>
#include <map>

#include "link/spin_lock.h"
#include "platform/platform.h"

namespace yurn::link {

namespace {

// Ports whose last receive failed, shared by the threads.
std::atomic_flag unsettled_lock = ATOMIC_FLAG_INIT;
// Port -> fingerprint of the request whose reply failed.
std::map<DeviceHandle, uint32_t> unsettled_ports;

// The request last sent by this thread (each thread drives its own reader).
struct LastSent {
  DeviceHandle port = 0;
  uint32_t fingerprint = 0;
};
thread_local LastSent last_sent;

// A fingerprint no request is taken to have.
constexpr uint32_t kNoResend = 0;

// FNV-1a: enough to tell a resend from another request.
uint32_t fingerprint_of(std::span<const uint8_t> frame) {
  uint32_t hash = 2166136261u;
  for (const uint8_t byte : frame) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// Whether the port must settle before sending `fingerprint`; the mark goes
// with a settling, and stays for a resend of the failed request.
bool take_mark(DeviceHandle port, uint32_t fingerprint) {
  const SpinLock lock(unsettled_lock);
  const auto found = unsettled_ports.find(port);
  if (found == unsettled_ports.end() || (found->second != kNoResend && found->second == fingerprint)) return false;
  unsettled_ports.erase(found);
  return true;
}

// Drops what comes until nothing came for kQuietMs, or the limit is up.
// Each look blocks for at most the link's own per-read time-out.
void discard_until_quiet(DeviceHandle port, DrainOnce drain) {
  auto& os = platform::current();
  const uint32_t start = os.tick_ms();
  uint32_t last_heard = start;
  for (;;) {
    const uint32_t now = os.tick_ms();
    if (now - last_heard >= kQuietMs || now - start >= kSettleLimitMs) return;
    const Drained found = drain(port);
    if (found == Drained::kLinkFailed) return;
    if (found == Drained::kSomething) last_heard = os.tick_ms();
    // A link whose looks return at once with nothing must still let time
    // pass, or this loop would spin.
    if (found == Drained::kNothing && os.tick_ms() == now) os.sleep_ms(1);
  }
}

}  // namespace

void note_sent(DeviceHandle port, std::span<const uint8_t> frame) { last_sent = {port, fingerprint_of(frame)}; }

void mark_unsettled(DeviceHandle port, bool reply_began) {
  // A request that is not this thread's last on the port matches no
  // resend; nor does any request once part of a reply came.
  const uint32_t fingerprint = !reply_began && last_sent.port == port ? last_sent.fingerprint : kNoResend;
  const SpinLock lock(unsettled_lock);
  unsettled_ports[port] = fingerprint;
}

void start_receive(ReplyFrame& reply) { reply.raw()[0] = 0; }

void note_receive(DeviceHandle port, StatusCode result, const ReplyFrame& reply) {
  if (result == status::kOk) return;
  // A frame read to its end but for a wrong check byte has nothing left.
  if (result == status::kBadCheckByte && reply.check_length() == status::kOk) return;
  const bool never_began =
      (result == status::kTimeout || result == status::kHidTimeout) && reply.raw()[0] != kReplyStart;
  mark_unsettled(port, !never_began);
}

void forget_port(DeviceHandle port) {
  const SpinLock lock(unsettled_lock);
  unsettled_ports.erase(port);
}

Drained drain_serial_byte(DeviceHandle port) {
  uint8_t byte = 0;
  const platform::Transfer read = platform::current().serial_read(port, &byte, 1);
  if (!read.ok) return Drained::kLinkFailed;
  return read.count == 1 ? Drained::kSomething : Drained::kNothing;
}

void settle_if_needed(DeviceHandle port, std::span<const uint8_t> frame, DrainOnce drain) {
  if (take_mark(port, fingerprint_of(frame))) discard_until_quiet(port, drain);
}

}  // namespace yurn::link
