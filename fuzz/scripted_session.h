// SPDX-License-Identifier: MIT
// What every fuzz target shares: a session opened on a scripted platform
// fed from the fuzzer's input, and a check that stops the run loudly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/platform.h"
#include "sim/scripted_platform.h"
#include "state/process_values.h"
#include "yurn_32.h"

namespace yurn::fuzz {

// A broken promise of the library: report it and abort, so that the
// fuzzer keeps the input.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

// ic_init on a scripted platform whose reply blocks come from `input`;
// with a HID report length, over the HID link.
class ScriptedSession {
 public:
  explicit ScriptedSession(std::span<const uint8_t> input, int32_t hid_report_length = 0)
      : os_(sim::reply_blocks(input)) {
    reset_process_values();
    if (hid_report_length != 0) os_.attach_hid(hid_report_length);
    platform::install(&os_);
    handle_ = ic_init(0, 115200);
  }
  ~ScriptedSession() {
    if (handle_ > 0) ic_exit(handle_);
    platform::install(nullptr);
    reset_process_values();
  }
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  int32_t handle() const { return handle_; }
  sim::ScriptedPlatform& os() { return os_; }

 private:
  sim::ScriptedPlatform os_;
  int32_t handle_ = 0;
};

// The parallel-port reader's registers on a scripted platform whose
// register reads come from `input`, on the byte link as an open of a
// parallel port leaves it; the registers are not yet acquired.
class ScriptedPorts {
 public:
  explicit ScriptedPorts(std::span<const uint8_t> input) : os_({}) {
    reset_process_values();
    process_values().link_kind = static_cast<int32_t>(LinkKind::kByte);
    os_.attach_parallel({input.begin(), input.end()});
    platform::install(&os_);
  }
  ~ScriptedPorts() {
    platform::install(nullptr);
    reset_process_values();
  }
  ScriptedPorts(const ScriptedPorts&) = delete;
  ScriptedPorts& operator=(const ScriptedPorts&) = delete;

  sim::ScriptedPlatform& os() { return os_; }

 private:
  sim::ScriptedPlatform os_;
};

}  // namespace yurn::fuzz
