// SPDX-License-Identifier: MIT
// The command table's calls of the families' code, one template per shape
// of a family's operations, bound to the chip or card table the export of
// that name uses. Arguments arrive at the export's widths.
#pragma once

#include <cstdint>
#include <cstring>

#include "cards/memory/at24c.h"
#include "cards/memory/eeprom93c.h"
#include "cards/memory/sle4428.h"
#include "cards/secure_memory.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::script::rows {

// A value argument at the 16-bit width of the exports that take one.
constexpr int16_t short_of(int32_t value) { return static_cast<int16_t>(value); }

// A counter export stores its 16-bit value where the buffer starts, as in
// the caller's memory.
template <class Read>
StatusCode counter_into(uint8_t* out, Read read) {
  int16_t counter = 0;
  const StatusCode result = read(&counter);
  std::memcpy(out, &counter, sizeof counter);
  return result;
}

// Family functions that take the export's arguments at 32 bits.
template <auto kFunction>
StatusCode send(DeviceHandle h, int16_t address, int16_t count, const uint8_t* data) {
  return kFunction(h, address, count, data);
}
template <auto kFunction>
StatusCode fetch(DeviceHandle h, int16_t address, int16_t count, uint8_t* out) {
  return kFunction(h, address, count, out);
}
template <auto kFunction>
StatusCode code(DeviceHandle h, int16_t length, const uint8_t* bytes) {
  return kFunction(h, length, bytes);
}
template <auto kFunction>
StatusCode fetch_counted(DeviceHandle h, int16_t length, uint8_t* out) {
  return kFunction(h, length, out);
}
template <auto kFunction>
StatusCode send_pages(DeviceHandle h, int16_t page, int16_t offset, int32_t count, const uint8_t* data) {
  return kFunction(h, page, offset, count, data);
}
template <auto kFunction>
StatusCode fetch_pages(DeviceHandle h, int16_t page, int16_t offset, int32_t count, uint8_t* out) {
  return kFunction(h, page, offset, count, out);
}

// A counter export of the handle alone.
template <auto kRead>
StatusCode handle_counter(DeviceHandle h, uint8_t* out) {
  return counter_into(out, [&](int16_t* value) { return kRead(h, value); });
}

// ---- AT24C, 93C, SLE4428/4418: a chip selector before the arguments ----

template <auto kOperation, auto kChip>
StatusCode chip_send(DeviceHandle h, int16_t address, int16_t count, const uint8_t* data) {
  return kOperation(h, kChip, address, count, data);
}
template <auto kOperation, auto kChip>
StatusCode chip_fetch(DeviceHandle h, int16_t address, int16_t count, uint8_t* out) {
  return kOperation(h, kChip, address, count, out);
}
template <auto kOperation, auto kChip>
StatusCode chip_plain(DeviceHandle h) {
  return kOperation(h, kChip);
}

// ---- the secure-memory engine: SLE4404, SLE4406, AT88SC102, 1604B, 1604 ----

namespace secure = cards::secure;
using Card = const secure::SecureCard*;

template <Card kCard>
StatusCode secure_write(DeviceHandle h, int16_t address, int16_t count, const uint8_t* data) {
  return secure::write(h, *kCard, {.address = address, .count = count}, data);
}
template <Card kCard>
StatusCode secure_read(DeviceHandle h, int16_t address, int16_t count, uint8_t* out) {
  return secure::read(h, *kCard, {.address = address, .count = count}, out);
}
template <Card kCard>
StatusCode secure_erase(DeviceHandle h, int16_t address, int16_t count) {
  return secure::erase(h, *kCard, {.address = address, .count = count});
}
template <Card kCard>
StatusCode secure_zone_write(DeviceHandle h, int16_t zone, int16_t address, int16_t count, const uint8_t* data) {
  return secure::write(h, *kCard, {.zone = zone, .address = address, .count = count}, data);
}
template <Card kCard>
StatusCode secure_zone_read(DeviceHandle h, int16_t zone, int16_t address, int16_t count, uint8_t* out) {
  return secure::read(h, *kCard, {.zone = zone, .address = address, .count = count}, out);
}
template <Card kCard>
StatusCode secure_zone_erase(DeviceHandle h, int16_t zone, int16_t address, int16_t count) {
  return secure::erase(h, *kCard, {.zone = zone, .address = address, .count = count});
}

// A code or key sent or read back: (length, bytes), or with the number
// of the code, key or zone before them.
template <auto kOperation, Card kCard>
StatusCode secret_send(DeviceHandle h, int16_t length, const uint8_t* bytes) {
  return kOperation(h, *kCard, length, bytes, 0);
}
template <auto kOperation, Card kCard>
StatusCode secret_fetch(DeviceHandle h, int16_t length, uint8_t* out) {
  return kOperation(h, *kCard, length, out, 0);
}
template <auto kOperation, Card kCard>
StatusCode numbered_secret_send(DeviceHandle h, int16_t number, int16_t length, const uint8_t* bytes) {
  return kOperation(h, *kCard, length, bytes, number);
}
template <auto kOperation, Card kCard>
StatusCode numbered_secret_fetch(DeviceHandle h, int16_t number, int16_t length, uint8_t* out) {
  return kOperation(h, *kCard, length, out, number);
}
template <auto kOperation, Card kCard>
StatusCode counter(DeviceHandle h, uint8_t* out) {
  return counter_into(out, [&](int16_t* value) { return kOperation(h, *kCard, value, 0); });
}
template <auto kOperation, Card kCard>
StatusCode numbered_counter(DeviceHandle h, int16_t number, uint8_t* out) {
  return counter_into(out, [&](int16_t* value) { return kOperation(h, *kCard, value, number); });
}
template <auto kOperation, Card kCard>
StatusCode flag(DeviceHandle h) {
  return kOperation(h, *kCard, 0);
}
template <auto kOperation, Card kCard>
StatusCode zone_flag(DeviceHandle h, int32_t zone) {
  return kOperation(h, *kCard, short_of(zone));
}
template <Card kCard>
StatusCode personalise(DeviceHandle h) {
  return secure::personalise(h, *kCard);
}

}  // namespace yurn::script::rows
