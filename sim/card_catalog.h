// SPDX-License-Identifier: MIT
// The card models that can be inserted by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sim/card_model.h"

namespace yurn::sim {

using CardFactory = std::function<std::unique_ptr<CardModel>()>;
using CardCatalog = std::map<std::string, CardFactory>;

// Each group of card models adds its own names.
void add_sle_cards(CardCatalog& catalog);
void add_eeprom_cards(CardCatalog& catalog);
void add_auth_cards(CardCatalog& catalog);
void add_security_cards(CardCatalog& catalog);
void add_cpu_cards(CardCatalog& catalog);
void add_flash_cards(CardCatalog& catalog);

}  // namespace yurn::sim
