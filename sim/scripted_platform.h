// SPDX-License-Identifier: MIT
// A platform whose far side is a script instead of a reader: each request
// is answered with the next reply block, byte for byte, whatever the
// request asked. It records every request and how many bytes of its block
// the library took. Fuzz targets feed it arbitrary blocks; unit tests use
// it for replies no well-behaved reader would send.
//
// One serial port (any name opens it) and, when asked for, one HID reader.
// A serial read takes what is left of the current block and, when that is
// short of the count, lets the read's time-out pass on the virtual clock.
// A HID feature-report get takes the next whole report (report number
// first) from the block, and fails once the block is used up.
//
// When asked for, parallel-port registers at any base: every register read
// (status or data) answers the next byte of a script of its own, then 0x00
// for ever, and costs a millisecond of the virtual clock, so that every
// handshake wait ends. Register writes are recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace yurn::sim {

using ReplyBlock = std::vector<uint8_t>;

// Splits input into reply blocks, each a 2-byte length (high byte first)
// and that many bytes; the last block ends where the input does.
std::vector<ReplyBlock> reply_blocks(std::span<const uint8_t> input);

class ScriptedPlatform : public platform::Platform {
 public:
  explicit ScriptedPlatform(std::vector<ReplyBlock> replies);

  // Presents a HID reader with this feature report length, found first.
  void attach_hid(int32_t report_length) { hid_report_length_ = report_length; }
  // Presents parallel-port registers whose reads answer from `reads`.
  void attach_parallel(std::vector<uint8_t> reads);

  struct PortWrite {
    uint16_t address;
    uint8_t value;
    bool operator==(const PortWrite&) const = default;
  };
  const std::vector<PortWrite>& port_writes() const { return port_writes_; }
  // Register reads answered from the script so far.
  size_t port_reads_taken() const { return port_read_at_; }
  // The virtual time of the first register read past the script's end.
  std::optional<uint32_t> port_script_ended_at() const { return port_script_ended_at_; }

  struct Exchange {
    std::vector<uint8_t> request;  // serial: the bytes written; HID: the reports set
    size_t consumed = 0;           // bytes of its reply block read
  };
  const std::vector<Exchange>& exchanges() const { return exchanges_; }
  uint32_t now() const { return now_; }

  uint32_t tick_ms() override { return now_; }
  void sleep_ms(uint32_t ms) override { now_ += ms == 0 ? 1 : ms; }

  platform::SerialOpenResult serial_open(const std::string& name) override;
  void serial_setup_queues(platform::OsHandle, uint32_t, uint32_t) override {}
  bool serial_set_timeouts(platform::OsHandle port, const platform::SerialTimeouts& timeouts) override;
  bool serial_get_state(platform::OsHandle port, platform::SerialLineState& state) override;
  bool serial_set_state(platform::OsHandle port, const platform::SerialLineState& state) override;
  bool serial_watch_tx_empty(platform::OsHandle port) override { return port == kSerialHandle; }
  void serial_purge(platform::OsHandle port) override;
  platform::Transfer serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) override;
  bool serial_wait_tx_empty(platform::OsHandle port) override { return port == kSerialHandle; }
  platform::Transfer serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) override;
  bool close_handle(platform::OsHandle handle) override;

  bool parallel_acquire(uint16_t) override { return parallel_attached_; }
  uint8_t port_in(uint16_t address) override;
  void port_out(uint16_t address, uint8_t value) override;

  std::vector<std::string> hid_enumerate() override;
  platform::OsHandle hid_open(const char* path) override;
  bool hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) override;
  int32_t hid_feature_report_length(platform::OsHandle device) override;
  bool hid_set_feature(platform::OsHandle device, const uint8_t* report, uint32_t length) override;
  bool hid_get_feature(platform::OsHandle device, uint8_t* report, uint32_t length) override;

  static constexpr platform::OsHandle kSerialHandle = 100;
  static constexpr platform::OsHandle kHidHandle = 101;

 private:
  // A write or set after a read or get starts the next exchange.
  void begin_request_part(std::span<const uint8_t> bytes);
  // What is left of the current exchange's block.
  std::span<const uint8_t> unread() const;
  void take(size_t count) { exchanges_.back().consumed += count; }

  std::vector<ReplyBlock> replies_;
  std::vector<Exchange> exchanges_;
  bool requesting_ = false;
  uint32_t now_ = 1000;
  bool serial_open_ = false;
  bool hid_open_ = false;
  int32_t hid_report_length_ = 0;
  bool parallel_attached_ = false;
  std::vector<uint8_t> port_reads_;
  size_t port_read_at_ = 0;
  std::optional<uint32_t> port_script_ended_at_;
  std::vector<PortWrite> port_writes_;
  platform::SerialTimeouts timeouts_{};
  platform::SerialLineState line_{};
};

}  // namespace yurn::sim
