// SPDX-License-Identifier: MIT
// yurn-sim on a pseudo-terminal with a line's timing (--pace), for the
// wall-clock benchmarks, and the traffic its frame log shows.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace yurn::bench {

// The frames the reader logged: how many requests, and their bytes and
// their replies' bytes together.
struct Traffic {
  size_t exchanges = 0;
  size_t bytes = 0;
};

Traffic logged_traffic(const std::string& log_path);

// yurn-sim serving the card with a paced line, logging its frames; it is
// stopped when this ends.
class PacedSim {
 public:
  PacedSim(const std::string& program, uint32_t answer_us, const char* card, const std::string& log_path);
  ~PacedSim();
  PacedSim(const PacedSim&) = delete;
  PacedSim& operator=(const PacedSim&) = delete;

  // The pseudo-terminal's slave; empty when the program did not start.
  const std::string& device() const { return device_; }

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
  std::string device_;
};

}  // namespace yurn::bench
