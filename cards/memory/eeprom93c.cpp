// SPDX-License-Identifier: MIT
#include "cards/memory/eeprom93c.h"

#include <array>

#include "cards/memory/serial_eeprom.h"

namespace yurn::cards::eeprom93c {

namespace {

using eeprom::make_chip;

inline constexpr uint8_t kWriteCommand = 0x60;
inline constexpr uint8_t kWideWriteCommand = 0x62;  // the 93C66, with its 16-bit address
inline constexpr uint8_t kEraseAllCommand = 0x78;
inline constexpr uint8_t kWordBytes = 2;

constexpr std::array<eeprom::Chip, 4> kChips = {{
    make_chip(0x68, link::kAddressInByte8, 64, kWriteCommand, kWordBytes),
    make_chip(0x69, link::kAddressInByte8, 128, kWriteCommand),
    make_chip(0x6A, link::kAddressInByte8, 256, kWriteCommand),
    make_chip(0x6B, link::kAddressInLowBytes, 512, kWideWriteCommand),
}};

// The simple tests work on the top unit: word 63 of the 93C46A, byte 127
// of the 93C46.
inline constexpr int32_t kTopWord46a = 63;
inline constexpr int32_t kTopByte46 = 127;

// The 93C size tests take the saved top byte plus one as the test value
// and do not read the top address back.
constexpr eeprom::SizeTest three_wire_test(int32_t top, int32_t low) {
  return {top, low, eeprom::kNoAddress, eeprom::TestValue::kTopPlusOne, false};
}
inline constexpr eeprom::SizeTest kTest57 = three_wire_test(255, 127);
inline constexpr eeprom::SizeTest kTest66 = three_wire_test(511, 255);

const eeprom::Chip& row(Chip chip) { return kChips[static_cast<size_t>(chip)]; }

}  // namespace

StatusCode read(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out) {
  return eeprom::read_units(handle, row(chip), address, count, out);
}

StatusCode write(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  return eeprom::write_units(handle, row(chip), address, count, data);
}

StatusCode erase_all(DeviceHandle handle, Chip chip) {
  const link::RequestFrame request =
      link::RequestFrame::make(kEraseAllCommand, row(chip).read.transfer.card_type, link::AddressField::none());
  return link::exchange(handle, request);
}

StatusCode probe(DeviceHandle handle, Chip chip) {
  switch (chip) {
    case Chip::k46a:
      return eeprom::verdict(eeprom::simple_test(handle, row(Chip::k46a), kTopWord46a));
    case Chip::k46:
      if (!eeprom::simple_test(handle, row(Chip::k46), kTopByte46)) return status::kNotThisCard;
      return eeprom::verdict(!eeprom::size_test(handle, row(Chip::k57), kTest57));
    case Chip::k57:
      if (!eeprom::size_test(handle, row(Chip::k57), kTest57)) return status::kNotThisCard;
      return eeprom::verdict(probe(handle, Chip::k66) != status::kOk);
    case Chip::k66:
      return eeprom::verdict(eeprom::size_test(handle, row(Chip::k66), kTest66));
  }
  return status::kNotThisCard;
}

}  // namespace yurn::cards::eeprom93c
