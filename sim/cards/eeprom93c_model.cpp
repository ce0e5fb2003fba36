// SPDX-License-Identifier: MIT
#include "sim/cards/eeprom93c_model.h"

#include <optional>

namespace yurn::sim {

namespace {

// Derives word or byte organisation and address width from the card-type byte, then maps reads,
// writes and erase-all onto the wrapping memory of the base class. A type whose organisation
// differs from the chip's gets undriven_line() before the command is looked at.
inline constexpr uint8_t kRead = 0x61;
inline constexpr uint8_t kWrite = 0x60;
inline constexpr uint8_t kWideWrite = 0x62;
inline constexpr uint8_t kEraseAll = 0x78;
inline constexpr size_t kWordBytes = 2;

struct Framing {
  bool words;
  bool wide_address;
};

std::optional<Framing> framing(uint8_t card_type) {
  switch (card_type) {
    case 0x68:
      return Framing{true, false};
    case 0x69:
    case 0x6A:
      return Framing{false, false};
    case 0x6B:
      return Framing{false, true};
    default:
      return std::nullopt;
  }
}

}  // namespace

CardReply Eeprom93cModel::handle(const CardRequest& request) {
  const std::optional<Framing> form = framing(request.card_type);
  if (!form || form->words != chip_.word_organised) return undriven_line(request);
  const size_t unit_bytes = form->words ? kWordBytes : 1;
  const size_t address = form->wide_address ? request.address16() : request.address[3];
  // Word 5 starts at byte 10. No range check is needed, because the cell functions wrap.
  const size_t cell = address * unit_bytes;
  // Each address width has its own write command: 0x60 sent with type 0x6B ends in
  // unknown_command().
  const uint8_t write_command = form->wide_address ? kWideWrite : kWrite;
  if (request.command == kRead) return read_cells(cell, request.count16() * unit_bytes);
  if (request.command == write_command) {
    // A word chip programs whole words only.
    return write_cells(cell, request.payload.first(request.payload.size() / unit_bytes * unit_bytes));
  }
  if (request.command == kEraseAll) return erase_cells();
  return unknown_command();
}

}  // namespace yurn::sim
