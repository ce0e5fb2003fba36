// SPDX-License-Identifier: MIT
#include "platform/posix/kernel_line.h"

#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>

#include <cerrno>

namespace yurn::platform::posix {

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
// The finest slack there is (0 would mean "the default").
constexpr long kFineSlackNs = 1;

// An ioctl the driver does not have fails with one of these; anything
// else (EIO after a hang-up, ENODEV, EBADF) means the line is gone.
bool unsupported(int error) { return error == ENOTTY || error == EINVAL || error == EOPNOTSUPP; }

LineAnswer answer_of(int result, int value) {
  if (result == 0) return {LineAnswer::Kind::kValue, value};
  return {unsupported(errno) ? LineAnswer::Kind::kUnsupported : LineAnswer::Kind::kFailed, 0};
}

}  // namespace

uint64_t KernelLineView::now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * kNsPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

void KernelLineView::sleep_until_ns(uint64_t when) {
  const timespec at{static_cast<time_t>(when / kNsPerSecond), static_cast<long>(when % kNsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

LineAnswer KernelLineView::queued(int fd) {
  int pending = 0;
  const int result = ioctl(fd, TIOCOUTQ, &pending);
  return answer_of(result, pending);
}

LineAnswer KernelLineView::transmitter_empty(int fd) {
  unsigned int lsr = 0;
  const int result = ioctl(fd, TIOCSERGETLSR, &lsr);
  return answer_of(result, (lsr & TIOCSER_TEMT) != 0 ? 1 : 0);
}

bool KernelLineView::drain(int fd) {
  while (tcdrain(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

FineTimerSlack::FineTimerSlack() {
  const int current = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  if (current > kFineSlackNs && prctl(PR_SET_TIMERSLACK, kFineSlackNs, 0, 0, 0) == 0) saved_ = current;
}

FineTimerSlack::~FineTimerSlack() {
  if (saved_ > 0) prctl(PR_SET_TIMERSLACK, saved_, 0, 0, 0);
}

}  // namespace yurn::platform::posix
