// SPDX-License-Identifier: MIT
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/at24c_model.h"
#include "sim/cards/eeprom93c_model.h"

namespace yurn::sim {

// Adds one factory per row of the two chip tables, under the row's name. Each factory holds its
// own copy of the row and builds a new card per call.
void add_eeprom_cards(CardCatalog& catalog) {
  for (const At24cChipModel& chip : kAt24cChips) {
    catalog[chip.name] = [chip] { return std::make_unique<At24cModel>(chip); };
  }
  for (const Eeprom93cChipModel& chip : kEeprom93cChips) {
    catalog[chip.name] = [chip] { return std::make_unique<Eeprom93cModel>(chip); };
  }
}

}  // namespace yurn::sim
