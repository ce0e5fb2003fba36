// SPDX-License-Identifier: MIT
#include "sim/pty/frame_log.h"

#include <time.h>

#include <cstdint>
#include <vector>

namespace yurn::sim {

namespace {

// Turns the reader's recorded frames into text and then empties the record. Requests and replies
// are paired by their index. The time is read as each line is written, so it tells when drain ran,
// not when the bytes crossed.
constexpr long kNanosecondsPerMs = 1000000;

void write_stamp(std::FILE* file) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  std::fprintf(file, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min, local.tm_sec,
               now.tv_nsec / kNanosecondsPerMs);
}

void write_line(std::FILE* file, char direction, const std::vector<uint8_t>& frame) {
  write_stamp(file);
  std::fprintf(file, " %c", direction);
  for (uint8_t byte : frame) std::fprintf(file, " %02X", byte);
  std::fputc('\n', file);
}

}  // namespace

FrameLog::~FrameLog() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FrameLog::open(const std::string& path) {
  // Mode "w" empties a log that is already there.
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void FrameLog::drain(VirtualReader& reader) {
  if (file_ != nullptr) {
    const auto& requests = reader.requests();
    const auto& replies = reader.replies();
    for (size_t i = 0; i < requests.size(); ++i) {
      write_line(file_, '>', requests[i]);
      write_line(file_, '<', i < replies.size() ? replies[i] : std::vector<uint8_t>{});
    }
    // Flushing on each call lets the log be followed while the reader serves.
    std::fflush(file_);
  }
  // Done without a log file too, so the recorded frames do not pile up.
  reader.clear_requests();
}

}  // namespace yurn::sim
