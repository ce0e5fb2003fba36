// SPDX-License-Identifier: MIT
#include "tools/progress.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace yurn::cli {

namespace {

constexpr int kBarWidth = 30;

// The signal that asked the program to stop, 0 before any.
volatile sig_atomic_t stop_signal_number = 0;

void on_stop_signal(int signal_number) { stop_signal_number = signal_number; }

void catch_signal(int signal_number) {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  action.sa_flags = SA_RESTART;  // the piece under way finishes
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

Progress::Progress(std::string what, size_t total_bytes, size_t pieces, bool quiet)
    : what_(std::move(what)),
      total_(total_bytes),
      shown_(!quiet && pieces > kFewPieces && isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

void Progress::update(size_t bytes_done) {
  if (!shown_ || total_ == 0) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(bytes_done) / seconds : 0;
  const double left = rate > 0 ? static_cast<double>(total_ - bytes_done) / rate : 0;
  const int filled = static_cast<int>(kBarWidth * bytes_done / total_);
  const std::string bar = std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kBarWidth - filled), ' ');
  std::fprintf(stderr, "\r%s [%s] %zu/%zu bytes %.0f B/s %.0f s left ", what_.c_str(), bar.c_str(), bytes_done,
               total_, rate, left);
  std::fflush(stderr);
}

void Progress::finish() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

void catch_interrupt() { catch_signal(SIGINT); }

void catch_stop_signals() {
  catch_signal(SIGINT);
  catch_signal(SIGTERM);
}

bool interrupt_requested() { return stop_signal_number != 0; }

int stop_exit_code() { return kSignalExitBase + stop_signal_number; }

}  // namespace yurn::cli
