// SPDX-License-Identifier: MIT
// A HID reader whose reply reports are scripted one by one, on the virtual
// clock: each report may come late (the gets before it answer "not ready"
// or fail), a set may be refused, and every set and get is recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "link/hid.h"
#include "sim/sim_platform.h"

namespace yurn::testing {

class HidScript : public sim::SimPlatform {
 public:
  using Bytes = std::vector<uint8_t>;

  struct Report {
    Bytes bytes;                 // report number first
    uint32_t ready_after_ms = 0;    // counted from the last set or the report before
    int gets_before = 0;            // gets answered before it comes
    bool fail_until_ready = false;  // those gets fail instead of answering "not ready"
  };

  explicit HidScript(sim::VirtualReader& reader, int32_t report_length = 255) : SimPlatform(reader) {
    HidDevice device;
    device.feature_report_length = report_length;
    device.wired = false;  // the script answers, not the reader
    hid_devices = {device};
  }

  // Reply reports still to come; once used up, every get says "not ready".
  std::deque<Report> replies;
  // 1-based number of the set that the device refuses (0: none).
  int refuse_set = 0;
  std::vector<Bytes> sets;          // every report set, at its given length
  std::vector<uint32_t> get_times;  // when each get was made
  int delivered = 0;                // reply reports handed out

  bool hid_set_feature(platform::OsHandle, const uint8_t* report, uint32_t length) override {
    sets.emplace_back(report, report + length);
    last_delivery_ = now();
    return static_cast<int>(sets.size()) != refuse_set;
  }

  bool hid_get_feature(platform::OsHandle, uint8_t* report, uint32_t length) override {
    get_times.push_back(now());
    set_now(now() + 1);  // a get costs time, so every poll loop ends
    std::fill(report, report + length, 0);
    if (replies.empty() || now() - last_delivery_ < replies.front().ready_after_ms ||
        gets_waited_ < replies.front().gets_before) {
      ++gets_waited_;
      if (!replies.empty() && replies.front().fail_until_ready) return false;
      report[0] = link::kHidReportNumber;
      report[1] = link::kHidNotReady;
      return true;
    }
    const Bytes& bytes = replies.front().bytes;
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), length), report);
    replies.pop_front();
    last_delivery_ = now();
    gets_waited_ = 0;
    ++delivered;
    return true;
  }

 private:
  uint32_t last_delivery_ = 0;
  int gets_waited_ = 0;
};

// The reports that carry a reply frame: report number 6, then up to 254
// frame bytes each.
inline std::vector<HidScript::Report> reply_reports(const std::vector<uint8_t>& frame, uint32_t ready_after_ms = 0) {
  std::vector<HidScript::Report> reports;
  for (size_t at = 0; at < frame.size(); at += link::kHidReplyPiece) {
    HidScript::Report report;
    report.bytes.push_back(link::kHidReportNumber);
    const size_t end = std::min(frame.size(), at + link::kHidReplyPiece);
    report.bytes.insert(report.bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(at),
                        frame.begin() + static_cast<std::ptrdiff_t>(end));
    report.ready_after_ms = ready_after_ms;
    reports.push_back(report);
  }
  return reports;
}

}  // namespace yurn::testing
