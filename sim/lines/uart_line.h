// SPDX-License-Identifier: MIT
// A 16550-style UART under the kernel's serial_core (8250 driver). Written
// bytes wait in the core's circular buffer until the 16-byte transmit FIFO
// has room, then leave one after another at ten bit times each through the
// shift register. TIOCOUTQ is uart_chars_in_buffer: the circular buffer
// only. TIOCSERGETLSR is uart_get_lsr_info: TEMT once FIFO and shift
// register are empty. tcdrain first waits for the circular buffer to
// empty, then uart_wait_until_sent polls tx_empty with msleep, at least one
// jiffy per look: it returns on a tick of the 250 Hz timer (4 ms) after the
// line has emptied, unless the line was empty when it was called.
#pragma once

#include "sim/lines/line_model.h"

namespace yurn::sim {

inline constexpr uint64_t kTickNs = 4 * kNsPerMsLine;  // one jiffy at 250 Hz
inline constexpr size_t kUartFifoBytes = 16;

// The first timer tick at or after t.
inline uint64_t next_tick(uint64_t t) { return (t + kTickNs - 1) / kTickNs * kTickNs; }

class UartLine : public LineModel {
 public:
  const char* name() const override { return "uart"; }
  uint64_t drain_returns_at(uint64_t now_ns) const override {
    const uint64_t empty = line_empty_at();
    if (empty <= now_ns) return now_ns;
    return empty == kNever ? kNever : next_tick(empty);
  }

 protected:
  size_t capacity() const override { return kUartFifoBytes; }
};

}  // namespace yurn::sim
