// SPDX-License-Identifier: MIT
// Three-wire serial EEPROM models: the word-organised 93C46A and the
// byte-organised 93C46, 93C57 and 93C66.
//
// The card-type byte tells the reader the organisation and address width
// to clock: words with a one-byte address (0x68), bytes with a one-byte
// address (0x69, 0x6A) or with a 16-bit one (0x6B). A chip uses the address
// modulo its size. The 93C46A keeps word w in bytes 2w and 2w+1, in the
// order they travel. A request of the other organisation clocks a number
// of address and data bits that the chip does not take as a command: it
// finds the undriven line (reads 0xFF, nothing written or erased).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/cards/serial_eeprom_model.h"

namespace yurn::sim {

struct Eeprom93cChipModel {
  const char* name;
  size_t size_bytes;
  bool word_organised;
};

inline constexpr std::array<Eeprom93cChipModel, 4> kEeprom93cChips = {{
    {"93c46a", 128, true},
    {"93c46", 128, false},
    {"93c57", 256, false},
    {"93c66", 512, false},
}};

class Eeprom93cModel : public SerialEepromModel {
 public:
  explicit Eeprom93cModel(const Eeprom93cChipModel& chip)
      : SerialEepromModel(chip.name, chip.size_bytes), chip_(chip) {}
  CardReply handle(const CardRequest& request) override;

 private:
  Eeprom93cChipModel chip_;
};

}  // namespace yurn::sim
