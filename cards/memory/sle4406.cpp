#include "cards/memory/sle4406.h"

#include <algorithm>
#include <array>
#include <span>

#include "cards/memory/id_probe.h"
#include "cards/memory/memory_family.h"
#include "cards/memory/sle_common.h"
#include "link/exchange.h"

namespace yurn::cards::sle4406 {

namespace {

constexpr MemoryFamily kFamily{0x7B, address_in_byte8};

constexpr int32_t kMemorySize = 13;
constexpr MemoryOperation kRead{.command = 0x61, .address_max = kMemorySize - 1, .end = kMemorySize};
constexpr MemoryOperation kWrite{.command = 0x60, .address_max = kMemorySize - 1, .end = kMemorySize};

constexpr uint8_t kCounterOperation = 0x70;
constexpr int32_t kCounterFirst = 8;
constexpr int32_t kCounterLast = 12;

constexpr uint8_t kPresentCode = 0x64;
constexpr FixedArea kCode{.address = 10, .length = 3};

constexpr BitCounter kCodeCounter{.address = 9, .count = 1, .mask = 0xFF};

constexpr int32_t kPersonalisationAddress = 8;
constexpr uint8_t kPersonalisationBit = 7;

// Both probes read slot 4; its entries are compared with bytes 0 and 1.
// Only the first count entries are looked at: the rest of the area is zero
// at load, and scanning it would claim every card that starts 00 00.
constexpr int kIdSlot = 4;

constexpr std::array kKnown4406{id_pattern("98 20 ??"), id_pattern("?? ?? 22")};
constexpr std::array kKnown4436{id_pattern("E8 31 ??"), id_pattern("?? ?? 5F")};

constexpr IdProbe probe_reading(std::span<const IdPattern> known) {
  return IdProbe{.read = read, .address = 0, .count = 3, .known = known, .slot = kIdSlot,
                 .code_offset = 0, .code_size = 2, .read_failure_is_other_card = true};
}

constexpr IdProbe kProbe4406 = probe_reading(kKnown4406);
constexpr IdProbe kProbe4436 = probe_reading(kKnown4436);

}  // namespace

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out) {
  return read_memory(handle, kFamily, kRead, address, count, out);
}

StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data) {
  return write_memory(handle, kFamily, kWrite, address, count, data);
}

StatusCode counter_operation(DeviceHandle handle, int32_t address) {
  if (address < kCounterFirst || address > kCounterLast) return status::kBadAddress;
  const auto request = link::RequestFrame::make(kCounterOperation, kFamily.card_type,
                                                kFamily.layout(static_cast<uint32_t>(address)));
  return link::exchange(handle, request);
}

StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  StatusCode result = send_code(handle, kFamily, kPresentCode, kCode.length, length, code);
  if (result != status::kOk) return result;
  std::array<uint8_t, kCode.length> shown{};
  result = read(handle, kCode.address, kCode.length, shown.data());
  if (result != status::kOk) return result;
  return std::equal(shown.begin(), shown.end(), code) ? status::kOk : status::kWriteFailed;
}

StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return write_area(handle, kFamily, kWrite, kCode, length, code);
}

StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out) {
  return read_area(handle, kFamily, kRead, kCode, length, out);
}

StatusCode read_code_counter(DeviceHandle handle, int16_t* counter) {
  return read_bit_counter(handle, kFamily, kRead, kCodeCounter, counter);
}

StatusCode personalise(DeviceHandle handle) {
  return clear_flag_bit(handle, kFamily, kRead, kWrite, kPersonalisationAddress, kPersonalisationBit);
}

StatusCode probe_4406(DeviceHandle handle) { return run_id_probe(handle, kProbe4406); }

StatusCode probe_4436(DeviceHandle handle) { return run_id_probe(handle, kProbe4436); }

}  // namespace yurn::cards::sle4406
