// SPDX-License-Identifier: MIT
#include "sim/scripted_platform.h"

#include <algorithm>
#include <cstring>

namespace yurn::sim {

namespace {

// Answers serial, HID and parallel-port calls from prepared bytes, on a virtual clock that moves
// by sleeps, short serial reads, failed HID gets and register reads. Writes and HID sets gather
// into the last exchange's request until a read or get ends it; the next write then opens a new
// exchange. The exchange's index picks its reply block, so the third request is answered by the
// third block, and requests past the last block get nothing. Serial and HID share this exchange
// list and the requesting_ flag, while register reads have a script of their own.
constexpr char kHidPath[] = "scripted-hid";
constexpr uint16_t kReaderVendor = 0x10C4;
constexpr uint16_t kReaderProduct = 0x82CD;
// A failed feature-report get takes this long, so that poll loops end.
constexpr uint32_t kFailedGetMs = 10;
// What a register read costs on the virtual clock, and what it answers
// once the script has run out.
constexpr uint32_t kPortReadMs = 1;
constexpr uint8_t kPortReadAfterScript = 0x00;

}  // namespace

// For example 00 02 AA BB 00 05 CC gives the blocks {AA BB} and {CC}. A length of 00 00 gives an
// empty block, which still uses up one exchange, and a single byte left at the end is ignored.
std::vector<ReplyBlock> reply_blocks(std::span<const uint8_t> input) {
  std::vector<ReplyBlock> blocks;
  size_t at = 0;
  while (at + 2 <= input.size()) {
    const size_t length = static_cast<size_t>(input[at]) << 8 | input[at + 1];
    at += 2;
    // Cutting at the input's end keeps the iterators in range when the length promises more bytes
    // than follow.
    const size_t end = std::min(input.size(), at + length);
    blocks.emplace_back(input.begin() + static_cast<std::ptrdiff_t>(at), input.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return blocks;
}

ScriptedPlatform::ScriptedPlatform(std::vector<ReplyBlock> replies) : replies_(std::move(replies)) {}

void ScriptedPlatform::begin_request_part(std::span<const uint8_t> bytes) {
  // Writes in a row belong to one request. requesting_ is only set once an exchange exists, so
  // back() below is valid.
  if (!requesting_) exchanges_.emplace_back();
  requesting_ = true;
  auto& request = exchanges_.back().request;
  request.insert(request.end(), bytes.begin(), bytes.end());
}

// The span points into replies_, which does not change after construction, so it stays valid while
// take() moves the count on.
std::span<const uint8_t> ScriptedPlatform::unread() const {
  if (exchanges_.empty()) return {};
  const size_t index = exchanges_.size() - 1;
  if (index >= replies_.size()) return {};
  const ReplyBlock& block = replies_[index];
  const size_t consumed = std::min(exchanges_.back().consumed, block.size());
  return std::span<const uint8_t>(block).subspan(consumed);
}

platform::SerialOpenResult ScriptedPlatform::serial_open(const std::string&) {
  if (serial_open_) return {platform::OpenStatus::kAccessDenied, platform::kInvalidHandle};
  serial_open_ = true;
  return {platform::OpenStatus::kOpened, kSerialHandle};
}

bool ScriptedPlatform::serial_set_timeouts(platform::OsHandle port, const platform::SerialTimeouts& timeouts) {
  if (port != kSerialHandle) return false;
  timeouts_ = timeouts;
  return true;
}

bool ScriptedPlatform::serial_get_state(platform::OsHandle port, platform::SerialLineState& state) {
  if (port != kSerialHandle) return false;
  state = line_;
  return true;
}

bool ScriptedPlatform::serial_set_state(platform::OsHandle port, const platform::SerialLineState& state) {
  if (port != kSerialHandle) return false;
  line_ = state;
  return true;
}

// The dropped bytes count as consumed in the exchange, just like bytes read. requesting_ stays as
// it is, so a purge between two writes does not split the request.
void ScriptedPlatform::serial_purge(platform::OsHandle port) {
  // Whatever of the block had "arrived" is dropped: all of it.
  if (port == kSerialHandle && !exchanges_.empty()) take(unread().size());
}

platform::Transfer ScriptedPlatform::serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) {
  if (port != kSerialHandle) return {false, 0};
  begin_request_part({bytes, count});
  return {true, count};
}

platform::Transfer ScriptedPlatform::serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) {
  if (port != kSerialHandle) return {false, 0};
  // Even a read that gets no bytes ends the request, so the next write moves on to the next block.
  requesting_ = false;
  const std::span<const uint8_t> left = unread();
  const size_t moved = std::min<size_t>(count, left.size());
  std::copy_n(left.begin(), moved, bytes);
  // Having bytes to move proves that an exchange exists, which take() needs for its back().
  if (moved > 0) take(moved);
  if (moved < count) {
    // With 2 ms per byte, a constant of 50 and 4 bytes left for a count of 10, the read returns 4
    // bytes and the clock moves 70 ms. When the time-outs come to zero it still moves 1 ms, so
    // that poll loops end.
    const uint32_t waited = timeouts_.read_total_per_byte * count + timeouts_.read_total_constant;
    now_ += std::max<uint32_t>(waited, 1);
  }
  return {true, static_cast<uint32_t>(moved)};
}

void ScriptedPlatform::attach_parallel(std::vector<uint8_t> reads) {
  parallel_attached_ = true;
  port_reads_ = std::move(reads);
  port_read_at_ = 0;
  port_script_ended_at_.reset();
}

// The clock moves before the answer, so the recorded end includes this read's own millisecond:
// from 1000, a two-byte script answers at 1001 and 1002, and the third read sets the end to 1003.
uint8_t ScriptedPlatform::port_in(uint16_t) {
  now_ += kPortReadMs;
  if (parallel_attached_ && port_read_at_ < port_reads_.size()) return port_reads_[port_read_at_++];
  if (!port_script_ended_at_) port_script_ended_at_ = now_;
  return kPortReadAfterScript;
}

void ScriptedPlatform::port_out(uint16_t address, uint8_t value) {
  if (parallel_attached_) port_writes_.push_back({address, value});
}

bool ScriptedPlatform::close_handle(platform::OsHandle handle) {
  // An unknown handle also binds to hid_open_ here; the next line turns it away before the flag is
  // changed.
  bool& open = handle == kSerialHandle ? serial_open_ : hid_open_;
  if ((handle != kSerialHandle && handle != kHidHandle) || !open) return false;
  open = false;
  return true;
}

std::vector<std::string> ScriptedPlatform::hid_enumerate() {
  if (hid_report_length_ == 0) return {};
  return {kHidPath};
}

platform::OsHandle ScriptedPlatform::hid_open(const char* path) {
  // A report length of 0 means that no HID reader was attached.
  if (hid_report_length_ == 0 || hid_open_ || std::strcmp(path, kHidPath) != 0) return platform::kInvalidHandle;
  hid_open_ = true;
  return kHidHandle;
}

bool ScriptedPlatform::hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) {
  if (device != kHidHandle || !hid_open_) return false;
  vendor = kReaderVendor;
  product = kReaderProduct;
  return true;
}

int32_t ScriptedPlatform::hid_feature_report_length(platform::OsHandle device) {
  return device == kHidHandle && hid_open_ ? hid_report_length_ : 0;
}

bool ScriptedPlatform::hid_set_feature(platform::OsHandle device, const uint8_t* report, uint32_t length) {
  if (device != kHidHandle || !hid_open_) return false;
  begin_request_part({report, length});
  return true;
}

bool ScriptedPlatform::hid_get_feature(platform::OsHandle device, uint8_t* report, uint32_t length) {
  requesting_ = false;
  const std::span<const uint8_t> left = unread();
  if (device != kHidHandle || !hid_open_ || left.empty()) {
    now_ += kFailedGetMs;
    return false;
  }
  const size_t moved = std::min<size_t>(length, left.size());
  // The tail past the block's last bytes reads as zeros, and only bytes from the block count as
  // consumed: a 65-byte get with 10 left fills 55 zeros and takes 10.
  std::fill(report, report + length, 0);
  std::copy_n(left.begin(), moved, report);
  take(moved);
  return true;
}

}  // namespace yurn::sim
