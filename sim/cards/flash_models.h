// SPDX-License-Identifier: MIT
// Flash card models addressed by page (or block) and offset: the page in
// address bytes 5 and 6, the offset in bytes 7 and 8, both big-endian.
//
// AT45D041 (card type 0x6E): 2048 pages of 264 bytes; 0x61 read, 0x60
// write, 0x77 status register. A test may set the register and make the
// next writes answer busy (0x94).
//
// SSF1101 (card type 0x6F): 512 blocks of 1024 bytes; 0x61 read, 0x60
// announces a write (its place and count), the data frame 0x66 that
// follows carries the bytes, 0x77 the status byte (0x0F), 0x78 erases the
// card. A data frame is taken only after an announcement, with a good
// check byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sim/cards/serial_eeprom_model.h"

namespace yurn::sim {

class At45d041Model : public SerialEepromModel {
 public:
  static constexpr size_t kPages = 2048;
  static constexpr size_t kPageBytes = 264;
  // A ready chip's register: neither 0x00 nor 0xFF, as the probe wants.
  static constexpr uint8_t kReadyStatus = 0xA0;

  At45d041Model() : SerialEepromModel("at45d041", kPages * kPageBytes) {}
  CardReply handle(const CardRequest& request) override;

  void set_status_register(uint8_t value) { status_register_ = value; }
  // The next `writes` write requests are answered busy and change nothing.
  void answer_busy(int writes) { busy_writes_ = writes; }

 private:
  uint8_t status_register_ = kReadyStatus;
  int busy_writes_ = 0;
};

class Ssf1101Model : public SerialEepromModel {
 public:
  static constexpr size_t kBlocks = 512;
  static constexpr size_t kBlockBytes = 1024;
  static constexpr uint8_t kStatusByte = 0x0F;

  Ssf1101Model() : SerialEepromModel("ssf1101", kBlocks * kBlockBytes) {}
  CardReply handle(const CardRequest& request) override;
  std::optional<size_t> awaited_data_bytes() const override;

  // How long the erase takes before its reply (ms).
  uint32_t erase_delay_ms = 0;

 private:
  struct Announced {
    size_t start;
    size_t count;
  };
  CardReply take_data(const CardRequest& request);
  std::optional<Announced> announced_;
};

}  // namespace yurn::sim
