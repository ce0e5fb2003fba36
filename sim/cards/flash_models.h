// SPDX-License-Identifier: MIT
// Flash card models addressed by page (or block) and offset: the page in
// address bytes 5 and 6, the offset in bytes 7 and 8, both big-endian.
//
// AT45D041 (card type 0x6E): 2048 pages of 264 bytes; 0x61 read, 0x60
// write, 0x77 status register. A test may set the register and make the
// next writes answer busy (0x94).
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace yurn::sim
