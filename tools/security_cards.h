// SPDX-License-Identifier: MIT
// What the security commands drive on each card: its codes and erase keys
// by number (presented, changed, read back, their attempts counted), every
// counter it keeps, the erase where it has one, and its protection, which
// is one of three kinds: a protection memory for the first bytes (the
// SLE4442), a protection bit for every byte (the SLE4428), or PR and RD
// flag bytes (the SLE4404 and the AT88SC cards). The AT88SC cards' zoned
// reads and writes are here too. The library checks zones, addresses,
// counts and numbers itself; the CLI reports what it refuses.
#pragma once

#include <cstdint>
#include <span>

#include "cards/memory/sle44x2.h"
#include "yurn_32.h"

namespace yurn::cli {

using ZonedRead = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count, uint8_t* out);
using ZonedWrite = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count, const uint8_t* data);
using ZonedErase = int16_t(YURN_API*)(int32_t handle, int16_t zone, int16_t address, int16_t count);
// A code or key by its number (ignored where the card has only one).
using NumberedPresent = int16_t(YURN_API*)(int32_t handle, int16_t number, int16_t length, const uint8_t* secret);
using NumberedRead = int16_t(YURN_API*)(int32_t handle, int16_t number, int16_t length, uint8_t* out);
using NumberedCounter = int16_t(YURN_API*)(int32_t handle, int16_t number, int16_t* counter);
using ProtectCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, const uint8_t* data);
using ReadProtectionCall = int16_t(YURN_API*)(int32_t handle, int16_t address, int16_t count, uint8_t* out);
// Clears the PR or RD flag of a zone (the zone is ignored on cards without zones).
using FlagCall = int16_t(YURN_API*)(int32_t handle, int16_t zone);

// Reads and writes by zone (ZONE:ADDR where the card has zones).
struct ZonedCalls {
  int16_t zones;  // 0: a plain address
  ZonedRead read;
  ZonedWrite write;
};

struct Counter {
  const char* label;  // "code 0 attempts", "key 2 erases"
  NumberedCounter read;
  int16_t number;
};

// One kind of secret by number: the secure codes, or the erase keys.
struct SecretCalls {
  const char* what;  // "secure code", "erase key"
  int16_t length;    // bytes; 0 where it depends on the number (the library checks it)
  int16_t first;     // the numbers
  int16_t last;
  NumberedPresent present;
  NumberedPresent write;  // the new one, once the old one was presented
  NumberedRead read;      // reads it back after a change
  NumberedCounter counter;  // attempts left; numbers first_counted..last_counted
  int16_t first_counted;
  int16_t last_counted;

  bool numbered() const { return first != last; }
  // Erase keys are numbered from 1.
  bool key_like() const { return first > 0; }
  bool counted(int16_t number) const { return counter != nullptr && number >= first_counted && number <= last_counted; }
};

enum class ProtectionKind { kNone, kProtectionMemory, kProtectionBits, kFlags };

struct ProtectionCalls {
  ProtectionKind kind = ProtectionKind::kNone;
  int16_t protectable = 0;  // bytes 0..protectable-1 (memory and bits)
  // The protection memory: its bytes, one bit per card byte from the high
  // bit, 0 meaning protected. Protection bits: two bytes per card byte,
  // the data then 00 for a protected byte.
  ReadProtectionCall read = nullptr;
  ProtectCall protect = nullptr;            // the bytes must hold these data
  ProtectCall write_and_protect = nullptr;  // writes them first (bits only)
  // Flags: byte 0 of zones first_zone..last_zone, or flag_address on a card
  // without zones (first_zone = last_zone = 0).
  int16_t first_zone = 0;
  int16_t last_zone = 0;
  int16_t flag_address = 0;
  FlagCall clear_pr = nullptr;
  FlagCall clear_rd = nullptr;
};

struct SecurityCalls {
  const SecretCalls* code = nullptr;
  const SecretCalls* key = nullptr;
  std::span<const Counter> counters;
  ZonedErase erase = nullptr;
  ProtectionCalls protection;
};

// The protection memory's 4 bytes on the SLE4442 family.
inline constexpr int16_t kProtectionMemoryBytes = cards::sle44x2::kProtectionBytes;
inline constexpr uint8_t kFlagPr = 0x80;
inline constexpr uint8_t kFlagRd = 0x40;

extern const ZonedCalls kAt88sc101Memory;
extern const ZonedCalls kAt88sc102Memory;
extern const ZonedCalls kAt88sc1604Memory;
extern const ZonedCalls kAt88sc1604bMemory;
extern const ZonedCalls kAt88sc1604cMemory;

extern const SecurityCalls kAt88sc101Security;
extern const SecurityCalls kAt88sc102Security;
extern const SecurityCalls kAt88sc1604Security;
extern const SecurityCalls kAt88sc1604bSecurity;
extern const SecurityCalls kAt88sc1604cSecurity;

extern const SecurityCalls kSle4442Security;
extern const SecurityCalls kSle4432Security;
extern const SecurityCalls k2042Security;
extern const SecurityCalls kSle4428Security;
extern const SecurityCalls kSle4418Security;
extern const SecurityCalls kSle4404Security;
extern const SecurityCalls kSle4406Security;

}  // namespace yurn::cli
