// SPDX-License-Identifier: MIT
// Progress of a transfer on a terminal (bytes done of total, rate, time
// left), and Ctrl-C as a request to stop between pieces.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace yurn::cli {

// Transfers of more pieces than this show a bar.
inline constexpr size_t kFewPieces = 4;

class Progress {
 public:
  // Shown only when standard error is a terminal, `quiet` is off and the
  // transfer has more than a few pieces.
  Progress(std::string what, size_t total_bytes, size_t pieces, bool quiet);
  void update(size_t bytes_done);
  // Clears the bar, leaving the line for the summary.
  void finish();

 private:
  std::string what_;
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point start_;
};

// From now on Ctrl-C sets a flag instead of ending the program.
void catch_interrupt();
// The same for Ctrl-C and SIGTERM.
void catch_stop_signals();
bool interrupt_requested();

// A program stopped by signal n exits with 128 + n, as a shell reports it
// (130 for Ctrl-C, 143 for SIGTERM).
inline constexpr int kSignalExitBase = 128;
int stop_exit_code();

}  // namespace yurn::cli
