// SPDX-License-Identifier: MIT
// The kernel's answers about a serial port's transmitter, and the timer
// precision the transmit-empty wait sleeps with.
#pragma once

#include "platform/posix/tx_empty_wait.h"

namespace yurn::platform::posix {

// TIOCOUTQ, TIOCSERGETLSR and tcdrain on the descriptor; the monotonic
// clock, slept on with clock_nanosleep.
class KernelLineView : public LineView {
 public:
  uint64_t now_ns() override;
  void sleep_until_ns(uint64_t when) override;
  LineAnswer queued(int fd) override;
  LineAnswer transmitter_empty(int fd) override;
  bool drain(int fd) override;
};

// While it lives, the calling thread's timers expire when asked: the
// default slack of 50 us would add more than half a byte time at 115200
// to every sleep of the wait. The thread's own slack comes back after.
class FineTimerSlack {
 public:
  FineTimerSlack();
  ~FineTimerSlack();
  FineTimerSlack(const FineTimerSlack&) = delete;
  FineTimerSlack& operator=(const FineTimerSlack&) = delete;

 private:
  long saved_ = -1;  // the slack to restore; -1: left as it was
};

}  // namespace yurn::platform::posix
