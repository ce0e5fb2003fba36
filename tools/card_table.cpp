#include "tools/card_table.h"

#include <array>

#include "yurn_32.h"

namespace yurn::cli {

namespace {

// Cards whose exports take (handle, address, count, buffer).
constexpr std::array kCards = {
    CardEntry{"reader", 384, srd_eeprom, swr_eeprom},
};

}  // namespace

const CardEntry* find_card(const std::string& name) {
  for (const CardEntry& card : kCards) {
    if (name == card.name) return &card;
  }
  return nullptr;
}

std::vector<std::string> card_table_names() {
  std::vector<std::string> names;
  for (const CardEntry& card : kCards) names.emplace_back(card.name);
  return names;
}

}  // namespace yurn::cli
