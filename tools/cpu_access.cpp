// SPDX-License-Identifier: MIT
#include "tools/cpu_access.h"

#include <array>
#include <cstdio>

#include "cards/cpu/cpu_card.h"
#include "cards/cpu/sam.h"
#include "cards/cpu/slots.h"
#include "tools/numbers.h"
#include "tools/reader_connection.h"

namespace yurn::cli {

namespace cpu = cards::cpu;

std::optional<uint8_t> SlotChoice::slot_number() const {
  if (slot.empty()) return std::nullopt;
  return static_cast<uint8_t>(number_of(slot));
}

uint8_t SlotChoice::card_type() const {
  return static_cast<uint8_t>(cpu::kSlotCardTypeBase + slot_number().value_or(cpu::kMainContactSlot));
}

void add_slot_option(CLI::App& command, SlotChoice& choice) {
  command.add_option("--slot", choice.slot, "Slot 0 (the main contact) to 5, through the SAM calls")
      ->type_name("N")
      ->check(number_in(0, cpu::kLastSlot));
}

int reset_cpu_card(int32_t handle, const SlotChoice& choice, std::vector<uint8_t>& atr) {
  std::array<uint8_t, cpu::kMaxAnswerToReset> answer{};
  size_t length = 0;
  StatusCode result = 0;
  if (const auto slot = choice.slot_number()) {
    int16_t count = 0;
    result = cpu::reset_slot(handle, *slot, &count, answer.data());
    length = count > 0 ? static_cast<size_t>(count) : 0;
  } else {
    uint16_t copied = 0;
    result = cpu::reset(handle, answer.data(), &copied);
    length = copied;
  }
  if (result != status::kOk) return report_failure("answer to reset", result);
  if (length == 0) {
    std::fprintf(stderr, "yurn: no CPU card in the reader\n");
    return kExitFailure;
  }
  atr.assign(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(std::min(length, answer.size())));
  return 0;
}

}  // namespace yurn::cli
