// SPDX-License-Identifier: MIT
#include "sim/cpu_slots.h"

#include "sim/virtual_reader.h"

namespace yurn::sim {

namespace {

// Sorts requests for the card slots by card type first and by command second. Speed codes and the
// selection are stored and answered here for slot 0 as well as for the SAM slots, with no card
// involved; what remains goes to the SAM in that slot. A null optional means the request was not
// taken, and the caller must pass it on.
constexpr uint8_t kSlotCardTypeBase = 0x20;
constexpr uint8_t kSpeedCode = 0x22;
constexpr uint8_t kSelectSam = 0x23;

// 0x25 gives slot 5 and 0x26 gives nothing, so a slot returned here can index the arrays
// unchecked.
std::optional<size_t> slot_of(uint8_t card_type) {
  if (card_type < kSlotCardTypeBase || card_type >= kSlotCardTypeBase + CpuSlots::kSlots) return std::nullopt;
  return static_cast<size_t>(card_type - kSlotCardTypeBase);
}

bool is_sam_slot(size_t slot) { return slot >= CpuSlots::kFirstSamSlot && slot < CpuSlots::kSlots; }

}  // namespace

void CpuSlots::fit(size_t slot, std::unique_ptr<CardModel> sam) {
  // A SAM already in the slot is destroyed by the assignment; one offered for a refused slot is
  // destroyed with the parameter.
  if (is_sam_slot(slot)) sams_[slot] = std::move(sam);
}

std::unique_ptr<CardModel> CpuSlots::remove(size_t slot) {
  // The move leaves a null pointer behind, so handle then finds the slot empty.
  return is_sam_slot(slot) ? std::move(sams_[slot]) : nullptr;
}

CardModel* CpuSlots::sam(size_t slot) { return is_sam_slot(slot) ? sams_[slot].get() : nullptr; }

std::optional<CardReply> CpuSlots::handle(const CardRequest& request) {
  const std::optional<size_t> slot = slot_of(request.card_type);
  if (!slot) return std::nullopt;
  if (request.command == kSpeedCode) {
    speed_codes[*slot] = request.payload.empty() ? uint8_t{0} : request.payload[0];
    return CardReply{};
  }
  if (request.command == kSelectSam) {
    selection = request.payload.empty() ? uint8_t{0} : request.payload[0];
    return CardReply{};
  }
  if (!is_sam_slot(*slot)) return std::nullopt;
  if (!sams_[*slot]) return CardReply{kStatusNoCard, {}};
  return sams_[*slot]->handle(request);
}

void CpuSlots::power(bool on) {
  for (auto& sam : sams_) {
    if (sam) sam->power(on);
  }
}

}  // namespace yurn::sim
