// SPDX-License-Identifier: MIT
// The storage-card commands PC/SC applications send a memory card (class
// FF: read binary, update binary, verify, get data), carried out with the
// detected family's own reads, writes and code presentation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "util/types.h"

namespace yurn::pcsc {

// The response APDU (data, then SW1 SW2) for the family chk_card numbered;
// nullopt when the card or the reader stopped answering.
std::optional<std::vector<uint8_t>> memory_card_command(DeviceHandle handle, int16_t family,
                                                        std::span<const uint8_t> apdu);

}  // namespace yurn::pcsc
