// SPDX-License-Identifier: MIT
#include "sim_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

// Starts yurn-sim as a child with its output on a pipe and, with a console, its input on a second
// one. The constructor blocks until the child prints its first line, which becomes the device.
// Requests are read back from the log file, which lasts until the destructor has stopped the
// child.
SimProcess::SimProcess(const std::vector<std::string>& arguments, bool console) {
  char log_template[] = "/tmp/yurn-sim-log-XXXXXX";
  const int log_fd = mkstemp(log_template);
  if (log_fd >= 0) close(log_fd);
  log_path_ = log_template;

  int out[2];
  int in[2] = {-1, -1};
  if (pipe(out) != 0 || (console && pipe(in) != 0)) return;
  pid_ = fork();
  if (pid_ == 0) {
    // No console: a test's terminal is not the reader's standard input.
    const int input = console ? in[0] : open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // If the child kept this write end, it would not see end of input when the test closes the
    // console.
    if (console) close(in[1]);
    std::vector<std::string> args = {YURN_SIM_PATH, "--log", log_path_};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; the pipe then closes with no line written, and device_ stays
    // empty.
    _exit(127);
  }
  close(out[1]);
  if (console) {
    close(in[0]);
    console_ = in[1];
  }
  output_ = fdopen(out[0], "r");
  device_ = next_output_line();
}

SimProcess::~SimProcess() {
  stop(SIGTERM);
  std::remove(log_path_.c_str());
}

std::string SimProcess::next_output_line() {
  char line[256];
  if (output_ == nullptr || std::fgets(line, sizeof line, output_) == nullptr) return {};
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void SimProcess::send(const std::string& line) {
  const std::string text = line + "\n";
  // A short or failed write closes the console, and later lines are dropped.
  if (console_ >= 0 && write(console_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) close_console();
}

void SimProcess::close_console() {
  if (console_ >= 0) close(console_);
  console_ = -1;
}

int SimProcess::stop(int signal_number) {
  close_console();
  int status = -1;
  if (pid_ > 0) {
    // waitpid reaps the child before pid_ is cleared, so the destructor can call this again after
    // a test has: the second call signals nothing and returns -1.
    kill(pid_, signal_number);
    waitpid(pid_, &status, 0);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_ = -1;
  if (output_ != nullptr) std::fclose(output_);
  output_ = nullptr;
  return status;
}

std::vector<std::string> SimProcess::logged_frames() const {
  std::vector<std::string> frames;
  std::ifstream in(log_path_);
  // Lines are "HH:MM:SS.mmm > frame" for requests, "... < frame" for replies.
  const std::string request_mark = " > ";
  for (std::string line; std::getline(in, line);) {
    // Replies carry " < " instead, so they are skipped here.
    const size_t mark = line.find(request_mark);
    if (mark != std::string::npos) frames.push_back(line.substr(mark + request_mark.size()));
  }
  return frames;
}

std::string SimProcess::raw_log() const {
  std::ifstream in(log_path_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
