// SPDX-License-Identifier: MIT
// The timing of a real serial line for the virtual reader on a
// pseudo-terminal, where bytes otherwise cross at once: each byte takes
// ten bit times at the port's speed in either direction, one after
// another, and the reader starts its answer its own answer time after the
// request's last byte has reached it. Times are nanoseconds on any
// monotonic clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "sim/virtual_reader.h"

namespace yurn::sim {

inline constexpr uint32_t kBitsPerByte = 10;  // start, eight data, stop

// Nanoseconds one byte takes on the line at this speed (0: none).
uint64_t byte_time_ns(uint32_t baud);

class PacedLine {
 public:
  explicit PacedLine(uint64_t answer_ns = 0) : answer_ns_(answer_ns) {}

  // The port's speed as the host set it last; 0 leaves it as it was.
  void set_speed(uint32_t baud);
  uint64_t byte_ns() const { return byte_ns_; }

  // The host wrote `count` bytes, taken from the line at now_ns: when the
  // last of them has reached the reader.
  uint64_t hear(size_t count, uint64_t now_ns);
  // Takes over the reply bytes the reader queued at queued_ms for a
  // request heard at heard_ns. Each keeps the delay the reader gave it
  // (a late byte stays late), and none crosses before the one before it
  // has.
  void answer(std::deque<TimedByte>& queued, uint32_t queued_ms, uint64_t heard_ns);
  // The reply bytes that have reached the host by now_ns, in order, at
  // most `most` of them.
  std::vector<uint8_t> arrived(uint64_t now_ns, size_t most = SIZE_MAX);
  // When the next reply byte will have reached the host; none if no byte
  // is on its way.
  std::optional<uint64_t> next_arrival() const;

 private:
  struct Crossing {
    uint8_t value;
    uint64_t arrives_ns;
  };
  uint64_t answer_ns_;
  uint64_t byte_ns_ = byte_time_ns(115200);
  uint64_t to_reader_free_ns_ = 0;
  uint64_t to_host_free_ns_ = 0;
  std::deque<Crossing> on_the_way_;
};

}  // namespace yurn::sim
