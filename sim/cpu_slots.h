// SPDX-License-Identifier: MIT
// The reader's side of its microprocessor-card slots: the SAMs fitted in
// slots 1 to 5 (card-type bytes 0x21 to 0x25), the speed code last set for
// each slot 0 to 5, and the SAM selection byte. Resets and blocks for slot
// 0 go to the card in the main contact like every other card request. An
// empty SAM slot answers resets and blocks with the no-card status, as the
// main contact does with no card in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "sim/card_model.h"

namespace yurn::sim {

class CpuSlots {
 public:
  static constexpr size_t kSlots = 6;
  static constexpr size_t kFirstSamSlot = 1;

  // Slots 1 to 5; any other slot number is ignored.
  void fit(size_t slot, std::unique_ptr<CardModel> sam);
  std::unique_ptr<CardModel> remove(size_t slot);
  CardModel* sam(size_t slot);

  // The answer to a request the slots take (speed codes and the selection
  // for any slot, resets and blocks for slots 1 to 5); nothing for a
  // request that belongs to the card in the main contact.
  std::optional<CardReply> handle(const CardRequest& request);
  // The reader's card power reaches every SAM.
  void power(bool on);

  std::array<std::optional<uint8_t>, kSlots> speed_codes{};
  std::optional<uint8_t> selection;

 private:
  std::array<std::unique_ptr<CardModel>, kSlots> sams_{};
};

}  // namespace yurn::sim
