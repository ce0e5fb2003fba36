// SPDX-License-Identifier: MIT
// The reader's microprocessor-card slots: slot 0 is the main contact, slots
// 1 to 5 hold SAMs. Each slot is addressed by its own card-type byte, and
// the same three commands reach every slot.
#pragma once

#include <cstdint>

#include "util/status.h"

namespace yurn::cards::cpu {

inline constexpr uint8_t kMainContactSlot = 0;
inline constexpr uint8_t kFirstSamSlot = 1;
inline constexpr uint8_t kLastSlot = 5;

// Card-type byte of slot 0; slot s is kSlotCardTypeBase + s.
inline constexpr uint8_t kSlotCardTypeBase = 0x20;
inline constexpr uint8_t kMainContact = kSlotCardTypeBase + kMainContactSlot;
inline constexpr uint8_t kFirstSam = kSlotCardTypeBase + kFirstSamSlot;

inline constexpr uint8_t kCommandReset = 0x20;
inline constexpr uint8_t kCommandBlock = 0x21;
inline constexpr uint8_t kCommandSpeedCode = 0x22;
inline constexpr uint8_t kCommandSelectSam = 0x23;

// The card-type byte of a slot number; kBadSlot outside 0 to 5.
constexpr StatusCode card_type_for_slot(uint8_t slot, uint8_t& card_type) {
  if (slot > kLastSlot) return status::kBadSlot;
  card_type = static_cast<uint8_t>(kSlotCardTypeBase + slot);
  return status::kOk;
}

}  // namespace yurn::cards::cpu
