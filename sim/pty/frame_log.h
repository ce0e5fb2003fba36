// SPDX-License-Identifier: MIT
// yurn-sim's --log: every request frame and the reply to it, one hex line
// each with the wall-clock time, "HH:MM:SS.mmm > AA ..." for a request and
// "HH:MM:SS.mmm < 55 ..." for its reply ("<" alone: no reply).
#pragma once

#include <cstdio>
#include <string>

#include "sim/virtual_reader.h"

namespace yurn::sim {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // False with errno set when the file cannot be written.
  bool open(const std::string& path);
  // Logs what the reader answered since the last call, then forgets it.
  void drain(VirtualReader& reader);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace yurn::sim
