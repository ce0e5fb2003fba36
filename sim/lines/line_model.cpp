// SPDX-License-Identifier: MIT
#include "sim/lines/line_model.h"

#include <algorithm>

#include "sim/lines/pty_line.h"
#include "sim/lines/uart_line.h"
#include "sim/lines/usb_line.h"

namespace yurn::sim {

namespace {

// Fixes each byte's whole schedule when it is written, then answers later questions by comparing
// the stored times with the time asked about. Each byte builds on those before it, so calls must
// come in time order. Holding or slowing the line therefore changes only bytes written afterwards.
constexpr uint32_t kPermille = 1000;
using Kind = platform::posix::LineAnswer::Kind;

}  // namespace

void LineModel::write(uint32_t count, uint64_t now_ns, uint64_t byte_ns) {
  const uint64_t on_wire = byte_ns * (kPermille + slow_permille_) / kPermille;
  for (uint32_t k = 0; k < count; ++k) {
    const size_t index = bytes_.size();
    // Room in the device once the byte `capacity` places ahead is on the wire.
    uint64_t ready = now_ns;
    // With 16 places on an idle line, byte 16 is ready at once because byte 0 starts at once; byte
    // 17 waits one byte time.
    if (capacity() != 0 && index >= capacity()) ready = std::max(ready, bytes_[index - capacity()].start_ns);
    ByteOnLine byte{now_ns, kNever, kNever, kNever};
    // A take_at that adds a delay to kNever would wrap round to an early time.
    if (ready != kNever) byte.taken_ns = take_at(ready);
    if (!held_ && byte.taken_ns != kNever) {
      byte.start_ns = std::max(byte.taken_ns, line_empty_at());
      if (byte.start_ns != kNever) byte.end_ns = byte.start_ns + on_wire;
    }
    bytes_.push_back(byte);
  }
}

// Bytes already taken still go out, so line_empty_at falls back to the end of the last one.
void LineModel::purge(uint64_t now_ns) {
  while (!bytes_.empty() && bytes_.back().taken_ns > now_ns) bytes_.pop_back();
}

LineModel::LineAnswer LineModel::unless_hung_up(uint64_t now_ns, LineAnswer answer) const {
  return hung_up(now_ns) ? LineAnswer{Kind::kFailed, 0} : answer;
}

LineModel::LineAnswer LineModel::queued(uint64_t now_ns) const {
  if (queue_hidden_) return unless_hung_up(now_ns, {Kind::kUnsupported, 0});
  int waiting = 0;
  // Bytes are taken in order: the untaken ones are the last ones.
  for (auto byte = bytes_.rbegin(); byte != bytes_.rend() && byte->taken_ns > now_ns; ++byte) ++waiting;
  return unless_hung_up(now_ns, {Kind::kValue, waiting});
}

LineModel::LineAnswer LineModel::transmitter_empty(uint64_t now_ns) const {
  // With nothing written line_empty_at is 0, which reads as empty.
  const bool empty = !empty_never_shown_ && line_empty_at() <= now_ns;
  return unless_hung_up(now_ns, {Kind::kValue, empty ? 1 : 0});
}

std::unique_ptr<LineModel> make_line_model(const std::string& name) {
  if (name == "pty") return std::make_unique<PtyLine>();
  if (name == "uart") return std::make_unique<UartLine>();
  if (name == "usb") return std::make_unique<UsbLine>();
  return nullptr;
}

const std::vector<std::string>& line_model_names() {
  static const std::vector<std::string> names = {"pty", "uart", "usb"};
  return names;
}

}  // namespace yurn::sim
