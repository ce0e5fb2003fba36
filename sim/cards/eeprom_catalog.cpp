#include "sim/card_catalog.h"

namespace yurn::sim {

void add_eeprom_cards(CardCatalog& /*catalog*/) {}

}  // namespace yurn::sim
