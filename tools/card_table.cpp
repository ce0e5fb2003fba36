// SPDX-License-Identifier: MIT
#include "tools/card_table.h"

#include <array>

#include "yurn_32.h"

namespace yurn::cli {

namespace {

constexpr CodeCalls kSle4442Code{3, csc_4442, rsct_4442};
constexpr CodeCalls k2042Code{3, csc_2042, rsct_2042};
constexpr CodeCalls kSle4428Code{2, csc_4428, rsct_4428};
constexpr CodeCalls kSle4404Code{2, csc_4404, rsct_4404};
constexpr CodeCalls kSle4406Code{3, csc_4406, rsct_4406};
constexpr CodeCalls kAt88sc101Code{2, csc_101, rsct_101};
constexpr CodeCalls kAt88sc102Code{2, csc_102, rsct_102};

// --code presents code 0 on the cards that number their codes (in the
// exports' calling convention, as the table holds them).
template <auto kPresent>
int16_t YURN_API present_code_0(int32_t handle, int16_t length, const uint8_t* code) {
  return kPresent(handle, 0, length, code);
}
template <auto kCount>
int16_t YURN_API attempts_at_code_0(int32_t handle, int16_t* left) {
  return kCount(handle, 0, left);
}
constexpr CodeCalls kAt88sc1604Code{2, present_code_0<csc_1604>, attempts_at_code_0<rsct_1604>};
constexpr CodeCalls kAt88sc1604bCode{2, present_code_0<csc_1604b>, attempts_at_code_0<rsct_1604b>};
constexpr CodeCalls kAt88sc1604cCode{2, present_code_0<csc_1604c>, attempts_at_code_0<rsct_1604c>};

// Cards whose exports take (handle, address, count, buffer).
constexpr std::array kCards = {
    CardEntry{"reader", 384, 1, srd_eeprom, swr_eeprom},
    CardEntry{"sle4442", 256, 1, srd_4442, swr_4442, &kSle4442Code},
    CardEntry{"sle4432", 256, 1, srd_4432, swr_4432},
    CardEntry{"2042", 256, 1, srd_2042, swr_2042, &k2042Code},
    CardEntry{"sle4428", 1024, 1, srd_4428, swr_4428, &kSle4428Code},
    CardEntry{"sle4418", 1024, 1, srd_4418, swr_4418},
    CardEntry{"sle4404", 52, 1, srd_4404, swr_4404, &kSle4404Code},
    CardEntry{"sle4406", 13, 1, srd_4406, swr_4406, &kSle4406Code},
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
    CardEntry{"at88sc101", 172, 1, srd_101, swr_101, &kAt88sc101Code, &kAt88sc101Calls},
    CardEntry{"at88sc102", 178, 1, nullptr, nullptr, &kAt88sc102Code, &kAt88sc102Calls},
    CardEntry{"at88sc1604", 2007, 1, nullptr, nullptr, &kAt88sc1604Code, &kAt88sc1604Calls},
    CardEntry{"at88sc1604b", 2042, 1, nullptr, nullptr, &kAt88sc1604bCode, &kAt88sc1604bCalls},
    CardEntry{"at88sc1604c", 2011, 1, nullptr, nullptr, &kAt88sc1604cCode, &kAt88sc1604cCalls},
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
