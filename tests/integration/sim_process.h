// SPDX-License-Identifier: MIT
// yurn-sim as a child process serving a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

class SimProcess {
 public:
  // With `console`, the test writes the reader's standard input (send);
  // without, it reads /dev/null.
  explicit SimProcess(const std::vector<std::string>& arguments = {}, bool console = false);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // The slave device, empty if the server did not start.
  const std::string& device() const { return device_; }
  // The request frames it logged, one hex line each (without the times and
  // the replies).
  std::vector<std::string> logged_frames() const;
  std::string raw_log() const;
  const std::string& log_path() const { return log_path_; }

  // A console line, and the next line the reader prints on standard output.
  void send(const std::string& line);
  std::string next_output_line();
  void close_console();

  // Stops it with this signal; its exit status (-1 if it did not exit).
  int stop(int signal_number);

 private:
  pid_t pid_ = -1;
  std::string device_;
  std::string log_path_;
  std::FILE* output_ = nullptr;
  int console_ = -1;
};
