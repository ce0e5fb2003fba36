// SPDX-License-Identifier: MIT
// The answer to reset the driver gives a memory card, which answers none of
// its own: the storage-card form PC/SC applications recognise, naming the
// card's family.
#pragma once

#include <cstdint>
#include <vector>

namespace yurn::pcsc {

// 3B 8F 80 01 80 4F 0C A0 00 00 03 06 SS NN NN 00 00 00 00 TCK for the
// family chk_card numbered: SS the card's bus standard, NN NN its name.
std::vector<uint8_t> storage_card_atr(int16_t family);

}  // namespace yurn::pcsc
