// SPDX-License-Identifier: MIT
// Two threads, each with a session on a reader of its own over a
// pseudo-terminal: the process-wide values both set (the link kind at
// every open, the whole-page mode at every version read of a reader that
// asks for it) are shared soundly. Run under ThreadSanitizer with the
// library instrumented too (scripts/test.sh).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sim/virtual_reader.h"
#include "state/process_values.h"
#include "util/status.h"
#include "yurn_32.h"

namespace {

// A version that switches the whole-page mode on.
constexpr char kWholePageVersion[] = "RDSPC-SIM 1.00 ";
constexpr int kPollMs = 10;

// A virtual reader answering on a pseudo-terminal's master from a thread
// of its own.
class PtyReader {
 public:
  PtyReader() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
    reader_.version = kWholePageVersion;
    thread_ = std::thread([this] { serve(); });
  }
  ~PtyReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
  }
  PtyReader(const PtyReader&) = delete;
  PtyReader& operator=(const PtyReader&) = delete;
  const std::string& path() const { return path_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, kPollMs) <= 0) continue;
      uint8_t chunk[256];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) {
        // No slave open between two sessions: the master reports a hang-up.
        usleep(1000);
        continue;
      }
      reader_.host_write({chunk, static_cast<size_t>(n)}, 0);
      std::vector<uint8_t> reply;
      for (const yurn::sim::TimedByte& byte : reader_.outgoing()) reply.push_back(byte.value);
      reader_.outgoing().clear();
      for (size_t sent = 0; sent < reply.size();) {
        const ssize_t w = write(master_, reply.data() + sent, reply.size() - sent);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
      }
    }
  }

  int master_ = -1;
  std::string path_;
  yurn::sim::VirtualReader reader_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Opens, asks and closes a session on the reader again and again.
void run_sessions(const std::string& path, std::atomic<int>& failures) {
  constexpr int kRounds = 20;
  constexpr int16_t kVersionLength = 18;
  for (int round = 0; round < kRounds; ++round) {
    const int32_t handle = ic_init_dev(path.c_str(), 115200);
    if (handle <= 0) {
      ++failures;
      continue;
    }
    uint8_t version[kVersionLength] = {};
    int16_t state = 0;
    if (srd_ver(handle, kVersionLength, version) != 0 || std::memcmp(version, "RDSPC", 5) != 0) ++failures;
    if (get_status0(handle, &state) != 0) ++failures;
    if (ic_exit(handle) != 0) ++failures;
  }
}

TEST(PosixTwoReaders, TwoThreadsEachRunSessionsOnTheirOwnReader) {
  yurn::reset_process_values();
  PtyReader first;
  PtyReader second;
  ASSERT_FALSE(first.path().empty());
  ASSERT_FALSE(second.path().empty());
  std::atomic<int> failures{0};
  std::thread a(run_sessions, std::cref(first.path()), std::ref(failures));
  std::thread b(run_sessions, std::cref(second.path()), std::ref(failures));
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_TRUE(yurn::process_values().whole_page_mode);
  EXPECT_EQ(yurn::process_values().link_kind, static_cast<int32_t>(yurn::LinkKind::kByte));
  yurn::reset_process_values();
}

}  // namespace
