// SPDX-License-Identifier: MIT
// What the serial EEPROM models share: a memory whose addresses wrap
// modulo the chip's size, as the chips' address counters do (erased cells
// read 0xFF), and the answer to a protocol the chip does not speak.
//
// A request of another family (an SLE 0x79 read, a two-wire request to a
// three-wire chip, ...) finds no chip answering it (undriven_line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"

namespace yurn::sim {

inline constexpr uint8_t kErasedCell = 0xFF;

class SerialEepromModel : public CardModel {
 public:
  SerialEepromModel(std::string name, size_t size) : name_(std::move(name)), cells_(size, kErasedCell) {}

  std::string name() const override { return name_; }
  // The chip's memory, for tests to fill and inspect.
  std::vector<uint8_t>& cells() { return cells_; }

  // The image is the memory alone.
  std::vector<uint8_t> save_image() const override { return cells_; }
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

 protected:
  CardReply read_cells(size_t start, size_t count) const;
  CardReply write_cells(size_t start, std::span<const uint8_t> bytes);
  CardReply erase_cells();
  static CardReply unknown_command();

 private:
  std::string name_;
  std::vector<uint8_t> cells_;
};

}  // namespace yurn::sim
