#include "cards/memory/sle_common.h"

#include <array>
#include <bit>

#include "link/exchange.h"

namespace yurn::cards {

namespace {
constexpr int32_t kMaxCounterBytes = 8;
}

StatusCode send_plain(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                      std::span<const uint8_t> payload) {
  const auto request = link::RequestFrame::make(command, family.card_type, link::AddressField::none(), payload);
  return link::exchange(handle, request);
}

StatusCode send_code(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                     int32_t expected, int32_t length, const uint8_t* code) {
  const StatusCode checked = check_length(length, expected);
  if (checked != status::kOk) return checked;
  return send_plain(handle, family, command, std::span<const uint8_t>(code, static_cast<size_t>(expected)));
}

StatusCode read_area(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                     const FixedArea& area, int32_t length, uint8_t* out) {
  const StatusCode checked = check_length(length, area.length);
  if (checked != status::kOk) return checked;
  return read_memory(handle, family, read, area.address, area.length, out);
}

StatusCode write_area(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& write,
                      const FixedArea& area, int32_t length, const uint8_t* data) {
  const StatusCode checked = check_length(length, area.length);
  if (checked != status::kOk) return checked;
  return write_memory(handle, family, write, area.address, area.length, data);
}

int16_t count_set_bits(std::span<const uint8_t> bytes, uint8_t mask) {
  int16_t total = 0;
  for (const uint8_t byte : bytes) total = static_cast<int16_t>(total + std::popcount(static_cast<uint8_t>(byte & mask)));
  return total;
}

StatusCode read_bit_counter(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                            const BitCounter& counter_bytes, int16_t* counter) {
  std::array<uint8_t, kMaxCounterBytes> bytes{};
  if (counter_bytes.count < 1 || counter_bytes.count > kMaxCounterBytes) return status::kBadLength;
  const StatusCode result =
      read_memory(handle, family, read, counter_bytes.address, counter_bytes.count, bytes.data());
  if (result != status::kOk) return result;
  *counter = count_set_bits(std::span<const uint8_t>(bytes.data(), static_cast<size_t>(counter_bytes.count)),
                            counter_bytes.mask);
  return status::kOk;
}

StatusCode read_counter_command(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                                uint16_t count_field, int16_t* counter) {
  std::array<uint8_t, 1> first{};
  const auto request = link::RequestFrame::with_count(command, family.card_type, link::AddressField::none(), count_field);
  const StatusCode result = link::exchange(handle, request, first);
  if (result != status::kOk) return result;
  *counter = count_set_bits(first);
  return status::kOk;
}

StatusCode clear_flag_bit(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                          const MemoryOperation& write, int32_t address, uint8_t bit) {
  uint8_t flags = 0;
  const StatusCode result = read_memory(handle, family, read, address, 1, &flags);
  if (result != status::kOk) return result;
  const auto flag = static_cast<uint8_t>(1u << bit);
  if ((flags & flag) == 0) return status::kOk;
  const auto cleared = static_cast<uint8_t>(flags & ~flag);
  return write_memory(handle, family, write, address, 1, &cleared);
}

}  // namespace yurn::cards
