// SPDX-License-Identifier: MIT
#include "pcsc/storage_atr.h"

#include <array>
#include <cstddef>

namespace yurn::pcsc {
namespace {

// The standard byte: the contact bus the chip speaks.
constexpr uint8_t kNoStandard = 0x00;
constexpr uint8_t kI2c = 0x0D;
constexpr uint8_t kExtendedI2c = 0x0E;
constexpr uint8_t kTwoWireBus = 0x0F;
constexpr uint8_t kThreeWireBus = 0x10;

// No registered card name covers these chips, so each family is named in
// a range of the library's own: F0, then chk_card's number for it.
constexpr uint8_t kOwnNameHigh = 0xF0;

struct StorageFamily {
  int16_t family;  // chk_card's number
  uint8_t standard;
};

// Families without a row answer with no standard and their own name.
constexpr std::array kFamilies{
    StorageFamily{21, kTwoWireBus},   // SLE4442 (and SLE4432)
    StorageFamily{22, kTwoWireBus},   // 2042
    StorageFamily{31, kThreeWireBus}, // SLE4428 (and SLE4418)
    StorageFamily{1, kI2c},           // AT24C01A
    StorageFamily{2, kI2c},           // AT24C02
    StorageFamily{3, kI2c},           // AT24C04
    StorageFamily{4, kI2c},           // AT24C08
    StorageFamily{5, kI2c},           // AT24C16
    StorageFamily{6, kExtendedI2c},   // AT24C32
    StorageFamily{7, kExtendedI2c},   // AT24C64
};

constexpr std::array<uint8_t, 12> kPrefix{0x3B, 0x8F, 0x80, 0x01, 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00, 0x03, 0x06};
constexpr size_t kReservedBytes = 4;

uint8_t standard_of(int16_t family) {
  for (const StorageFamily& row : kFamilies) {
    if (row.family == family) return row.standard;
  }
  return kNoStandard;
}

}  // namespace

std::vector<uint8_t> storage_card_atr(int16_t family) {
  std::vector<uint8_t> atr(kPrefix.begin(), kPrefix.end());
  atr.push_back(standard_of(family));
  atr.push_back(kOwnNameHigh);
  atr.push_back(static_cast<uint8_t>(family));
  atr.insert(atr.end(), kReservedBytes, 0x00);
  uint8_t check = 0;  // TCK: every byte after TS
  for (size_t i = 1; i < atr.size(); ++i) check ^= atr[i];
  atr.push_back(check);
  return atr;
}

}  // namespace yurn::pcsc
