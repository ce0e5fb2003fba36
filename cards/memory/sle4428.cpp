// SPDX-License-Identifier: MIT
#include "cards/memory/sle4428.h"

#include <array>

#include "cards/memory/id_probe.h"
#include "cards/memory/sle_common.h"
#include "link/checked_transfer.h"
#include "link/trace.h"

namespace yurn::cards::sle4428 {

namespace {

// Turns each operation on two related chips into a bounds-checked transfer. One builder makes a
// set of rows per chip from the same commands; the sets differ in card type and in where the data
// operations end, and the chip argument picks one on each call. The secure code has its own paths
// at a fixed address, because the SLE4428 data rows stop short of it. Nothing is remembered
// between calls.
constexpr int32_t kMemorySize = 1024;
// SLE4428: bytes from here on are the error counter and the secure code.
constexpr int32_t kCounterAddress = 1021;
constexpr int32_t kCodeAddress = 1022;
constexpr int32_t kCodeLength = 2;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kReadWithProtection = 0x6E;
constexpr uint8_t kWriteWithProtection = 0x6D;
constexpr uint8_t kWriteProtection = 0x6F;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kReadErrorCounter = 0x67;
// The error counter is one byte.
constexpr uint16_t kErrorCounterBytes = 1;


// The transfers of one chip. Each row carries the chip's card type, so picking a table also picks
// the type that goes into the request.
struct ChipTable {
  link::CheckedTransfer read;
  link::CheckedTransfer write;
  link::CheckedTransfer read_with_protection;
  link::CheckedTransfer write_with_protection;
  link::CheckedTransfer write_protection;
};

// The SLE4428's code, which plain reads reach.
constexpr std::array kCodeBytes{link::Span{kCodeAddress, kCodeAddress + kCodeLength - 1}};

// `data_end`: one past the last byte that the data operations reach;
// `secret_bytes`: the code, where the chip has one.
constexpr ChipTable chip_table(uint8_t card_type, int32_t data_end, std::span<const link::Span> secret_bytes = {}) {
  const auto transfer = [card_type](uint8_t command, uint8_t unit_bytes = 1) {
    return link::Transfer{.command = command, .card_type = card_type, .unit_bytes = unit_bytes};
  };
  const link::ZoneMap data = link::flat_memory(data_end);
  return ChipTable{
      .read = {.transfer = transfer(kRead), .zones = link::flat_memory(kMemorySize), .secret_bytes = secret_bytes},
      .write = {transfer(kWrite), data},
      .read_with_protection = {transfer(kReadWithProtection, kBytesWithProtection), data},
      .write_with_protection = {transfer(kWriteWithProtection), data},
      .write_protection = {transfer(kWriteProtection), data},
  };
}

constexpr uint8_t kCardType4418 = 0x76;
constexpr uint8_t kCardType4428 = 0x77;
constexpr ChipTable k4418 = chip_table(kCardType4418, kMemorySize);
constexpr ChipTable k4428 = chip_table(kCardType4428, kCounterAddress, kCodeBytes);

// The code lies beyond the data operations' bound: its own write reaches it.
constexpr link::CheckedTransfer kCodeWrite{k4428.write.transfer, link::flat_memory(kCodeAddress, kMemorySize)};

// Any value other than kSle4418 selects the SLE4428 rows, which have the tighter bound. Both
// tables are static, so the returned reference stays valid.
constexpr const ChipTable& table(Chip chip) { return chip == Chip::kSle4418 ? k4418 : k4428; }

constexpr link::Arguments at(int32_t address, int32_t count) { return {.address = address, .count = count}; }

constexpr int kIdSlot = 6;

constexpr std::array kKnown4428{id_pattern("92 23 10 91")};
// Reads through the SLE4428 row, so the request goes out under that card type whatever card is in
// the reader.
constexpr IdProbe kProbe4428{.read = &k4428.read, .address = 0, .count = 4, .known = kKnown4428,
                             .slot = kIdSlot, .code_offset = 0, .code_size = 4};

}  // namespace

StatusCode read(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out) {
  return link::checked_read(handle, table(chip).read, at(address, count), out);
}

StatusCode write(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  return link::checked_write(handle, table(chip).write, at(address, count), data);
}

bool protected_in_reply(std::span<const uint8_t> reply, size_t index) {
  return (reply[index * kBytesWithProtection + 1] & 1) == 0;
}

StatusCode read_with_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out) {
  return link::checked_read(handle, table(chip).read_with_protection, at(address, count), out);
}

StatusCode write_with_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count,
                                 const uint8_t* data) {
  return link::checked_write(handle, table(chip).write_with_protection, at(address, count), data);
}

StatusCode write_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  return link::checked_write(handle, table(chip).write_protection, at(address, count), data);
}

// Takes no chip argument: the card type is fixed to the SLE4428. The length test against 2 happens
// inside send_code, before the code bytes are used.
StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return sle::send_code(handle, kCardType4428, kPresentCode, kCodeLength, length, code);
}

// The caller chooses only the bytes. Address and count are constants, which confine the write to
// 1022..1023, while write() with the same chip ends at 1020.
StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  // Must stay a named local: it then lives until the function returns and spans the exchange,
  // where a temporary would be gone at the end of this statement.
  const link::SecretExchanges secret_exchanges;
  const StatusCode checked = link::check_length(length, kCodeLength);
  if (checked != status::kOk) return checked;
  return link::checked_write(handle, kCodeWrite, at(kCodeAddress, kCodeLength), code);
}

StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out) {
  const link::SecretExchanges secret_exchanges;
  // The length is only compared, never used for the transfer: 3 is refused here rather than cut to
  // 2, and on success exactly 2 bytes are requested.
  const StatusCode checked = link::check_length(length, kCodeLength);
  if (checked != status::kOk) return checked;
  return link::checked_read(handle, k4428.read, at(kCodeAddress, kCodeLength), out);
}

StatusCode read_code_counter(DeviceHandle handle, int16_t* counter) {
  return sle::read_counter_command(handle, kCardType4428, kReadErrorCounter, kErrorCounterBytes, counter);
}

StatusCode probe_4428(DeviceHandle handle) { return run_id_probe(handle, kProbe4428); }

// Success here says nothing about the card in the reader, so a caller that takes the first probe
// to succeed should try this one after the more specific ones.
StatusCode probe_4418(DeviceHandle /*handle*/) { return status::kOk; }

}  // namespace yurn::cards::sle4428
