// SPDX-License-Identifier: MIT
#include "cards/memory/serial_eeprom.h"

#include <array>

namespace yurn::cards::eeprom {

namespace {

// One unit's bytes; a byte-organised chip uses the first.
using Unit = std::array<uint8_t, kMaxUnitBytes>;

// The status shrinks to a bool here, so the probes cannot tell a link failure from a refused
// address; both count as a failed step.
bool read_unit(DeviceHandle handle, const Chip& chip, int32_t address, Unit& unit) {
  return read_units(handle, chip, address, 1, unit.data()) == status::kOk;
}

bool write_unit(DeviceHandle handle, const Chip& chip, int32_t address, const Unit& unit) {
  return write_units(handle, chip, address, 1, unit.data()) == status::kOk;
}

// The failure path of every step after the test value went out: the saved
// unit goes back (whatever that write returns) and the test fails.
bool restore_and_fail(DeviceHandle handle, const Chip& chip, int32_t address, const Unit& saved) {
  write_unit(handle, chip, address, saved);
  return false;
}

// Reads a low address again: it must still answer, and not with the test value.
bool low_untouched(DeviceHandle handle, const Chip& chip, int32_t address, uint8_t test_value) {
  Unit now{};
  return read_unit(handle, chip, address, now) && now[0] != test_value;
}

}  // namespace

StatusCode read_units(DeviceHandle handle, const Chip& chip, int32_t address, int32_t count, uint8_t* out) {
  return link::checked_read(handle, chip.read, {.address = address, .count = count}, out);
}

StatusCode write_units(DeviceHandle handle, const Chip& chip, int32_t address, int32_t count,
                       const uint8_t* data) {
  return link::checked_write(handle, chip.write, {.address = address, .count = count}, data);
}

// The old unit is read before anything is written, because every later exit has to put it back.
bool simple_test(DeviceHandle handle, const Chip& chip, int32_t top) {
  Unit saved{};
  if (!read_unit(handle, chip, top, saved)) return false;
  Unit test{};
  // Each byte wraps on its own with no carry, so the word 12 FF becomes 13 00. Every test byte
  // thus differs from the saved one, and a write that did not take shows up.
  for (size_t i = 0; i < chip.write.transfer.unit_bytes; ++i) test[i] = static_cast<uint8_t>(saved[i] + 1);
  // A write reported as failed may still have changed the unit, so the old value is sent here too.
  if (!write_unit(handle, chip, top, test)) return restore_and_fail(handle, chip, top, saved);
  Unit back{};
  if (!read_unit(handle, chip, top, back) || back[0] != test[0]) {
    return restore_and_fail(handle, chip, top, saved);
  }
  return write_unit(handle, chip, top, saved);
}

// All reads of old values come before the first write, so a failure up to there leaves the card
// unchanged. Take top 255 and low 127 on a 128-byte chip that wraps: the test value lands on 127,
// is found there, and the restoring write to 255 wraps back onto 127 as well.
bool size_test(DeviceHandle handle, const Chip& chip, const SizeTest& test, KeptByte* kept) {
  const bool has_low2 = test.low2 != kNoAddress;
  Unit saved{};
  Unit low{};
  Unit low2{};
  if (!read_unit(handle, chip, test.top, saved)) return false;
  if (!read_unit(handle, chip, test.low, low)) return false;
  if (has_low2 && !read_unit(handle, chip, test.low2, low2)) return false;
  // Only fetched here; writing it back is up to the caller.
  if (kept != nullptr) {
    Unit unit{};
    if (!read_unit(handle, chip, kept->address, unit)) return false;
    kept->value = unit[0];
  }

  auto value = static_cast<uint8_t>((test.value == TestValue::kLowPlusOne ? low[0] : saved[0]) + 1);
  // With 0x10 at low and 0x11 at low2, kLowPlusOne gives 0x11, which would look like a wrap onto
  // low2, so 0x12 is used.
  if (has_low2 && low2[0] == value) ++value;

  if (!write_unit(handle, chip, test.top, Unit{value})) {
    return restore_and_fail(handle, chip, test.top, saved);
  }
  if (test.reads_top_back) {
    Unit back{};
    if (!read_unit(handle, chip, test.top, back) || back[0] != value) {
      return restore_and_fail(handle, chip, test.top, saved);
    }
  }
  // The low addresses must be read while the test value is still at top; restoring first would
  // wipe out the sign of a wrap.
  if (!low_untouched(handle, chip, test.low, value)) return restore_and_fail(handle, chip, test.top, saved);
  if (has_low2 && !low_untouched(handle, chip, test.low2, value)) {
    return restore_and_fail(handle, chip, test.top, saved);
  }
  // The test passes only if the old unit could be written back.
  return write_unit(handle, chip, test.top, saved);
}

}  // namespace yurn::cards::eeprom
