// SPDX-License-Identifier: MIT
// Which kind of memory card is in the reader: the families' probes run one
// after another in a fixed order, the card's power switched off before each.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "util/status.h"
#include "util/types.h"

namespace yurn::detect {

// The number chk_card returns when no probe recognises the card.
inline constexpr int16_t kNoCardRecognised = 0;

// The numbers chk_card returns for the families it tells apart.
namespace card_number {
inline constexpr int16_t kAt24c01a = 1;
inline constexpr int16_t kAt24c02 = 2;
inline constexpr int16_t kAt24c04 = 3;
inline constexpr int16_t kAt24c08 = 4;
inline constexpr int16_t kAt24c16 = 5;
inline constexpr int16_t kAt24c32 = 6;
inline constexpr int16_t kAt24c64 = 7;
inline constexpr int16_t kAt45d041 = 10;
inline constexpr int16_t kSsf1101 = 12;
inline constexpr int16_t kSle4442 = 21;  // and the SLE4432
inline constexpr int16_t k2042 = 22;
inline constexpr int16_t kSle4428 = 31;  // and the SLE4418
inline constexpr int16_t kSle4404 = 40;
inline constexpr int16_t kSle4406 = 41;
inline constexpr int16_t kAt88sc102 = 51;
inline constexpr int16_t kAt88sc1604 = 52;
inline constexpr int16_t kAt88sc1604b = 53;
inline constexpr int16_t kAt88sc1608 = 54;
inline constexpr int16_t kAt88sc153 = 55;
inline constexpr int16_t k93c46a = 60;
inline constexpr int16_t k93c46 = 61;
inline constexpr int16_t k93c57 = 62;
}  // namespace card_number

struct DetectionStep {
  int16_t number;         // what chk_card returns when this probe says 0
  std::string_view name;  // the card's name as the tools print it
  StatusCode (*probe)(DeviceHandle handle);
};

// The steps in the order they run; the order keeps a probe from meeting a
// card that an earlier step claims.
std::span<const DetectionStep> detection_steps();

// The step whose number this is, or nullptr (0 and unknown numbers).
const DetectionStep* step_numbered(int16_t number);

// The number of the first step whose probe returns 0, the card left as that
// probe left it; kNoCardRecognised, the power off, when none does. Never
// negative: a link or reader failure in a probe means "another card".
int16_t chk_card(DeviceHandle handle);

}  // namespace yurn::detect
