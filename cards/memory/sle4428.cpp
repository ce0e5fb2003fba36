#include "cards/memory/sle4428.h"

#include <array>
#include <span>

#include "cards/memory/id_probe.h"
#include "cards/memory/memory_family.h"
#include "cards/memory/sle_common.h"
#include "link/exchange.h"

namespace yurn::cards::sle4428 {

namespace {

constexpr int32_t kMemorySize = 1024;
// SLE4428: bytes from here on are the error counter and the secure code.
constexpr int32_t kCounterAddress = 1021;
constexpr FixedArea kCode{.address = 1022, .length = 2};

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kReadWithProtection = 0x6E;
constexpr uint8_t kWriteAndProtect = 0x6D;
constexpr uint8_t kProtect = 0x6F;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kReadErrorCounter = 0x67;

// The 0x6E reply carries two bytes per card byte, so its pieces hold half
// as many card bytes.
constexpr uint16_t kProtectedReadPiece = link::kPieceSize / 2;
constexpr uint8_t kProtectedReplyBytes = 2;

struct ChipTable {
  MemoryFamily family;
  MemoryOperation read;
  MemoryOperation write;
  MemoryOperation read_with_protection;
  MemoryOperation write_and_protect;
  MemoryOperation protect;
};

// `data_end`: one past the last byte that the data operations reach.
constexpr ChipTable chip_table(uint8_t card_type, int32_t data_end) {
  return ChipTable{
      .family = {card_type, link::address_in_low_bytes},
      .read = {.command = kRead, .address_max = kMemorySize - 1, .end = kMemorySize},
      .write = {.command = kWrite, .address_max = data_end - 1, .end = data_end},
      .read_with_protection = {.command = kReadWithProtection, .address_max = data_end - 1, .end = data_end,
                               .piece_size = kProtectedReadPiece, .reply_bytes_per_byte = kProtectedReplyBytes},
      .write_and_protect = {.command = kWriteAndProtect, .address_max = data_end - 1, .end = data_end},
      .protect = {.command = kProtect, .address_max = data_end - 1, .end = data_end},
  };
}

constexpr ChipTable k4418 = chip_table(0x76, kMemorySize);
constexpr ChipTable k4428 = chip_table(0x77, kCounterAddress);

constexpr const ChipTable& table(Chip chip) { return chip == Chip::kSle4418 ? k4418 : k4428; }

constexpr int kIdSlot = 6;

StatusCode read_4428(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out) {
  return read(handle, Chip::kSle4428, address, count, out);
}

constexpr std::array kKnown4428{id_pattern("92 23 10 91")};
constexpr IdProbe kProbe4428{.read = read_4428, .address = 0, .count = 4, .known = kKnown4428,
                             .slot = kIdSlot, .code_offset = 0, .code_size = 4};

}  // namespace

StatusCode read(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out) {
  const ChipTable& t = table(chip);
  return read_memory(handle, t.family, t.read, address, count, out);
}

StatusCode write(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  const ChipTable& t = table(chip);
  return write_memory(handle, t.family, t.write, address, count, data);
}

StatusCode read_with_protection(DeviceHandle handle, Chip chip, int32_t address, int32_t count, uint8_t* out) {
  const ChipTable& t = table(chip);
  return read_memory(handle, t.family, t.read_with_protection, address, count, out);
}

StatusCode write_and_protect(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  const ChipTable& t = table(chip);
  return write_memory(handle, t.family, t.write_and_protect, address, count, data);
}

StatusCode protect(DeviceHandle handle, Chip chip, int32_t address, int32_t count, const uint8_t* data) {
  const ChipTable& t = table(chip);
  return write_memory(handle, t.family, t.protect, address, count, data);
}

StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return send_code(handle, k4428.family, kPresentCode, kCode.length, length, code);
}

StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  // A plain write of its own: the code lies beyond the data operations'
  // bound, so the row is widened to reach it.
  constexpr MemoryOperation kCodeWrite{.command = kWrite, .address_max = kCode.address, .end = kMemorySize};
  return write_area(handle, k4428.family, kCodeWrite, kCode, length, code);
}

StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out) {
  return read_area(handle, k4428.family, k4428.read, kCode, length, out);
}

StatusCode read_error_counter(DeviceHandle handle, int16_t* counter) {
  return read_counter_command(handle, k4428.family, kReadErrorCounter, 1, counter);
}

StatusCode probe_4428(DeviceHandle handle) { return run_id_probe(handle, kProbe4428); }

StatusCode probe_4418(DeviceHandle /*handle*/) { return status::kOk; }

}  // namespace yurn::cards::sle4428
