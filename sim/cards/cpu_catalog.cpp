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
}

}  // namespace yurn::sim
