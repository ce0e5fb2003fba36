// SPDX-License-Identifier: MIT
// The security memory cards as the CLI drives them: reads, writes and
// erases by zone (a plain address on a card without zones), codes and
// erase keys presented by number, and every attempt and erase counter.
// The library checks zones, addresses, counts and numbers itself, and
// pieces long transfers; the CLI reports what it refuses.
#pragma once

#include <cstdint>
#include <span>

#include "yurn_32.h"  // YURN_API: the exports' calling convention

namespace yurn::cli {

using ZonedRead = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count, uint8_t* out);
using ZonedWrite = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count, const uint8_t* data);
using ZonedErase = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count);
// A code or key by its number (ignored where the card has only one).
using NumberedPresent = int16_t(YURN_API*)(int32_t handle, int16_t number, int16_t length, const uint8_t* secret);
using NumberedCounter = int16_t(YURN_API*)(int32_t handle, int16_t number, int16_t* counter);

struct Counter {
  const char* label;  // "code 0 attempts", "key 2 erases"
  NumberedCounter read;
  int16_t number;
};

struct SecureCalls {
  int16_t zones;  // 0: a plain address
  ZonedRead read;
  ZonedWrite write;
  ZonedErase erase;
  NumberedPresent present_code;
  NumberedPresent present_erase_key;
  std::span<const Counter> counters;
};

extern const SecureCalls kAt88sc101Calls;
extern const SecureCalls kAt88sc102Calls;
extern const SecureCalls kAt88sc1604Calls;
extern const SecureCalls kAt88sc1604bCalls;
extern const SecureCalls kAt88sc1604cCalls;

}  // namespace yurn::cli
