// Pieces that the SLE families share beyond the memory rows: fixed-length
// code and key requests and areas, counters kept as 1 bits, and clearing
// one bit of a flag byte.
#pragma once

#include <cstdint>
#include <span>

#include "cards/memory/memory_family.h"
#include "link/frame.h"

namespace yurn::cards {

// A length argument that has exactly one valid value (-143 otherwise).
constexpr StatusCode check_length(int32_t length, int32_t expected) {
  return length == expected ? status::kOk : status::kBadLength;
}

// One request with an all-zero address field and `payload` (a code, a key,
// a flag byte, or nothing); no reply data are used.
StatusCode send_plain(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                      std::span<const uint8_t> payload = {});

// A code or key request: `length` must be `expected` (-143, nothing sent),
// then send_plain with the bytes in the caller's order.
StatusCode send_code(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                     int32_t expected, int32_t length, const uint8_t* code);

// A code or key kept in card memory: a fixed run of bytes, read or
// written whole. `length` must be area.length (-143, nothing sent).
struct FixedArea {
  int32_t address = 0;
  int32_t length = 0;
};
StatusCode read_area(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                     const FixedArea& area, int32_t length, uint8_t* out);
StatusCode write_area(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& write,
                      const FixedArea& area, int32_t length, const uint8_t* data);

// The number of 1 bits under `mask` in every byte.
int16_t count_set_bits(std::span<const uint8_t> bytes, uint8_t mask = 0xFF);

// Attempt and erase counters kept as 1 bits in card memory.
struct BitCounter {
  int32_t address = 0;
  int32_t count = 1;  // bytes, at most 8
  uint8_t mask = 0xFF;
};

// Reads the counter's bytes with `read` and stores its 1 bits in *counter;
// a failed read is returned and leaves *counter untouched.
StatusCode read_bit_counter(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                            const BitCounter& counter_bytes, int16_t* counter);

// The same for a counter that the reader returns for a command of its own
// (address field zero, `count_field` bytes asked): the first data byte counts.
StatusCode read_counter_command(DeviceHandle handle, const MemoryFamily& family, uint8_t command,
                                uint16_t count_field, int16_t* counter);

// Reads the byte at `address`; only if `bit` is set writes it back with
// that bit cleared. A failed read is returned; otherwise the write's status.
StatusCode clear_flag_bit(DeviceHandle handle, const MemoryFamily& family, const MemoryOperation& read,
                          const MemoryOperation& write, int32_t address, uint8_t bit);

}  // namespace yurn::cards
