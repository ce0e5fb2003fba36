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
