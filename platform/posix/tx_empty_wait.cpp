// SPDX-License-Identifier: MIT
#include "platform/posix/tx_empty_wait.h"

#include <algorithm>

namespace yurn::platform::posix {

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;
constexpr uint64_t kNoDeadline = UINT64_MAX;
// How often a port of unknown speed is looked at: a byte at the top speed.
constexpr uint64_t kUnknownSpeedPollNs = 87'000;
// The longest single sleep, so that a hang-up is seen within it even while
// a long request is still on the wire.
constexpr uint64_t kLongestSleepNs = kNsPerMs;

uint32_t stop_half_bits(StopBits stop) {
  switch (stop) {
    case StopBits::kOneAndHalf: return 3;
    case StopBits::kTwo: return 4;
    case StopBits::kOne: break;
  }
  return 2;
}

// The wait's limit: the line time still owed, then the port's write time-out.
uint64_t deadline_of(const LineLedger& ledger, const SerialTimeouts& t, uint64_t start) {
  const uint64_t limit_ms =
      static_cast<uint64_t>(t.write_total_constant) + static_cast<uint64_t>(t.write_total_per_byte) * ledger.unwaited;
  if (limit_ms == 0) return kNoDeadline;
  return std::max(start, ledger.free_at_ns) + limit_ms * kNsPerMs;
}

// Step 1: the driver's queue empty and the line time of every byte
// passed. False in `shown` when the driver does not tell its queue.
WaitOutcome wait_for_queue(LineView& view, int fd, const LineLedger& ledger, uint64_t poll_ns,
                           uint64_t deadline, bool& shown) {
  for (;;) {
    const uint64_t now = view.now_ns();
    const LineAnswer queued = view.queued(fd);
    if (queued.kind == LineAnswer::Kind::kFailed) return WaitOutcome::kFailed;
    shown = queued.kind == LineAnswer::Kind::kValue;
    const bool empty = !shown || queued.value <= 0;
    if (empty && now >= ledger.free_at_ns) return WaitOutcome::kSent;
    if (now >= deadline) return WaitOutcome::kTimedOut;
    // No queued byte leaves faster than the line carries it.
    const uint64_t wake = empty ? ledger.free_at_ns : now + static_cast<uint64_t>(queued.value) * poll_ns;
    view.sleep_until_ns(std::min({wake, deadline, now + kLongestSleepNs}));
  }
}

// Step 2: the shift register empty, looked at once a byte time.
WaitOutcome wait_for_shift_register(LineView& view, int fd, LineLedger& ledger, uint64_t poll_ns,
                                    uint64_t deadline) {
  for (;;) {
    const LineAnswer empty = view.transmitter_empty(fd);
    if (empty.kind == LineAnswer::Kind::kFailed) return WaitOutcome::kFailed;
    if (empty.kind == LineAnswer::Kind::kUnsupported) {
      ledger.shift_register = ShiftRegister::kHidden;
      return WaitOutcome::kSent;
    }
    ledger.shift_register = ShiftRegister::kShown;
    if (empty.value != 0) return WaitOutcome::kSent;
    const uint64_t now = view.now_ns();
    if (now >= deadline) return WaitOutcome::kTimedOut;
    view.sleep_until_ns(std::min(now + poll_ns, deadline));
  }
}

}  // namespace

ShiftRegister shift_register_at_rest(LineView& view, int fd) {
  const LineAnswer empty = view.transmitter_empty(fd);
  switch (empty.kind) {
    case LineAnswer::Kind::kValue: return empty.value != 0 ? ShiftRegister::kShown : ShiftRegister::kHidden;
    case LineAnswer::Kind::kUnsupported: return ShiftRegister::kHidden;
    case LineAnswer::Kind::kFailed: break;
  }
  return ShiftRegister::kUnknown;
}

uint64_t byte_time_ns(const SerialLineState& line) {
  if (line.baud == 0) return 0;
  // In half bits, for one and a half stop bits.
  const uint64_t half_bits = 2u * (1u + line.data_bits + (line.parity == Parity::kNone ? 0u : 1u)) +
                             stop_half_bits(line.stop_bits);
  return half_bits * kNsPerSecond / (2u * static_cast<uint64_t>(line.baud));
}

void note_written(LineView& view, int fd, LineLedger& ledger, uint32_t count) {
  if (count == 0) return;
  const uint64_t now = view.now_ns();
  ledger.free_at_ns = std::max(now, ledger.free_at_ns) + count * ledger.byte_ns;
  ledger.unwaited += count;
  view.wrote(fd, count, now, ledger.byte_ns);
}

WaitOutcome wait_until_sent(LineView& view, int fd, LineLedger& ledger, const SerialTimeouts& timeouts) {
  const uint64_t deadline = deadline_of(ledger, timeouts, view.now_ns());
  const uint64_t poll_ns = ledger.byte_ns != 0 ? ledger.byte_ns : kUnknownSpeedPollNs;
  ledger.unwaited = 0;
  bool queue_shown = false;
  WaitOutcome outcome = wait_for_queue(view, fd, ledger, poll_ns, deadline, queue_shown);
  if (outcome != WaitOutcome::kSent) return outcome;
  if (ledger.shift_register != ShiftRegister::kHidden) {
    outcome = wait_for_shift_register(view, fd, ledger, poll_ns, deadline);
    if (outcome != WaitOutcome::kSent || ledger.shift_register == ShiftRegister::kShown) return outcome;
  }
  if (queue_shown) return WaitOutcome::kSent;
  // A driver that shows neither: only the system knows when it is done.
  return view.drain(fd) ? WaitOutcome::kSent : WaitOutcome::kFailed;
}

}  // namespace yurn::platform::posix
