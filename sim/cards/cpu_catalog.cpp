// SPDX-License-Identifier: MIT
#include <memory>
#include <utility>

#include "sim/card_catalog.h"
#include "sim/cards/t1_card_model.h"

namespace yurn::sim {

void add_cpu_cards(CardCatalog& catalog) {
  catalog["cpu"] = [] { return std::unique_ptr<CardModel>(std::make_unique<T1CardModel>()); };
  // The same card, asking once for more time before every answer.
  catalog["cpu-wtx"] = [] {
    auto card = std::make_unique<T1CardModel>();
    card->ask_for_more_time(1);
    return std::unique_ptr<CardModel>(std::move(card));
  };
  // The same application behind another answer to reset (historical bytes
  // "YURNSAM1"), for a SAM slot.
  catalog["sam"] = [] {
    auto card = std::make_unique<T1CardModel>(
        std::vector<uint8_t>{0x3B, 0x88, 0x01, 0x59, 0x55, 0x52, 0x4E, 0x53, 0x41, 0x4D, 0x31, 0xF7});
    return std::unique_ptr<CardModel>(std::move(card));
  };
}

}  // namespace yurn::sim
