// SPDX-License-Identifier: MIT
#include "sim/cards/serial_eeprom_model.h"

#include <algorithm>

#include "sim/card_image.h"
#include "sim/virtual_reader.h"

namespace yurn::sim {

// Reads and writes go byte by byte and take each index modulo the memory size, so with 128 cells
// two bytes from 127 on touch cells 127 and 0. The size must therefore not be 0.
CardReply SerialEepromModel::read_cells(size_t start, size_t count) const {
  CardReply reply;
  reply.data.reserve(count);
  for (size_t i = 0; i < count; ++i) reply.data.push_back(cells_[(start + i) % cells_.size()]);
  return reply;
}

CardReply SerialEepromModel::write_cells(size_t start, std::span<const uint8_t> bytes) {
  // Bytes beyond one full turn overwrite the earlier ones, so the last byte for a cell wins.
  for (size_t i = 0; i < bytes.size(); ++i) cells_[(start + i) % cells_.size()] = bytes[i];
  return {};
}

CardReply SerialEepromModel::erase_cells() {
  std::fill(cells_.begin(), cells_.end(), kErasedCell);
  return {};
}

std::string SerialEepromModel::load_image(std::span<const uint8_t> image) { return load_parts(image, {cells_}); }

std::string SerialEepromModel::image_layout() const { return std::to_string(cells_.size()) + " bytes of memory"; }

CardReply SerialEepromModel::unknown_command() {
  CardReply reply;
  reply.status = kStatusUnknownCommand;
  return reply;
}

}  // namespace yurn::sim
