// SPDX-License-Identifier: MIT
// A parallel port with a minimal reader on its far side that follows the
// host's control writes phase by phase, and records every register access.
//
// Each change of the control value starts a phase, in which the reader
// sets status bit 7 to the level the host waits for: ready after 0x0D
// (send idle), 0x26 and 0x27 (host ready for a nibble or a byte), not
// ready after anything else. With 0x26 the nibble lines (status bits 3 to
// 6) carry the next half of the reply, low half first; with 0x27 the data
// register carries the next reply byte. A stalled phase keeps the level
// of the phase before it, so its wait runs out.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "sim/sim_platform.h"

namespace yurn::testing {

class HandshakePort : public sim::SimPlatform {
 public:
  HandshakePort(sim::VirtualReader& reader, uint16_t base) : SimPlatform(reader), base_(base) {}

  std::vector<uint8_t> reply;           // bytes the reader offers, in order
  int stalled_phase = 0;                // 1-based phase that never reaches its level (0: none)
  std::deque<uint8_t> status_glitches;  // status reads served before the line's own
  std::vector<uint8_t> latched;         // request bytes the reader took
  std::vector<uint32_t> phase_starts;   // virtual time at which each phase began

  // Every access as "W2=26" (write, base + 2, value 0x26) or "R1=A8", one space apart.
  std::string log() const { return log_; }
  void clear_log() { log_.clear(); }
  // The value last written to the control register.
  uint8_t control() const { return control_; }
  // Virtual time of the last control write.
  uint32_t last_control_write() const { return last_control_write_; }

  bool parallel_acquire(uint16_t base) override { return base == base_; }

  uint8_t port_in(uint16_t address) override {
    set_now(now() + 1);  // each read takes a little time, so every wait ends
    uint8_t value = 0xFF;
    if (address == base_) {
      value = data_in_;
    } else if (address == base_ + 1) {
      if (!status_glitches.empty()) {
        value = status_glitches.front();
        status_glitches.pop_front();
      } else {
        value = static_cast<uint8_t>((ready_ ? 0x80 : 0x00) | nibble_ << 3);
      }
    }
    record('R', address, value);
    return value;
  }

  void port_out(uint16_t address, uint8_t value) override {
    record('W', address, value);
    if (address == base_) data_out_ = value;
    if (address != base_ + 2) return;
    last_control_write_ = now();
    if (value == control_) return;  // a repeated write starts nothing
    const uint8_t previous = control_;
    control_ = value;
    if (value == 0x0F) latched.push_back(data_out_);
    if (previous == 0x26 && value == 0x24) ++halves_taken_;
    if (previous == 0x27 && value == 0x25) ++bytes_taken_;
    phase_starts.push_back(now());
    if (static_cast<int>(phase_starts.size()) >= stalled_phase && stalled_phase > 0) return;
    ready_ = value == 0x0D || value == 0x26 || value == 0x27;
    nibble_ = 0;
    if (value == 0x26) nibble_ = half(halves_taken_);
    if (value == 0x27) data_in_ = byte_at(bytes_taken_);
  }

 private:
  uint8_t byte_at(size_t index) const { return index < reply.size() ? reply[index] : 0x00; }
  uint8_t half(size_t index) const {
    const uint8_t byte = byte_at(index / 2);
    return static_cast<uint8_t>(index % 2 == 0 ? byte & 0x0F : byte >> 4);
  }
  void record(char op, uint16_t address, uint8_t value) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%s%c%d=%02X", log_.empty() ? "" : " ", op, address - base_, value);
    log_ += entry;
  }

  uint16_t base_;
  uint8_t control_ = 0x24;
  uint8_t data_out_ = 0xFF;
  uint8_t data_in_ = 0xFF;
  bool ready_ = false;
  uint8_t nibble_ = 0;
  size_t halves_taken_ = 0;
  size_t bytes_taken_ = 0;
  uint32_t last_control_write_ = 0;
  std::string log_;
};

}  // namespace yurn::testing
