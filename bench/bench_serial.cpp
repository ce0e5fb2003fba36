// SPDX-License-Identifier: MIT
// CPU per byte of the serial path against a minimal loop that makes the same
// per-byte system calls over a pseudo-terminal: purge, then for each request
// byte a one-byte write and the transmit-empty wait's calls (the timer
// slack set and restored, the output queue asked, a sleep to the byte's
// line time at 115200, the queue asked again); poll and one-byte read for
// each reply byte.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "link/exchange.h"
#include "link/frame.h"
#include "platform/platform.h"
#include "yurn_32.h"

namespace {

constexpr size_t kRequestSize = 12;
constexpr uint64_t kByteNs = 86'805;  // ten bit times at 115200
constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint16_t kReplyData = 16;

// A reader on the pty's master: answers each 12-byte request with a
// 16-byte reply, at once.
class Responder {
 public:
  Responder() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_path_ = ptsname(master_);
    // Kept open for the object's whole life. On Linux, reads on the master fail while no slave
    // descriptor is open, which would happen between one benchmark's close and the next one's
    // open.
    const int hold = open(slave_path_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(hold, &raw);
    // Raw mode turns off echo, which would send reply bytes back to the master to be counted as
    // requests, and line buffering, which would hold a reply back until a newline.
    cfmakeraw(&raw);
    tcsetattr(hold, TCSANOW, &raw);
    hold_ = hold;
    std::vector<uint8_t> data(kReplyData, 0x5A);
    // Four header bytes, 16 data bytes and the check byte put 21 bytes on the line. The sixteen
    // equal data bytes cancel in the XOR, so the check byte is 0x55 ^ 0x10 = 0x45.
    reply_ = {0x55, 0x00, 0x00, static_cast<uint8_t>(kReplyData)};
    reply_.insert(reply_.end(), data.begin(), data.end());
    uint8_t check = 0;
    for (uint8_t b : reply_) check ^= b;
    reply_.push_back(check);
    // Started last, because serve() reads master_ and reply_ without a lock.
    thread_ = std::thread([this] { serve(); });
  }
  ~Responder() {
    // serve() notices the flag within its 50 ms poll timeout. The join comes before the closes, so
    // the thread never uses a closed descriptor.
    stop_ = true;
    thread_.join();
    close(hold_);
    close(master_);
  }
  const std::string& slave_path() const { return slave_path_; }
  size_t reply_size() const { return reply_.size(); }

 private:
  void serve() {
    std::array<uint8_t, 256> buffer{};
    // Requests may arrive split or joined, so bytes carry over between reads: 11 pending bytes get
    // no answer, while 30 get two replies and leave 6.
    size_t pending = 0;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = read(master_, buffer.data(), buffer.size());
      if (n <= 0) continue;
      pending += static_cast<size_t>(n);
      while (pending >= kRequestSize) {
        pending -= kRequestSize;
        (void)!write(master_, reply_.data(), reply_.size());
      }
    }
  }

  int master_ = -1;
  int hold_ = -1;
  std::string slave_path_;
  std::vector<uint8_t> reply_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

Responder& responder() {
  static Responder r;
  return r;
}

uint64_t monotonic_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * kNsPerSecond + static_cast<uint64_t>(t.tv_nsec);
}

// One request byte the way the platform sends it, with nothing around it.
void write_and_wait(int fd, const uint8_t* byte) {
  if (write(fd, byte, 1) != 1) std::abort();
  const uint64_t written = monotonic_ns();
  const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0);
  int queued = 0;
  ioctl(fd, TIOCOUTQ, &queued);
  const uint64_t free_at = written + kByteNs;
  const timespec at{static_cast<time_t>(free_at / kNsPerSecond), static_cast<long>(free_at % kNsPerSecond)};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
  ioctl(fd, TIOCOUTQ, &queued);
  prctl(PR_SET_TIMERSLACK, slack, 0, 0, 0);
}


}  // namespace

static void MinimalLoop(benchmark::State& state) {
  const int fd = open(responder().slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  const auto request =
      yurn::link::RequestFrame::with_count(0xB7, yurn::link::kReaderTarget, yurn::link::AddressField::at(0), kReplyData);
  std::array<uint8_t, 64> reply{};
  for (auto _ : state) {
    tcflush(fd, TCIOFLUSH);
    for (size_t i = 0; i < request.size(); ++i) write_and_wait(fd, request.data() + i);
    for (size_t i = 0; i < responder().reply_size(); ++i) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) != 1 || read(fd, &reply[i], 1) != 1) std::abort();
    }
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (request.size() + responder().reply_size())));
  close(fd);
}
BENCHMARK(MinimalLoop);

static void LibraryExchange(benchmark::State& state) {
  const int32_t handle = ic_init_dev(responder().slave_path().c_str(), 115200);
  if (handle <= 0) {
    state.SkipWithError("could not open the pseudo-terminal");
    return;
  }
  const auto request =
      yurn::link::RequestFrame::with_count(0xB7, yurn::link::kReaderTarget, yurn::link::AddressField::at(0), kReplyData);
  yurn::link::ReplyFrame reply;
  for (auto _ : state) {
    if (yurn::link::transact(handle, request, reply) != 0) std::abort();
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (request.size() + responder().reply_size())));
  ic_exit(handle);
}
BENCHMARK(LibraryExchange);

BENCHMARK_MAIN();
