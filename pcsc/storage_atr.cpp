// SPDX-License-Identifier: MIT
#include "pcsc/storage_atr.h"

#include <array>
#include <cstddef>

#include "detect/card_detection.h"

namespace yurn::pcsc {
namespace {

namespace card_number = detect::card_number;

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
    StorageFamily{card_number::kSle4442, kTwoWireBus},
    StorageFamily{card_number::k2042, kTwoWireBus},
    StorageFamily{card_number::kSle4428, kThreeWireBus},
    StorageFamily{card_number::kAt24c01a, kI2c},
    StorageFamily{card_number::kAt24c02, kI2c},
    StorageFamily{card_number::kAt24c04, kI2c},
    StorageFamily{card_number::kAt24c08, kI2c},
    StorageFamily{card_number::kAt24c16, kI2c},
    StorageFamily{card_number::kAt24c32, kExtendedI2c},
    StorageFamily{card_number::kAt24c64, kExtendedI2c},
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
