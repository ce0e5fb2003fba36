// SPDX-License-Identifier: MIT
// The transmit-empty wait of a POSIX serial port, at the wire's pace.
//
// The kernel's own drain sleeps whole timer ticks while the last byte is
// still leaving: serial_core checks the UART once per jiffy, the usb-serial
// core asks the adapter once per jiffy. At 250 Hz that is 4 ms against
// 87 us for a byte at 115200. This wait counts the bytes' own line time
// instead, then looks at the driver's queue and, where the driver shows
// it, the UART's shift register, at intervals of about one byte time and
// asleep on the monotonic clock in between. The system's drain is left
// for drivers that show neither.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace yurn::platform::posix {

// One answer of a driver to a question about its transmitter.
struct LineAnswer {
  enum class Kind : uint8_t {
    kValue,        // `value` holds the answer
    kUnsupported,  // the driver does not answer this question
    kFailed,       // the line is gone (hang-up, device removed)
  };
  Kind kind = Kind::kFailed;
  int value = 0;
};

// What the wait sees of a port: the driver's answers and the clock. The
// kernel answers on a real port; the line models of the virtual side stand
// in for it, so that the wait can be tested and measured on each kind of
// line.
class LineView {
 public:
  virtual ~LineView() = default;
  // Nanoseconds on a monotonic clock.
  virtual uint64_t now_ns() = 0;
  // Returns once the clock shows `when` (at once if it does already).
  virtual void sleep_until_ns(uint64_t when) = 0;
  // TIOCOUTQ: bytes the driver still holds.
  virtual LineAnswer queued(int fd) = 0;
  // TIOCSERGETLSR: 1 when the transmitter, shift register included, is empty.
  virtual LineAnswer transmitter_empty(int fd) = 0;
  // tcdrain: false when the line failed.
  virtual bool drain(int fd) = 0;
  // The port took `count` bytes at now_ns, each byte_ns long on the wire
  // (a model follows its line with this; the kernel needs nothing).
  virtual void wrote(int /*fd*/, uint32_t /*count*/, uint64_t /*now_ns*/, uint64_t /*byte_ns*/) {}
  // The port's pending output and input were thrown away.
  virtual void purged(int /*fd*/) {}
};

// Whether a port's driver answers TIOCSERGETLSR: learnt when the port
// opens (shift_register_at_rest), else on the first wait.
enum class ShiftRegister : uint8_t { kUnknown, kShown, kHidden };

// What the wait keeps of a port between calls.
struct LineLedger {
  uint64_t byte_ns = 0;     // one byte's line time at the port's speed; 0: unknown
  uint64_t free_at_ns = 0;  // the earliest the bytes written so far can have left the wire
  uint32_t unwaited = 0;    // bytes written since the last wait
  ShiftRegister shift_register = ShiftRegister::kUnknown;
};

// What a port's line status is worth, asked when it has just opened and
// nothing of ours is on the wire: shown when it reads the transmitter
// empty; hidden when the driver has no such answer, or when it reads "not
// empty" at rest (a USB bridge whose status packets do not carry the flag,
// or have not come yet, tells nothing by it: the queue and the line time
// decide there). Unknown when the question itself failed.
ShiftRegister shift_register_at_rest(LineView& view, int fd);

// Line time of one byte in these settings: start bit, data bits, parity
// bit, stop bits (1041 us at 9600 in 8N1). 0 when the speed is 0.
uint64_t byte_time_ns(const SerialLineState& line);

// Books `count` bytes that the port took just now, and tells the view. The
// line time counts from the write's end: a UART may start the first byte
// anywhere within the write call, and a look at its shift register one
// byte time after the call's start would often come too early and cost a
// whole byte time more.
void note_written(LineView& view, int fd, LineLedger& ledger, uint32_t count);

enum class WaitOutcome { kSent, kTimedOut, kFailed };

// Waits until every byte written since the last wait has left the wire:
// the driver's queue empty and the bytes' line time passed, then the shift
// register empty where the driver shows it; the system's drain only where
// the driver shows neither. The port's write time-out (constant plus per
// byte for the bytes written) bounds the wait beyond the line time still
// owed; no limit when both are 0.
WaitOutcome wait_until_sent(LineView& view, int fd, LineLedger& ledger, const SerialTimeouts& timeouts);

}  // namespace yurn::platform::posix
