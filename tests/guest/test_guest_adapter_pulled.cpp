// SPDX-License-Identifier: MIT
// The USB-serial adapter pulled in the middle of a long read: the host
// removes the device from the guest's xHCI controller, the FTDI driver
// hangs the tty up under the library, and the adapter is plugged back.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "guest_env.h"
#include "yurn_32.h"

namespace {

// The first-byte wait and one byte's limit: the longest a failing call may
// go on once its line is gone.
constexpr uint64_t kCallLimitMs = 2000 + 200;
// The reader leaves a request of the read unanswered: without the pull the
// call would end after this wait, with a time-out.
constexpr uint64_t kFirstByteWaitMs = 2000;
constexpr uint64_t kAtOnceMs = 100;

// Notes when a device node disappears: a thread blocked on inotify, so
// that watching costs the process nothing while the library waits.
class NodeWatch {
 public:
  explicit NodeWatch(const std::string& node)
      : name_(node.substr(node.rfind('/') + 1)),
        events_(inotify_init1(IN_CLOEXEC)),
        stop_(eventfd(0, EFD_CLOEXEC)),
        watched_(inotify_add_watch(events_, node.substr(0, node.rfind('/')).c_str(), IN_DELETE) >= 0),
        thread_([this] { run(); }) {}
  ~NodeWatch() {
    const uint64_t one = 1;
    if (write(stop_, &one, sizeof one) < 0) std::perror("eventfd");
    thread_.join();
    close(events_);
    close(stop_);
  }
  bool watching() const { return watched_; }
  // When the node went (monotonic ms), 0 if it has not.
  uint64_t gone_at() const { return gone_at_; }

 private:
  void run() {
    alignas(inotify_event) char buffer[4096];
    while (watched_ && gone_at_ == 0) {
      pollfd waits[2] = {{events_, POLLIN, 0}, {stop_, POLLIN, 0}};
      if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0) return;
      const ssize_t n = read(events_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) gone_at_ = guest::monotonic_ms();
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }
  std::string name_;
  int events_;
  int stop_;
  bool watched_;
  std::atomic<uint64_t> gone_at_{0};
  std::thread thread_;
};

TEST(AdapterPulled, TheReadFailsInItsLimitsWithoutSpinningAndTheNewNodeWorks) {
  const std::string node = guest::usb_tty_at_port(guest::kEepromUsbPort);
  ASSERT_FALSE(node.empty());
  // The host makes the reader leave one piece of the read unanswered and
  // pulls the adapter while the library waits for it.
  int32_t handle = ic_init_dev(node.c_str(), 115200);
  ASSERT_GT(handle, 0);

  std::vector<uint8_t> data(8192);
  int16_t result = 0;
  uint64_t started = 0, ended = 0, cpu_us = 0, gone = 0;
  {
    NodeWatch watch(node);
    ASSERT_TRUE(watch.watching());
    guest::tell_host("pull-while-waiting " + std::to_string(guest::kEepromUsbPort));
    started = guest::monotonic_ms();
    const uint64_t cpu_before = guest::process_cpu_us();
    result = srd_24c64(handle, 0, 8192, data.data());
    cpu_us = guest::process_cpu_us() - cpu_before;
    ended = guest::monotonic_ms();
    for (int i = 0; i < 100 && watch.gone_at() == 0; ++i) usleep(50'000);
    gone = watch.gone_at();
  }
  std::printf("@@guest measure pull: call %d after %lld ms, its end %+lld ms from the node's removal, "
              "process cpu %llu us\n", result,
              static_cast<long long>(ended - started),
              gone != 0 ? static_cast<long long>(ended) - static_cast<long long>(gone) : -1LL,
              static_cast<unsigned long long>(cpu_us));
  // The hang-up ends the wait: a failed read, not the time-out.
  EXPECT_EQ(result, YURN_READ_FAILED);
  EXPECT_LT(ended - started, kFirstByteWaitMs);
  ASSERT_NE(gone, 0u) << "the node never went: was the adapter pulled?";
  EXPECT_LE(ended, gone + kCallLimitMs);
  // Waiting is blocking in the kernel: a tenth of the call's time is far
  // above what the process spends on the bytes that came.
  EXPECT_LT(cpu_us, (ended - started) * 1000 / 10);

  // The handle is dead now: every later call says so at once.
  uint8_t version[10];
  const uint64_t again = guest::monotonic_ms();
  EXPECT_NE(srd_ver(handle, 10, version), 0);
  EXPECT_NE(srd_24c64(handle, 0, 16, data.data()), 0);
  EXPECT_LE(guest::monotonic_ms() - again, kAtOnceMs);
  EXPECT_EQ(ic_exit(handle), 0);

  guest::tell_host("plug " + std::to_string(guest::kEepromUsbPort));
  const std::string back = guest::wait_for_usb_tty(guest::kEepromUsbPort, 15'000);
  ASSERT_FALSE(back.empty()) << "the adapter did not come back";
  handle = ic_init_dev(back.c_str(), 115200);
  ASSERT_GT(handle, 0) << back;
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
  EXPECT_EQ(srd_24c64(handle, 0, 16, data.data()), 0);
  EXPECT_EQ(ic_exit(handle), 0);
}

}  // namespace
