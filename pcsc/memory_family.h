// SPDX-License-Identifier: MIT
// A memory-card family as the driver's storage-card commands reach it: a
// table of the operations it has (a missing one answers 6D 00), each in
// one form for every family. The families state their calls and their few
// differences here; the commands' own logic is written once, in
// memory_card.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "util/status.h"
#include "util/types.h"

namespace yurn::pcsc {

// Numbers of the driver's own, beside chk_card's, for families detection
// never returns (the select-card-type command names them).
namespace own_number {
inline constexpr int16_t kAt88sc101 = 50;
inline constexpr int16_t kAt88sc1604c = 56;
inline constexpr int16_t k93c66 = 63;
}  // namespace own_number

// On the cipher-authenticated cards, the zone that holds the configuration
// area (the challenge, access registers, counters).
inline constexpr int32_t kConfigurationZone = 0x80;

using ZoneRead = StatusCode (*)(DeviceHandle, int32_t zone, int32_t address, int32_t count, uint8_t* out);
using ZoneWrite = StatusCode (*)(DeviceHandle, int32_t zone, int32_t address, int32_t count, const uint8_t* data);
using ZoneErase = StatusCode (*)(DeviceHandle, int32_t zone, int32_t address, int32_t count);
using EraseAll = StatusCode (*)(DeviceHandle);
// A code or an erase key by its number.
using PresentSecret = StatusCode (*)(DeviceHandle, int32_t number, int32_t length, const uint8_t* secret);
// The attempts (or presentations) left: the counter's 1 bits.
using SecretCounter = StatusCode (*)(DeviceHandle, int32_t number, int16_t* left);
// Whether every byte of the range takes a write: kOk, or kWriteFailed
// naming a byte the card would refuse.
using WritableCheck = StatusCode (*)(DeviceHandle, int32_t address, int32_t count);
using CounterOperation = StatusCode (*)(DeviceHandle, int32_t address);
using Authenticate = StatusCode (*)(DeviceHandle, int32_t length, const uint8_t* bytes);

struct MemoryFamily {
  int16_t number = 0;  // chk_card's, or the driver's own
  ZoneRead read = nullptr;
  ZoneWrite write = nullptr;
  // Bytes in a zone, checked by the driver; 0: the family's calls check
  // the range themselves.
  int32_t zone_size = 0;
  // The zones a command may select besides 0 (the family's calls check them).
  bool zoned = false;
  // 2 on the word-organised 93C46A: addresses and lengths must be even.
  int32_t unit = 1;
  WritableCheck writable = nullptr;
  ZoneErase erase = nullptr;
  EraseAll erase_all = nullptr;
  PresentSecret present_code = nullptr;
  SecretCounter code_attempts = nullptr;
  PresentSecret present_erase_key = nullptr;
  SecretCounter erase_counter = nullptr;
  CounterOperation counter_operation = nullptr;
  Authenticate authenticate = nullptr;
};

// The family with this number, or nullptr.
const MemoryFamily* memory_family(int16_t number);

// The rows of each group of families.
std::span<const MemoryFamily> plain_memory_families();
std::span<const MemoryFamily> secure_memory_families();

}  // namespace yurn::pcsc
