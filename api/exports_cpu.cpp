// SPDX-License-Identifier: MIT
// Exports of the CPU card and the SAM slots. The block calls are one of
// the two exchanges with the row of their card: card-type byte and the
// check byte of the first transmission.
#include "cards/cpu/block_exchange.h"
#include "cards/cpu/cpu_card.h"
#include "cards/cpu/sam.h"
#include "session/reader_commands.h"
#include "yurn_32.h"

namespace {
namespace cpu = yurn::cards::cpu;
namespace session = yurn::session;
}  // namespace

static_assert(YURN_MAX_ANSWER_TO_RESET == cpu::kMaxAnswerToReset, "the header states the library's bound");

extern "C" {

// ---- CPU card ----

int16_t YURN_API cpu_reset(int32_t icdev, uint8_t* answer) {
  return cpu::reset(icdev, answer);
}
int16_t YURN_API cpu_protocol(int32_t icdev, int16_t len, const uint8_t* block, uint8_t* out) {
  return cpu::block_exchange(icdev, cpu::kCpuBlocks, len, block, out);
}
int16_t YURN_API cpu_comres(int32_t icdev, int16_t len, const uint8_t* data, uint8_t* out) {
  return cpu::raw_exchange(icdev, cpu::kMainContact, len, data, out);
}
int16_t YURN_API set_card_baud(int32_t icdev, uint8_t slot, uint8_t code) {
  return cpu::set_card_baud(icdev, slot, code);
}

// ---- SAM slots ----

int16_t YURN_API sam_power_on(int32_t icdev) {
  return session::turn_on(icdev);
}
int16_t YURN_API sam_power_down(int32_t icdev) {
  return session::turn_off(icdev);
}
int16_t YURN_API sam_reset(int32_t icdev, int16_t* count, uint8_t* answer) {
  return cpu::reset_sam(icdev, count, answer);
}
int16_t YURN_API sam_slt_reset(int32_t icdev, uint8_t slot, int16_t* count, uint8_t* answer) {
  return cpu::reset_slot(icdev, slot, count, answer);
}
int16_t YURN_API sam_select(int32_t icdev, uint8_t selection) {
  return cpu::select_sam(icdev, selection);
}
int16_t YURN_API sam_protocol(int32_t icdev, int16_t len, const uint8_t* block, uint8_t* out) {
  return cpu::block_exchange(icdev, cpu::kSamBlocks, len, block, out);
}
int16_t YURN_API sam_slt_protocol(int32_t icdev, uint8_t slot, int16_t len, const uint8_t* block, int16_t* inf_len,
                                  uint8_t* out) {
  return cpu::slot_block_exchange(icdev, slot, len, block, inf_len, out);
}
int16_t YURN_API sam_comres(int32_t icdev, int16_t len, const uint8_t* data, uint8_t* out) {
  return cpu::raw_exchange(icdev, cpu::kFirstSam, len, data, out);
}

}  // extern "C"
