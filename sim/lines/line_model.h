// SPDX-License-Identifier: MIT
// A serial line's transmitter as its driver shows it to the host, as a
// function of time: when the device takes each written byte from the
// driver's queue, when the byte is on the wire, and what TIOCOUTQ,
// TIOCSERGETLSR and tcdrain answer. The kinds of line (pty_line.h,
// uart_line.h, usb_line.h) differ in a few rules, each standing for what a
// kernel driver does; this holds the schedule they share. Times are
// nanoseconds on whatever clock the model's view runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/tx_empty_wait.h"

namespace yurn::sim {

inline constexpr uint64_t kNever = UINT64_MAX;
inline constexpr uint64_t kNsPerMsLine = 1'000'000;

// One written byte's way out.
struct ByteOnLine {
  uint64_t written_ns;  // the host's write took it
  uint64_t taken_ns;    // the device took it from the driver's queue
  uint64_t start_ns;    // its start bit goes on the wire
  uint64_t end_ns;      // its stop bit has left: the far end has it
};

class LineModel {
 public:
  using LineAnswer = platform::posix::LineAnswer;

  virtual ~LineModel() = default;
  virtual const char* name() const = 0;

  // The host wrote `count` bytes at now_ns, each byte_ns long on the wire.
  void write(uint32_t count, uint64_t now_ns, uint64_t byte_ns);
  // The driver's output is flushed: bytes the device has not taken go.
  void purge(uint64_t now_ns);

  // Bytes written from now on never go on the wire: flow control holds it.
  void hold() { held_ = true; }
  // Every question from at_ns on fails: the line hung up.
  void hang_up(uint64_t at_ns) { hung_up_at_ = at_ns; }
  bool hung_up(uint64_t now_ns) const { return now_ns >= hung_up_at_; }
  // The device's bit clock runs this many thousandths slow (a UART's
  // divisor error), so bytes take longer than their nominal line time.
  void run_slow(uint32_t permille) { slow_permille_ = permille; }
  // The driver answers no TIOCOUTQ (a rare driver without chars_in_buffer).
  void hide_queue() { queue_hidden_ = true; }
  // The driver answers TIOCSERGETLSR but never reads the transmitter empty:
  // ftdi_sio takes the flag from the bridge's status packets, and a bridge
  // whose packets lack it (qemu's usb-serial) keeps it clear for good.
  void never_show_empty() { empty_never_shown_ = true; }

  // TIOCOUTQ: bytes written and not yet taken by the device.
  LineAnswer queued(uint64_t now_ns) const;
  // TIOCSERGETLSR.
  virtual LineAnswer transmitter_empty(uint64_t now_ns) const;
  // When a tcdrain called at now_ns returns; kNever on a held line.
  virtual uint64_t drain_returns_at(uint64_t now_ns) const = 0;
  // When the last byte written has left the wire (kNever: held).
  uint64_t line_empty_at() const { return bytes_.empty() ? 0 : bytes_.back().end_ns; }

  // Every byte written, in order.
  const std::vector<ByteOnLine>& bytes() const { return bytes_; }
  // What a request costs beyond its bytes' line time, at the least.
  virtual uint64_t request_overhead_ns() const { return 0; }

 protected:
  // When the device takes a byte it has room for from `ready` on.
  virtual uint64_t take_at(uint64_t ready) const { return ready; }
  // Bytes the device holds besides the one on the wire; 0: no limit.
  virtual size_t capacity() const { return 0; }
  LineAnswer unless_hung_up(uint64_t now_ns, LineAnswer answer) const;

 private:
  std::vector<ByteOnLine> bytes_;
  bool held_ = false;
  bool queue_hidden_ = false;
  bool empty_never_shown_ = false;
  uint64_t hung_up_at_ = kNever;
  uint32_t slow_permille_ = 0;
};

// "pty", "uart" or "usb"; nullptr for any other name.
std::unique_ptr<LineModel> make_line_model(const std::string& name);
// The names make_line_model knows, in the order benchmarks show them.
const std::vector<std::string>& line_model_names();

}  // namespace yurn::sim
