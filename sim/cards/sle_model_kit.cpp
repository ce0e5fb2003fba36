// SPDX-License-Identifier: MIT
#include "sim/cards/sle_model_kit.h"

#include <algorithm>
#include <iterator>

namespace yurn::sim::sle {

namespace {
// Holds the mechanics shared by the SLE models: the card-type test, wrapping memory access and the
// counted code check. present() spends an attempt through consume_attempt() before it compares, so
// the caller's counter changes even on a wrong offer.
constexpr uint8_t kSleCardTypes[] = {0x76, 0x77, 0x79, 0x7A, 0x7B};
}  // namespace

bool is_sle_card_type(uint8_t card_type) {
  return std::find(std::begin(kSleCardTypes), std::end(kSleCardTypes), card_type) != std::end(kSleCardTypes);
}

std::vector<uint8_t> ChipMemory::read(size_t address, size_t count) const {
  std::vector<uint8_t> out(count);
  // at() wraps each address, so reading 14 bytes from 0 on a 13-byte chip ends with byte 0 again.
  for (size_t i = 0; i < count; ++i) out[i] = at(address + i);
  return out;
}

void ChipMemory::load(size_t address, std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) at(address + i) = bytes[i];
}

namespace {

bool consume_attempt(std::span<uint8_t> counter, uint8_t mask) {
  for (uint8_t& byte : counter) {
    for (int bit = 7; bit >= 0; --bit) {
      const auto flag = static_cast<uint8_t>(1u << bit);
      // Bits outside the mask are neither spent nor counted as attempts left.
      if ((mask & flag) != 0 && (byte & flag) != 0) {
        byte = static_cast<uint8_t>(byte & ~flag);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

Presentation present(std::span<const uint8_t> stored, std::span<const uint8_t> offered,
                     std::span<uint8_t> counter, uint8_t mask, bool restore) {
  // As the chips do it: spend an attempt first, then compare.
  if (!consume_attempt(counter, mask)) return Presentation::kLocked;
  // The four-iterator form treats different lengths as unequal instead of reading past the shorter
  // one.
  if (!std::equal(stored.begin(), stored.end(), offered.begin(), offered.end())) return Presentation::kWrong;
  if (restore) {
    for (uint8_t& byte : counter) byte = static_cast<uint8_t>(byte | mask);
  }
  return Presentation::kAccepted;
}

}  // namespace yurn::sim::sle
