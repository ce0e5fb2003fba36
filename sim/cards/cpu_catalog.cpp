// SPDX-License-Identifier: MIT
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/t1_card_model.h"

namespace yurn::sim {

void add_cpu_cards(CardCatalog& catalog) {
  catalog["cpu"] = [] { return std::unique_ptr<CardModel>(std::make_unique<T1CardModel>()); };
}

}  // namespace yurn::sim
