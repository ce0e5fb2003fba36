// SPDX-License-Identifier: MIT
// The reader's main contact: a CPU card spoken to in T=1 blocks, or a
// memory card of a detected family, remembered while the card stays.
#pragma once

#include <cstdint>
#include <optional>

#include "cards/cpu/t1_protocol.h"
#include "pcsc/card_slot.h"
#include "pcsc/memory_card.h"

namespace yurn::pcsc {


class ContactSlot : public CardSlot {
 public:
  using CardSlot::CardSlot;

  Outcome presence() override;
  // pcscd powers the card down and up around every connection: a memory
  // card still in the reader is the one detected before, and its probes
  // need not run again. A card no probe recognises is a memory card of no
  // family yet: the select-card-type command names one.
  Outcome power_up(std::vector<uint8_t>& atr) override;
  // A memory card keeps a presented code while it stays powered.
  bool power_cycle_on_reset() const override { return card_ == Card::kMemory; }
  void forget() override;
  Outcome set_protocol(const ProtocolRequest& request) override;
  Outcome transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) override;

 private:
  enum class Card { kUnknown, kCpu, kMemory };

  // nullopt when the reader does not answer.
  std::optional<bool> card_present();
  Outcome reset_cpu_card(std::vector<uint8_t>& atr);
  bool exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer);

  Card card_ = Card::kUnknown;
  // The family chk_card found (0: none it knows, the application may
  // select one), and what the storage-card commands keep.
  int16_t detected_ = 0;
  MemoryCardState memory_;
  cards::cpu::T1Protocol t1_{[this](std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
    return exchange_block(block, answer);
  }};
};

}  // namespace yurn::pcsc
