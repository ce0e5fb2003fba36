// SPDX-License-Identifier: MIT
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/at88sc153_model.h"
#include "sim/cards/at88sc1608_model.h"

namespace yurn::sim {

// Each call of an entry builds a new card, so two cards of one kind never share memory, counters
// or presented passwords.
void add_auth_cards(CardCatalog& catalog) {
  catalog["at88sc1608"] = [] { return std::unique_ptr<CardModel>(std::make_unique<At88sc1608Model>()); };
  catalog["at88sc153"] = [] { return std::unique_ptr<CardModel>(std::make_unique<At88sc153Model>()); };
}

}  // namespace yurn::sim
