// SPDX-License-Identifier: MIT
#include "tools/card_table.h"

#include <array>

#include "cards/memory/sle4404.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc1604.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

namespace at88sc10x = cards::at88sc10x;
namespace at88sc1604 = cards::at88sc1604;

// The SLE4428's writes end before its error counter and code.
constexpr int32_t kSle4428Writable = 1021;
// The AT88SC1604C's zone 4 is written and erased past the last byte a read reaches.
constexpr int32_t kAt88sc1604cImageUnits = 2040;

// Cards whose exports take (handle, address, count, buffer).
constexpr std::array kCards = {
    CardEntry{"reader", 384, 1, srd_eeprom, swr_eeprom},
    CardEntry{"sle4442", 256, 1, srd_4442, swr_4442, &kSle4442Security},
    CardEntry{"sle4432", 256, 1, srd_4432, swr_4432, &kSle4432Security},
    CardEntry{"2042", 256, 1, srd_2042, swr_2042, &k2042Security},
    CardEntry{"sle4428", 1024, 1, srd_4428, swr_4428, &kSle4428Security, nullptr, nullptr, kSle4428Writable},
    CardEntry{"sle4418", 1024, 1, srd_4418, swr_4418, &kSle4418Security},
    CardEntry{"sle4404", 52, 1, srd_4404, swr_4404, &kSle4404Security, nullptr, &cards::sle4404::kCard},
    CardEntry{"sle4406", 13, 1, srd_4406, swr_4406, &kSle4406Security},
    // The SLE4436 is driven by the SLE4406 calls.
    CardEntry{"sle4436", 13, 1, srd_4406, swr_4406, &kSle4406Security},
    CardEntry{"at24c01a", 128, 1, srd_24c01a, swr_24c01a},
    CardEntry{"at24c02", 256, 1, srd_24c02, swr_24c02},
    CardEntry{"at24c04", 512, 1, srd_24c04, swr_24c04},
    CardEntry{"at24c08", 1024, 1, srd_24c08, swr_24c08},
    CardEntry{"at24c16", 2048, 1, srd_24c16, swr_24c16},
    CardEntry{"at24c32", 4096, 1, srd_24c32, swr_24c32},
    CardEntry{"at24c64", 8192, 1, srd_24c64, swr_24c64},
    CardEntry{"93c46a", 64, 2, srd_93c46a, swr_93c46a},
    CardEntry{"93c46", 128, 1, srd_93c46, swr_93c46},
    CardEntry{"93c57", 256, 1, srd_93c57, swr_93c57},
    CardEntry{"93c66", 512, 1, srd_93c66, swr_93c66},
    CardEntry{"at88sc101", 172, 1, srd_101, swr_101, &kAt88sc101Security, &kAt88sc101Memory, &at88sc10x::kCard101},
    CardEntry{"at88sc102", 178, 1, nullptr, nullptr, &kAt88sc102Security, &kAt88sc102Memory, &at88sc10x::kCard102},
    CardEntry{"at88sc1604", 2007, 1, nullptr, nullptr, &kAt88sc1604Security, &kAt88sc1604Memory,
              &at88sc1604::kCard1604},
    CardEntry{"at88sc1604b", 2042, 1, nullptr, nullptr, &kAt88sc1604bSecurity, &kAt88sc1604bMemory,
              &at88sc1604::kCard1604B},
    CardEntry{"at88sc1604c", 2011, 1, nullptr, nullptr, &kAt88sc1604cSecurity, &kAt88sc1604cMemory,
              &at88sc1604::kCard1604C, 0, kAt88sc1604cImageUnits},
};

}  // namespace

// Compares the text exactly, so "SLE4442" does not find "sle4442". The pointer leads into the
// constant table and stays valid for the whole run; an unknown name gives nullptr.
const CardEntry* find_card(const std::string& name) {
  for (const CardEntry& card : kCards) {
    if (name == card.name) return &card;
  }
  return nullptr;
}

// The names come in row order, so moving a row changes the order callers see.
std::vector<std::string> card_table_names() {
  std::vector<std::string> names;
  for (const CardEntry& card : kCards) names.emplace_back(card.name);
  return names;
}

}  // namespace yurn::cli
