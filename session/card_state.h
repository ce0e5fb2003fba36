// SPDX-License-Identifier: MIT
// The card-state request (0xB9) shared by the state queries.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::session {

inline constexpr uint8_t kCommandCardState = 0xB9;
inline constexpr int kCardStateAttempts = 3;

enum class CardStateRetry {
  kLinkFailuresOnly,  // a bad reply status ends the query at once
  kAnyFailure,        // a bad reply status is tried again too
};

// The raw state byte: 0 for the no-card statuses 0x86 and 0x89.
StatusCode read_card_state_byte(DeviceHandle handle, CardStateRetry retry, uint8_t& state);

// The state byte as a number 0..3, anything above counting as 1.
int16_t card_state_number(uint8_t state);

}  // namespace yurn::session
