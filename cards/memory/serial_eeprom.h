// SPDX-License-Identifier: MIT
// What the serial EEPROM cards (the two-wire AT24C and the three-wire 93C
// chips) have in common: one row per chip driving its checked, piecewise
// reads and writes, and the probe steps both families build on.
//
// These chips carry no identification bytes, so a probe tells a chip by
// writing a test value near the top of the memory, looking where it shows
// up, and putting the old value back. Every step goes through the chip's
// own checked read and write, exactly as an application would call them.
#pragma once

#include <cstdint>
#include <span>

#include "link/checked_transfer.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::eeprom {

inline constexpr uint8_t kReadCommand = 0x61;
// Addressed units: a byte, or a 16-bit word of a word-organised chip.
inline constexpr uint8_t kByteUnit = 1;
inline constexpr uint8_t kMaxUnitBytes = 2;

struct Chip {
  link::CheckedTransfer read;
  link::CheckedTransfer write;
};

// A chip of `units` units, read with 0x61 and written with write_command;
// its write checks may differ from the usual address-first list.
constexpr Chip make_chip(uint8_t card_type, link::AddressForm form, int32_t units, uint8_t write_command,
                         uint8_t unit_bytes = kByteUnit,
                         std::span<const link::Check> write_checks = link::kAddressFirst) {
  const link::ZoneMap memory = link::flat_memory(units);
  const auto transfer = [&](uint8_t command) {
    return link::Transfer{.command = command, .card_type = card_type, .form = form, .unit_bytes = unit_bytes};
  };
  return Chip{.read = {transfer(kReadCommand), memory}, .write = {transfer(write_command), memory, write_checks}};
}

// Checked read of count units from address: unit bytes * count bytes to out.
StatusCode read_units(DeviceHandle handle, const Chip& chip, int32_t address, int32_t count, uint8_t* out);
// Checked write of count units from data (unit bytes * count bytes).
StatusCode write_units(DeviceHandle handle, const Chip& chip, int32_t address, int32_t count,
                       const uint8_t* data);

// ---- probe steps ----

constexpr StatusCode verdict(bool is_this_card) { return is_this_card ? status::kOk : status::kNotThisCard; }

// The unit at `top` takes every byte of its value plus one and is read
// back; only the first byte read back is compared. The old unit goes back.
bool simple_test(DeviceHandle handle, const Chip& chip, int32_t top);

enum class TestValue {
  kLowPlusOne,  // the byte at the low address, plus one
  kTopPlusOne,  // the saved byte at the top address, plus one
};

inline constexpr int32_t kNoAddress = -1;

// A size test writes a test value at `top` and fails when it shows up at a
// low address: the top address then wraps onto it and the chip is smaller.
struct SizeTest {
  int32_t top = 0;
  int32_t low = 0;
  // A second low address; the test value steps past the byte found there.
  int32_t low2 = kNoAddress;
  TestValue value = TestValue::kLowPlusOne;
  bool reads_top_back = true;
};

// A byte that a probe reads once the low addresses are read, before
// anything is written, so that it can put it back later.
struct KeptByte {
  int32_t address = 0;
  uint8_t value = 0;
};

// For byte-organised chips: addresses and the test value are bytes.
bool size_test(DeviceHandle handle, const Chip& chip, const SizeTest& test, KeptByte* kept = nullptr);

}  // namespace yurn::cards::eeprom
