// SPDX-License-Identifier: MIT
#include "sim/cards/at24c_model.h"

#include <optional>

namespace yurn::sim {

namespace {

inline constexpr uint8_t kRead = 0x61;
inline constexpr uint8_t kWrite = 0x62;

enum class AddressForm { kOneByteWord, kDeviceAndWord, kTwoByteWord };

// The card type picks only how the address is read, not which chip is present: a chip can be
// driven with a type meant for a larger or smaller one, and still answers.
std::optional<AddressForm> address_form(uint8_t card_type) {
  switch (card_type) {
    case 0x60:
    case 0x61:
      return AddressForm::kOneByteWord;
    case 0x62:
    case 0x64:
      return AddressForm::kDeviceAndWord;
    case 0x65:
    case 0x66:
      return AddressForm::kTwoByteWord;
    default:
      return std::nullopt;
  }
}

// Gives the address as the chip takes it from the wire, not yet reduced to the memory's size. For
// a two-byte word address of 0x0123, a chip with one-byte addresses starts at 0x01, one with
// two-byte addresses at 0x0123.
size_t cell_address(const CardRequest& request, AddressForm form, uint8_t word_address_bytes) {
  switch (form) {
    case AddressForm::kOneByteWord:
      return request.address[3];
    case AddressForm::kDeviceAndWord:
      return request.address16();
    case AddressForm::kTwoByteWord:
      // A one-byte word address is the first address byte the chip meets.
      return word_address_bytes == 1 ? request.address[2] : request.address16();
  }
  // Not reached for the three named forms, which all return above.
  return 0;
}

}  // namespace

CardReply At24cModel::handle(const CardRequest& request) {
  const std::optional<AddressForm> form = address_form(request.card_type);
  if (!form) return undriven_line(request);
  const size_t cell = cell_address(request, *form, chip_.word_address_bytes);
  switch (request.command) {
    case kRead:
      return read_cells(cell, request.count16());
    case kWrite:
      return write_cells(cell, request.payload);
    default:
      return unknown_command();
  }
}

}  // namespace yurn::sim
