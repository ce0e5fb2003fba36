// SPDX-License-Identifier: MIT
// A pseudo-terminal with the virtual reader on its master, pacing what it
// reads at the line's speed (yurn-sim --pace). The pty driver hands each
// written byte to the other side at once: TIOCOUTQ is always 0 (the pty
// has no chars_in_buffer of its own), TIOCSERGETLSR fails with ENOTTY (no
// serial_core behind it), and tcdrain returns at once. The wire is the far
// end's: bytes reach the reader ten bit times apart.
#pragma once

#include "sim/lines/line_model.h"

namespace yurn::sim {

class PtyLine : public LineModel {
 public:
  const char* name() const override { return "pty"; }
  LineAnswer transmitter_empty(uint64_t now_ns) const override {
    return unless_hung_up(now_ns, {LineAnswer::Kind::kUnsupported, 0});
  }
  uint64_t drain_returns_at(uint64_t now_ns) const override { return now_ns; }
};

}  // namespace yurn::sim
