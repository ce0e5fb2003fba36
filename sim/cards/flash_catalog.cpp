// SPDX-License-Identifier: MIT
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/flash_models.h"

namespace yurn::sim {

// Both entries build a new card at every call, so cards taken from the catalog share no memory.
void add_flash_cards(CardCatalog& catalog) {
  catalog["at45d041"] = [] { return std::make_unique<At45d041Model>(); };
  catalog["ssf1101"] = [] { return std::make_unique<Ssf1101Model>(); };
}

}  // namespace yurn::sim
