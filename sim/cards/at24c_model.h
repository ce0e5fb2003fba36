// SPDX-License-Identifier: MIT
// Two-wire serial EEPROM models, AT24C01A to AT24C64.
//
// The reader sends the address in one of three forms, chosen by the
// card-type byte: a one-byte word address (0x60, 0x61), an address whose
// high bits go into the device address (0x62, 0x64), or a two-byte word
// address (0x65, 0x66). A chip uses the address modulo its size, except
// that a chip with one-byte word addresses (AT24C01A to AT24C16) sent a
// two-byte word address takes the high byte as its word address. Reads
// and writes run on from there, wrapping at the end of the memory; how
// the reader pages long writes is not modelled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/cards/serial_eeprom_model.h"

namespace yurn::sim {

struct At24cChipModel {
  const char* name;
  size_t size;
  uint8_t word_address_bytes;
};

inline constexpr std::array<At24cChipModel, 7> kAt24cChips = {{
    {"at24c01a", 128, 1},
    {"at24c02", 256, 1},
    {"at24c04", 512, 1},
    {"at24c08", 1024, 1},
    {"at24c16", 2048, 1},
    {"at24c32", 4096, 2},
    {"at24c64", 8192, 2},
}};

class At24cModel : public SerialEepromModel {
 public:
  explicit At24cModel(const At24cChipModel& chip) : SerialEepromModel(chip.name, chip.size), chip_(chip) {}
  CardReply handle(const CardRequest& request) override;

 private:
  At24cChipModel chip_;
};

}  // namespace yurn::sim
