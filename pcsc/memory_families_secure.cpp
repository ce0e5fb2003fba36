// SPDX-License-Identifier: MIT
// The families of the secure-memory engine (the AT88SC cards of codes and
// erase keys, the SLE4404 and SLE4406) and the two cipher-authenticated
// cards: zones, codes and keys by number, counters, and the
// authentication answer handed over as the application computed it.
#include <array>
#include <bit>

#include "cards/memory/sle4404.h"
#include "cards/memory/sle4406.h"
#include "cards/secure_memory.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc153.h"
#include "cards/security/at88sc1604.h"
#include "cards/security/at88sc1608.h"
#include "cards/security/auth_card.h"
#include "detect/card_detection.h"
#include "pcsc/memory_family.h"

namespace yurn::pcsc {
namespace {

namespace secure = cards::secure;
namespace auth_card = cards::auth_card;
namespace card_number = detect::card_number;

// ---- the engine's calls in the table's form ----

template <const secure::SecureCard* kCard>
StatusCode engine_read(DeviceHandle h, int32_t zone, int32_t address, int32_t count, uint8_t* out) {
  return secure::read(h, *kCard, {.zone = zone, .address = address, .count = count}, out);
}
template <const secure::SecureCard* kCard>
StatusCode engine_write(DeviceHandle h, int32_t zone, int32_t address, int32_t count, const uint8_t* data) {
  return secure::write(h, *kCard, {.zone = zone, .address = address, .count = count}, data);
}
template <const secure::SecureCard* kCard>
StatusCode engine_erase(DeviceHandle h, int32_t zone, int32_t address, int32_t count) {
  return secure::erase(h, *kCard, {.zone = zone, .address = address, .count = count});
}
// A code or an erase key, and its counter: the engine takes the number last.
template <const secure::SecureCard* kCard, auto kPresent>
StatusCode engine_secret(DeviceHandle h, int32_t number, int32_t length, const uint8_t* secret) {
  return kPresent(h, *kCard, length, secret, number);
}
template <const secure::SecureCard* kCard, auto kCounter>
StatusCode engine_counter(DeviceHandle h, int32_t number, int16_t* left) {
  return kCounter(h, *kCard, left, number);
}

// A card of the engine with codes and erase keys; `zoned` when the calls take a zone.
template <const secure::SecureCard* kCard>
constexpr MemoryFamily engine_family(int16_t number, bool zoned) {
  return {.number = number,
          .read = engine_read<kCard>,
          .write = engine_write<kCard>,
          .zoned = zoned,
          .erase = engine_erase<kCard>,
          .present_code = engine_secret<kCard, secure::present_code>,
          .code_attempts = engine_counter<kCard, secure::read_code_counter>,
          .present_erase_key = engine_secret<kCard, secure::present_erase_key>,
          .erase_counter = engine_counter<kCard, secure::read_erase_counter>};
}

// ---- the cipher-authenticated cards ----

// A password's number names its set and which of the two it is.
constexpr int32_t set_of(int32_t number) { return number / 2; }
constexpr int32_t selector_of(int32_t number) { return number % 2; }

template <const auth_card::Card* kCard>
StatusCode auth_read(DeviceHandle h, int32_t zone, int32_t address, int32_t count, uint8_t* out) {
  if (zone == kConfigurationZone) return auth_card::read_config(h, *kCard, address, count, out);
  return auth_card::read(h, *kCard, zone, address, count, out);
}
template <const auth_card::Card* kCard>
StatusCode auth_write(DeviceHandle h, int32_t zone, int32_t address, int32_t count, const uint8_t* data) {
  if (zone == kConfigurationZone) return auth_card::write_config(h, *kCard, address, count, data);
  return auth_card::write(h, *kCard, zone, address, count, data);
}
template <const auth_card::Card* kCard>
StatusCode auth_code(DeviceHandle h, int32_t number, int32_t length, const uint8_t* code) {
  if (number < 0) return status::kBadAddress;
  return auth_card::present_code(h, *kCard, set_of(number), selector_of(number), length, code);
}
// The card keeps the attempts as the 1 bits of one counter byte.
template <const auth_card::Card* kCard>
StatusCode auth_code_counter(DeviceHandle h, int32_t number, int16_t* left) {
  if (number < 0) return status::kBadAddress;
  uint8_t counter = 0;
  const StatusCode read = auth_card::read_code_counter(h, *kCard, set_of(number), selector_of(number),
                                                       auth_card::kRegisterLength, &counter);
  if (read == status::kOk) *left = static_cast<int16_t>(std::popcount(counter));
  return read;
}
template <const auth_card::Card* kCard>
StatusCode auth_authenticate(DeviceHandle h, int32_t length, const uint8_t* bytes) {
  return auth_card::authenticate(h, *kCard, length, bytes);
}

template <const auth_card::Card* kCard>
constexpr MemoryFamily auth_family(int16_t number) {
  return {.number = number,
          .read = auth_read<kCard>,
          .write = auth_write<kCard>,
          .zoned = true,
          .present_code = auth_code<kCard>,
          .code_attempts = auth_code_counter<kCard>,
          .authenticate = auth_authenticate<kCard>};
}

StatusCode sle4406_counter(DeviceHandle h, int32_t address) { return cards::sle4406::counter_operation(h, address); }

constexpr MemoryFamily sle4406_family() {
  MemoryFamily family = engine_family<&cards::sle4406::kCard>(card_number::kSle4406, false);
  // The SLE4406 has one code and no erase key: its counter area counts down instead.
  family.erase = nullptr;
  family.present_erase_key = nullptr;
  family.erase_counter = nullptr;
  family.counter_operation = sle4406_counter;
  return family;
}

constexpr std::array kFamilies{
    engine_family<&cards::sle4404::kCard>(card_number::kSle4404, false),
    sle4406_family(),
    engine_family<&cards::at88sc10x::kCard101>(own_number::kAt88sc101, false),
    engine_family<&cards::at88sc10x::kCard102>(card_number::kAt88sc102, true),
    engine_family<&cards::at88sc1604::kCard1604>(card_number::kAt88sc1604, true),
    engine_family<&cards::at88sc1604::kCard1604B>(card_number::kAt88sc1604b, true),
    engine_family<&cards::at88sc1604::kCard1604C>(own_number::kAt88sc1604c, true),
    auth_family<&cards::at88sc1608::kCard>(card_number::kAt88sc1608),
    auth_family<&cards::at88sc153::kCard>(card_number::kAt88sc153),
};

}  // namespace

std::span<const MemoryFamily> secure_memory_families() { return kFamilies; }

const MemoryFamily* memory_family(int16_t number) {
  for (const auto families : {plain_memory_families(), secure_memory_families()}) {
    for (const MemoryFamily& family : families) {
      if (family.number == number) return &family;
    }
  }
  return nullptr;
}

}  // namespace yurn::pcsc
