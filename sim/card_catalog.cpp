// SPDX-License-Identifier: MIT
#include "sim/card_catalog.h"

namespace yurn::sim {

namespace {

// Builds the table of card factories once, on first use, and serves both lookups below from it.
const CardCatalog& catalog() {
  static const CardCatalog cards = [] {
    CardCatalog c;
    add_sle_cards(c);
    add_eeprom_cards(c);
    add_auth_cards(c);
    add_security_cards(c);
    add_cpu_cards(c);
    add_flash_cards(c);
    return c;
  }();
  return cards;
}

}  // namespace

std::unique_ptr<CardModel> make_card(const std::string& name) {
  const auto found = catalog().find(name);
  // An unknown name gives null; a known one runs its factory.
  return found == catalog().end() ? nullptr : found->second();
}

std::vector<std::string> card_names() {
  std::vector<std::string> names;
  // std::map iterates in key order, so the names come out sorted.
  for (const auto& [name, factory] : catalog()) names.push_back(name);
  return names;
}

}  // namespace yurn::sim
