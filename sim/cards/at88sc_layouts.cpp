// SPDX-License-Identifier: MIT
// The AT88SC cards' layouts: absolute addresses of their codes and keys,
// their counters, and the identification each card is made with.
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/at88sc_model.h"

namespace yurn::sim {

namespace {

constexpr uint8_t kType101 = 0x71;
constexpr uint8_t kType102 = 0x72;
constexpr uint8_t kType1604 = 0x73;
// Only bits 4..7 of the 102's attempt counter count.
constexpr uint8_t kHighNibble = 0xF0;

// A 2-byte code or key of the 1604 family, its 1-byte counter right after it.
SecretLayout pair_at(uint16_t address, bool counted = true) {
  return {.address = address, .length = 2, .counter_address = static_cast<uint16_t>(address + 2),
          .counter_length = counted ? uint8_t{1} : uint8_t{0}};
}

// The 101 and 102 share one chip protocol, so each answers the other's
// card-type byte too.
SecurityLayout at88sc101() {
  return {.name = "at88sc101",
          .card_types = {kType101, kType102},
          .memory_size = 172,
          .identification = {0x0F, 0x0F},
          .codes = {{.address = 10, .length = 2, .counter_address = 12, .counter_length = 1}},
          .keys = {{.address = 150, .length = 4, .counter_address = 154, .counter_length = 16}}};
}

// Keys by the zone they erase: none for zone 0.
SecurityLayout at88sc102() {
  return {.name = "at88sc102",
          .card_types = {kType101, kType102},
          .memory_size = 178,
          .identification = {0x71, 0x55},
          .codes = {{.address = 10, .length = 2, .counter_address = 12, .counter_length = 1,
                     .counter_mask = kHighNibble}},
          .keys = {{}, {.address = 86, .length = 6},
                   {.address = 156, .length = 4, .counter_address = 160, .counter_length = 16}}};
}

// Keys by number - 1, the zone that holds them.
SecurityLayout at88sc1604() {
  return {.name = "at88sc1604",
          .card_types = {kType1604},
          .memory_size = 2007,
          .identification = {0x31, 0x3A},
          .codes = {pair_at(10), pair_at(21), pair_at(1222, false), pair_at(1483, false), pair_at(1744, false)},
          .keys = {pair_at(24), pair_at(1224), pair_at(1485), pair_at(1746)}};
}

SecurityLayout at88sc1604b() {
  return {.name = "at88sc1604b",
          .card_types = {kType1604},
          .memory_size = 2042,
          .identification = {0x72, 0x55},
          .codes = {pair_at(10), pair_at(21), pair_at(539), pair_at(1057), pair_at(1575)},
          .keys = {pair_at(24), pair_at(542), pair_at(1060), pair_at(1578)},
          .slow_writes = true};
}

// Writes and erases of zone 4 reach past the last byte a read may cover (2010).
SecurityLayout at88sc1604c() {
  return {.name = "at88sc1604c",
          .card_types = {kType1604},
          .memory_size = 2040,
          .identification = {0x72, 0x55},
          .codes = {pair_at(10), pair_at(21), pair_at(539, false), pair_at(1056, false), pair_at(1573, false)},
          .keys = {pair_at(24), pair_at(541), pair_at(1058), pair_at(1575)},
          .slow_writes = true};
}

}  // namespace

SecurityLayout layout_of(SecurityCard card) {
  switch (card) {
    case SecurityCard::k101: return at88sc101();
    case SecurityCard::k102: return at88sc102();
    case SecurityCard::k1604: return at88sc1604();
    case SecurityCard::k1604B: return at88sc1604b();
    case SecurityCard::k1604C: return at88sc1604c();
  }
  return at88sc102();
}

void add_security_cards(CardCatalog& catalog) {
  for (const SecurityCard card : {SecurityCard::k101, SecurityCard::k102, SecurityCard::k1604,
                                  SecurityCard::k1604B, SecurityCard::k1604C}) {
    catalog[layout_of(card).name] = [card] { return std::unique_ptr<CardModel>(std::make_unique<SecurityCardModel>(card)); };
  }
}

}  // namespace yurn::sim
