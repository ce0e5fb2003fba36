// SPDX-License-Identifier: MIT
// A line model seen through the platform's transmitter questions: the
// model decides what TIOCOUTQ, TIOCSERGETLSR and tcdrain answer and how
// long the drain takes, on a virtual clock (tests, in-process benchmarks)
// or the monotonic one (a real pseudo-terminal carrying the bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/posix/kernel_line.h"
#include "platform/posix/tx_empty_wait.h"
#include "sim/lines/line_model.h"

namespace yurn::sim {

class ModelClock {
 public:
  virtual ~ModelClock() = default;
  virtual uint64_t now_ns() = 0;
  virtual void sleep_until_ns(uint64_t when) = 0;
};

// Time moves only when someone sleeps (or the owner moves it).
class VirtualClock : public ModelClock {
 public:
  explicit VirtualClock(uint64_t start_ns = 1'000'000'000) : now_(start_ns) {}
  uint64_t now_ns() override { return now_; }
  void sleep_until_ns(uint64_t when) override {
    if (when > now_) now_ = when;
  }
  void advance_to(uint64_t when) { sleep_until_ns(when); }

 private:
  uint64_t now_;
};

// The monotonic clock, slept on the way the platform sleeps.
class WallClock : public ModelClock {
 public:
  uint64_t now_ns() override { return kernel_.now_ns(); }
  void sleep_until_ns(uint64_t when) override { kernel_.sleep_until_ns(when); }

 private:
  platform::posix::KernelLineView kernel_;
};

class ModelLineView : public platform::posix::LineView {
 public:
  using LineAnswer = platform::posix::LineAnswer;

  ModelLineView(LineModel& model, ModelClock& clock) : model_(model), clock_(clock) {}

  uint64_t now_ns() override { return clock_.now_ns(); }
  void sleep_until_ns(uint64_t when) override;
  LineAnswer queued(int fd) override;
  LineAnswer transmitter_empty(int fd) override;
  bool drain(int fd) override;
  void wrote(int fd, uint32_t count, uint64_t now_ns, uint64_t byte_ns) override;
  void purged(int fd) override;

  // The writes, questions and sleeps, in order, for tests to judge
  // the way the wait looks at the line.
  enum class Event : uint8_t { kWrote, kQueued, kTransmitterEmpty, kDrain, kSleep };
  struct Record {
    Event event;
    uint64_t at_ns;
  };
  const std::vector<Record>& record() const { return record_; }
  void clear_record() { record_.clear(); }
  // Keeps a record from now on (off by default: benchmarks ask millions).
  void keep_record(bool on) { keeping_ = on; }

 private:
  void note(Event event) {
    if (keeping_) record_.push_back({event, clock_.now_ns()});
  }
  LineModel& model_;
  ModelClock& clock_;
  bool keeping_ = false;
  std::vector<Record> record_;
};

}  // namespace yurn::sim
