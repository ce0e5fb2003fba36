// SPDX-License-Identifier: MIT
// The parallel-port reader's side of the register handshake: request bytes
// latched from the data register, reply bytes offered whole on the data
// register (byte variant) or as two nibbles on status bits 3..6 (nibble
// variant), status bit 7 as the reader's handshake line.
#pragma once

#include <cstdint>

#include "sim/virtual_reader.h"

namespace yurn::sim {

class ParallelReader {
 public:
  ParallelReader(VirtualReader& reader, uint16_t base) : reader_(reader), base_(base) {}

  uint16_t base() const { return base_; }
  uint8_t control() const { return control_; }
  // A register access at `now` (virtual ms).
  uint8_t in(uint16_t address, uint32_t now);
  void out(uint16_t address, uint8_t value, uint32_t now);

 private:
  void offer(uint32_t now);
  bool reply_byte_ready(uint32_t now) const;

  VirtualReader& reader_;
  uint16_t base_;
  uint8_t control_ = 0x24;
  uint8_t data_out_ = 0xFF;  // written by the host
  uint8_t data_in_ = 0xFF;   // offered by the reader
  bool ready_ = false;       // status bit 7
  bool offered_ = false;     // something is on the lines for this phase
  uint8_t nibble_lines_ = 0;
  bool have_byte_ = false;   // nibble variant: a byte is half sent
  uint8_t byte_ = 0;
  bool high_nibble_ = false;
};

}  // namespace yurn::sim
