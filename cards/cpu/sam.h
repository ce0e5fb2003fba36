// SPDX-License-Identifier: MIT
// The SAM slots. The plain calls address the first SAM (card-type byte
// 0x21); the slot-numbered calls take slot 0 to 5, slot 0 being the main
// contact. SAM power is the reader's card power (turn_on, turn_off).
#pragma once

#include <cstdint>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/slots.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::cpu {

// The first transmission's check byte covers the whole frame.
inline constexpr BlockTarget kSamBlocks{kFirstSam, FirstCheck::kWholeFrame};

// One reset of the first SAM. The count is set to 0 first; on success it
// holds the bytes copied (the low byte of the reply's length field).
StatusCode reset_sam(DeviceHandle handle, int16_t* count, uint8_t* answer);
// As reset_sam for the SAM in a slot; a bad slot leaves the count 0.
StatusCode reset_slot(DeviceHandle handle, uint8_t slot, int16_t* count, uint8_t* answer);

// Passes a selection byte to the reader, one attempt.
StatusCode select_sam(DeviceHandle handle, uint8_t selection);

// block_exchange with the slot's card-type byte and a whole-frame first
// check byte; on success len_out holds the response block's LEN byte (0
// if the reply held none). A bad slot writes nothing.
StatusCode slot_block_exchange(DeviceHandle handle, uint8_t slot, int16_t n, const uint8_t* block, int16_t* len_out,
                               uint8_t* out);

}  // namespace yurn::cards::cpu
