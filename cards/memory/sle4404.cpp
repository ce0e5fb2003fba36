#include "cards/memory/sle4404.h"

#include <array>

#include "cards/memory/id_probe.h"
#include "cards/memory/memory_family.h"
#include "cards/memory/sle_common.h"
#include "link/exchange.h"

namespace yurn::cards::sle4404 {

namespace {

constexpr MemoryFamily kFamily{0x7A, address_in_byte8};

constexpr int32_t kMemorySize = 52;
constexpr MemoryOperation kRead{.command = 0x61, .address_max = kMemorySize - 1, .end = kMemorySize};
constexpr MemoryOperation kWrite{.command = 0x60, .address_max = kMemorySize - 1, .end = kMemorySize};
constexpr uint8_t kErase = 0x76;
// Erases may not start inside these bytes.
constexpr int32_t kNoEraseFirst = 14;
constexpr int32_t kNoEraseLast = 39;

constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kPresentEraseKey = 0x68;
constexpr uint8_t kFuseEmulation = 0x80;
constexpr uint8_t kPersonalise = 0x71;

constexpr FixedArea kUserCode{.address = 8, .length = 2};
constexpr FixedArea kEraseKey{.address = 40, .length = 4};

constexpr BitCounter kCodeCounter{.address = 10, .count = 1, .mask = 0xF0};
constexpr BitCounter kEraseCounter{.address = 44, .count = 8, .mask = 0xFF};

constexpr int32_t kFlagAddress = 14;
constexpr uint8_t kPrBit = 7;
constexpr uint8_t kRdBit = 6;

constexpr uint8_t kFuseSet = 0xFF;
constexpr uint8_t kFuseClear = 0x00;

constexpr int kIdSlot = 3;

constexpr std::array kKnown{id_pattern("B7 A0"), id_pattern("81 24")};
constexpr IdProbe kProbe{.read = read, .address = 0, .count = 3, .known = kKnown,
                         .slot = kIdSlot, .code_offset = 0, .code_size = 2};

// Codes and keys: erase exactly their bytes, then write them.
StatusCode replace_secret(DeviceHandle handle, const FixedArea& area, int32_t length, const uint8_t* bytes) {
  const StatusCode checked = check_length(length, area.length);
  if (checked != status::kOk) return checked;
  const StatusCode erased = erase(handle, area.address, area.length);
  if (erased != status::kOk) return erased;
  return write_area(handle, kFamily, kWrite, area, length, bytes);
}

}  // namespace

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out) {
  return read_memory(handle, kFamily, kRead, address, count, out);
}

StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data) {
  return write_memory(handle, kFamily, kWrite, address, count, data);
}

StatusCode erase(DeviceHandle handle, int32_t address, int32_t count) {
  if (address >= kNoEraseFirst && address <= kNoEraseLast) return status::kBadAddress;
  const StatusCode checked = link::check_address_and_count(address, count, kMemorySize - 1, kMemorySize);
  if (checked != status::kOk) return checked;
  const auto request = link::RequestFrame::with_count(kErase, kFamily.card_type,
                                                      kFamily.layout(static_cast<uint32_t>(address)),
                                                      static_cast<uint16_t>(count));
  return link::exchange(handle, request);
}

StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return send_code(handle, kFamily, kPresentCode, kUserCode.length, length, code);
}

StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return replace_secret(handle, kUserCode, length, code);
}

StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out) {
  return read_area(handle, kFamily, kRead, kUserCode, length, out);
}

StatusCode read_code_counter(DeviceHandle handle, int16_t* counter) {
  return read_bit_counter(handle, kFamily, kRead, kCodeCounter, counter);
}

StatusCode present_erase_key(DeviceHandle handle, int32_t length, const uint8_t* key) {
  return send_code(handle, kFamily, kPresentEraseKey, kEraseKey.length, length, key);
}

StatusCode write_erase_key(DeviceHandle handle, int32_t length, const uint8_t* key) {
  return replace_secret(handle, kEraseKey, length, key);
}

StatusCode read_erase_key(DeviceHandle handle, int32_t length, uint8_t* out) {
  return read_area(handle, kFamily, kRead, kEraseKey, length, out);
}

StatusCode read_erase_counter(DeviceHandle handle, int16_t* counter) {
  return read_bit_counter(handle, kFamily, kRead, kEraseCounter, counter);
}

StatusCode clear_pr_flag(DeviceHandle handle) {
  return clear_flag_bit(handle, kFamily, kRead, kWrite, kFlagAddress, kPrBit);
}

StatusCode clear_rd_flag(DeviceHandle handle) {
  return clear_flag_bit(handle, kFamily, kRead, kWrite, kFlagAddress, kRdBit);
}

StatusCode fuse_emulation(DeviceHandle handle, int32_t flag) {
  const std::array<uint8_t, 1> payload{flag != 0 ? kFuseSet : kFuseClear};
  return send_plain(handle, kFamily, kFuseEmulation, payload);
}

StatusCode personalise(DeviceHandle handle) { return send_plain(handle, kFamily, kPersonalise); }

StatusCode probe(DeviceHandle handle) { return run_id_probe(handle, kProbe); }

}  // namespace yurn::cards::sle4404
