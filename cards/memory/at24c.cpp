// SPDX-License-Identifier: MIT
#include "cards/memory/at24c.h"

#include <array>

#include "cards/memory/serial_eeprom.h"

namespace yurn::cards::at24c {

namespace {

using eeprom::make_chip;

inline constexpr uint8_t kWriteCommand = 0x62;

// The AT24C04 reports a write running past its end as a bad address.
inline constexpr std::array k24c04WriteChecks{
    link::Check{link::Rule::kAddressInRange, status::kBadAddress},
    link::Check{link::Rule::kCountAtLeastOne, status::kBadLength},
    link::Check{link::Rule::kCountWithinBound, status::kBadAddress},
};

struct Row {
  eeprom::Chip chip;
  // The test that a chip of this size passes and every smaller one fails.
  eeprom::SizeTest size_test;
};

// The two smallest chips take a one-byte address; the others a 16-bit one.
constexpr std::array<Row, 7> kRows = {{
    {make_chip(0x60, link::kAddressInByte8, 128, kWriteCommand), {}},  // probed by the simple test
    {make_chip(0x61, link::kAddressInByte8, 256, kWriteCommand), {255, 127}},
    {make_chip(0x62, link::kAddressInLowBytes, 512, kWriteCommand, eeprom::kByteUnit, k24c04WriteChecks),
     {511, 255}},
    {make_chip(0x62, link::kAddressInLowBytes, 1024, kWriteCommand), {1023, 511}},
    {make_chip(0x64, link::kAddressInLowBytes, 2048, kWriteCommand), {2047, 1023}},
    // 4095 and 3840 share their high byte: a chip with one-byte word
    // addresses, sent both address bytes, meets the two in one cell.
    {make_chip(0x65, link::kAddressInLowBytes, 4096, kWriteCommand), {4095, 3840}},
    {make_chip(0x66, link::kAddressInLowBytes, 8192, kWriteCommand), {8191, 4095, 7936}},
}};

// The AT24C01A's own test: the byte at its top address.
inline constexpr int32_t kSimpleTestAddress = 127;
// The cell where the AT24C32 test lands on an AT24C16 (the high byte of
// 4095 and 3840); chk_24c16 keeps it across that test.
inline constexpr int32_t kByteKeptBy24c16 = 15;

const Row& row(Size size) { return kRows[static_cast<size_t>(size)]; }

Size next_larger(Size size) { return static_cast<Size>(static_cast<uint8_t>(size) + 1); }

bool passes_size_test(DeviceHandle handle, Size size, eeprom::KeptByte* kept = nullptr) {
  return eeprom::size_test(handle, row(size).chip, row(size).size_test, kept);
}

bool passes_own_test(DeviceHandle handle, Size size) {
  if (size == Size::k01a) return eeprom::simple_test(handle, row(size).chip, kSimpleTestAddress);
  return passes_size_test(handle, size);
}

StatusCode probe_24c16(DeviceHandle handle) {
  eeprom::KeptByte byte15{kByteKeptBy24c16};
  if (!passes_size_test(handle, Size::k16, &byte15)) return status::kNotThisCard;
  const bool larger = passes_size_test(handle, Size::k32);
  const bool restored = write(handle, Size::k16, byte15.address, 1, &byte15.value) == status::kOk;
  return eeprom::verdict(!larger && restored);
}

}  // namespace

StatusCode read(DeviceHandle handle, Size size, int32_t address, int32_t count, uint8_t* out) {
  return eeprom::read_units(handle, row(size).chip, address, count, out);
}

StatusCode write(DeviceHandle handle, Size size, int32_t address, int32_t count, const uint8_t* data) {
  return eeprom::write_units(handle, row(size).chip, address, count, data);
}

// A probe accepts its size when the card passes its own test and fails
// the next larger size's.
StatusCode probe(DeviceHandle handle, Size size) {
  switch (size) {
    case Size::k64:
      return eeprom::verdict(passes_size_test(handle, Size::k64));
    case Size::k32:
      if (!passes_size_test(handle, Size::k32)) return status::kNotThisCard;
      return eeprom::verdict(probe(handle, Size::k64) != status::kOk);
    case Size::k16:
      return probe_24c16(handle);
    default:
      if (!passes_own_test(handle, size)) return status::kNotThisCard;
      return eeprom::verdict(!passes_size_test(handle, next_larger(size)));
  }
}

}  // namespace yurn::cards::at24c
