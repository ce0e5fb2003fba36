// SPDX-License-Identifier: MIT
// A SAM slot (1 to 5): a SAM is there when its reset answers (an empty slot
// answers with the no-card status), and speaks T=1 through the SAM block
// exchange of its own card-type byte. A powered SAM is not reset to poll
// its presence: an application may be in a session with it.
#pragma once

#include <cstdint>

#include "cards/cpu/t1_protocol.h"
#include "pcsc/card_slot.h"

namespace yurn::pcsc {


class SamSlot : public CardSlot {
 public:
  SamSlot(const ReaderLink& link, uint8_t number) : CardSlot(link), number_(number) {}

  Outcome presence() override;
  Outcome power_up(std::vector<uint8_t>& atr) override;
  Outcome set_protocol(const ProtocolRequest& request) override;
  Outcome transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) override;

 private:
  bool exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer);

  uint8_t number_;
  cards::cpu::T1Protocol t1_{[this](std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
    return exchange_block(block, answer);
  }};
};

}  // namespace yurn::pcsc
