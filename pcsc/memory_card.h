// SPDX-License-Identifier: MIT
// The storage-card commands PC/SC applications send a memory card, in
// class FF: read and update binary in the selected zone, erase, verify a
// code and present an erase key by number, their counters, the SLE4406's
// counter operation, the authentication answer, and the selections of a
// zone and of the card's family. Each is carried out with the family's own
// calls; the README lists them with their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "util/types.h"

namespace yurn::pcsc {

// What the commands keep while the card stays in the reader.
struct MemoryCardState {
  int16_t family = 0;    // the family the commands use: detected, or selected
  int32_t zone = 0;      // the zone read and update binary address
};

// The longest response the command can have (data and status word), so a
// caller's room is checked before anything reaches the card.
size_t longest_memory_response(std::span<const uint8_t> apdu);

// The response APDU (data, then SW1 SW2); nullopt when the card or the
// reader stopped answering.
std::optional<std::vector<uint8_t>> memory_card_command(DeviceHandle handle, MemoryCardState& state,
                                                        std::span<const uint8_t> apdu);

}  // namespace yurn::pcsc
