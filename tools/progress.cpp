// SPDX-License-Identifier: MIT
#include "tools/progress.h"

#include <csignal>
#include <cstdio>

#include "tools/os/console.h"

namespace yurn::cli {

namespace {

constexpr int kBarWidth = 30;
constexpr double kBytesPerKib = 1024.0;

// The signal that asked the program to stop, 0 before any.
volatile sig_atomic_t stop_signal_number = 0;

// The handler does nothing but store to a volatile sig_atomic_t, which is one of the few things a
// signal handler may do. Printing or cleaning up belongs to the code that polls
// interrupt_requested().
void on_stop_signal(int signal_number) { stop_signal_number = signal_number; }

}  // namespace

Progress::Progress(std::string what, size_t total_bytes, size_t pieces, bool quiet)
    : what_(std::move(what)),
      total_(total_bytes),
      shown_(!quiet && pieces > kFewPieces && os::stderr_is_terminal()),
      start_(std::chrono::steady_clock::now()) {}

void Progress::update(size_t bytes_done) {
  // The zero test also protects the division by total_ that sizes the bar.
  if (!shown_ || total_ == 0) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(bytes_done) / seconds : 0;
  // The subtraction is unsigned, so callers must keep bytes_done at or below total_.
  const double left = rate > 0 ? static_cast<double>(total_ - bytes_done) / rate : 0;
  // Multiplying before dividing keeps the fraction: 512 of 2048 bytes gives 30 * 512 / 2048 = 7
  // marks and 23 blanks.
  const int filled = static_cast<int>(kBarWidth * bytes_done / total_);
  const std::string bar = std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kBarWidth - filled), ' ');
  std::fprintf(stderr, "\r%s [%s] %zu/%zu bytes %.1f KiB/s %.0f s left ", what_.c_str(), bar.c_str(), bytes_done,
               total_, rate / kBytesPerKib, left);
  std::fflush(stderr);
}

void Progress::finish() {
  if (!shown_) return;
  // Returns to the start of the line, then erases from there to its end.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

void catch_interrupt() { os::on_interrupt(on_stop_signal); }

void catch_stop_signals() {
  os::on_interrupt(on_stop_signal);
  os::on_terminate(on_stop_signal);
}

bool interrupt_requested() { return stop_signal_number != 0; }

int stop_exit_code() { return kSignalExitBase + stop_signal_number; }

}  // namespace yurn::cli
