// SPDX-License-Identifier: MIT
// A USB-to-serial bridge on full-speed USB under the usb-serial core's
// generic driver. A write waits in the driver's fifo until a bulk-out
// transfer takes it a 1 ms frame later; the bridge's own UART then sends
// it at the line's rate from its buffer. TIOCOUTQ is the generic
// chars_in_buffer: bytes the bridge has not taken. There is no
// TIOCSERGETLSR. tcdrain waits for the fifo to empty, then
// usb_serial_generic_wait_until_sent asks the driver's tx_empty (for an
// FTDI chip a control transfer of about one frame) and sleeps one jiffy
// (4 ms at 250 Hz) between asks, until the bridge reports its UART empty.
#pragma once

#include <algorithm>

#include "sim/lines/line_model.h"
#include "sim/lines/uart_line.h"

namespace yurn::sim {

inline constexpr uint64_t kUsbFrameNs = kNsPerMsLine;
inline constexpr size_t kBridgeBufferBytes = 256;

class UsbLine : public LineModel {
 public:
  const char* name() const override { return "usb"; }
  LineAnswer transmitter_empty(uint64_t now_ns) const override {
    return unless_hung_up(now_ns, {LineAnswer::Kind::kUnsupported, 0});
  }
  uint64_t drain_returns_at(uint64_t now_ns) const override {
    const uint64_t empty = line_empty_at();
    if (empty == kNever) return kNever;
    uint64_t ask = now_ns;
    if (!bytes().empty()) ask = std::max(ask, bytes().back().taken_ns);
    for (;;) {
      const uint64_t answered = ask + kUsbFrameNs;
      if (empty <= answered) return answered;
      ask = next_tick(answered + 1);
    }
  }
  // The bridge takes a request a frame after its write.
  uint64_t request_overhead_ns() const override { return kUsbFrameNs; }

 protected:
  uint64_t take_at(uint64_t ready) const override { return ready + kUsbFrameNs; }
  size_t capacity() const override { return kBridgeBufferBytes; }
};

}  // namespace yurn::sim
