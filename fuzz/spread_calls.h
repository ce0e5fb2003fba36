// SPDX-License-Identifier: MIT
// A spread of exports, at least a read and a write of every card family
// that has landed, each called with buffers the fuzz target guards.
// Later families add their calls to the table.
#pragma once

#include <cstdint>
#include <span>

namespace yurn::fuzz {

// Room for the longest reply's data, and for any call's output.
inline constexpr size_t kOutBytes = 1024;

struct SpreadCall {
  const char* name;
  // Runs the export on the handle; out holds kOutBytes writable bytes.
  int16_t (*run)(int32_t handle, uint8_t* out);
  // Bytes of out the call may write.
  size_t writes;
};

std::span<const SpreadCall> spread_calls();

}  // namespace yurn::fuzz
