// SPDX-License-Identifier: MIT
#include "sim/paced_line.h"

#include <algorithm>

namespace yurn::sim {

namespace {

// Paces bytes by remembering, for each direction, when the line is next free. Replies pass from
// answer into a queue in arrival order, which next_arrival looks at and arrived empties. The
// request's end may come from hear or from the caller's own timing.
constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;

}  // namespace

uint64_t byte_time_ns(uint32_t baud) { return baud == 0 ? 0 : kBitsPerByte * kNsPerSecond / baud; }

void PacedLine::set_speed(uint32_t baud) {
  if (baud != 0) byte_ns_ = byte_time_ns(baud);
}

uint64_t PacedLine::hear(size_t count, uint64_t now_ns) {
  to_reader_free_ns_ = std::max(now_ns, to_reader_free_ns_) + count * byte_ns_;
  return to_reader_free_ns_;
}

void PacedLine::answer(std::deque<TimedByte>& queued, uint32_t queued_ms, uint64_t heard_ns) {
  for (const TimedByte& byte : queued) {
    // The signed difference survives a wrap of the millisecond count: ready_at 5 with queued_ms
    // 4294967294 gives 7.
    const auto delay_ms = static_cast<int32_t>(byte.ready_at - queued_ms);
    const uint64_t ready = heard_ns + answer_ns_ + static_cast<uint64_t>(std::max(delay_ms, 0)) * kNsPerMs;
    // Two bytes ready together at 115200 baud arrive 86805 and 173610 ns later on a free line.
    to_host_free_ns_ = std::max(ready, to_host_free_ns_) + byte_ns_;
    on_the_way_.push_back({byte.value, to_host_free_ns_});
  }
  queued.clear();
}

std::vector<uint8_t> PacedLine::arrived(uint64_t now_ns, size_t most) {
  std::vector<uint8_t> bytes;
  while (bytes.size() < most && !on_the_way_.empty() && on_the_way_.front().arrives_ns <= now_ns) {
    bytes.push_back(on_the_way_.front().value);
    on_the_way_.pop_front();
  }
  return bytes;
}

std::optional<uint64_t> PacedLine::next_arrival() const {
  if (on_the_way_.empty()) return std::nullopt;
  return on_the_way_.front().arrives_ns;
}

}  // namespace yurn::sim
