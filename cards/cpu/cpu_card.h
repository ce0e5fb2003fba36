// SPDX-License-Identifier: MIT
// The CPU card in the main contact: its answer to reset, T=1 blocks and
// pass-through bytes (block_exchange and raw_exchange with card-type byte
// 0x20), and the speed code of any slot.
#pragma once

#include <cstdint>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/slots.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::cpu {

// The longest answer to reset that reset() copies. The caller passes no
// capacity, so the bound is what its buffer must hold: a standard answer
// is at most 33 bytes, readers add their own bytes, and 300 leaves room
// for both. A longer answer is refused with kBadLength, nothing copied.
inline constexpr uint16_t kMaxAnswerToReset = 300;
// A reset is tried this many times, at once, before its last failure counts.
inline constexpr int kResetAttempts = 4;

inline constexpr BlockTarget kCpuBlocks{kMainContact, FirstCheck::kHeader};

// Resets the card and copies its whole answer (the reply's 16-bit count);
// `copied`, when given, receives that count.
StatusCode reset(DeviceHandle handle, uint8_t* answer, uint16_t* copied = nullptr);

// Passes a speed code for slot 0 to 5 to the reader, one attempt.
StatusCode set_card_baud(DeviceHandle handle, uint8_t slot, uint8_t code);

}  // namespace yurn::cards::cpu
