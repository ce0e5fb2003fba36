// SPDX-License-Identifier: MIT
#include "session/reader_commands.h"

#include <algorithm>
#include <array>
#include <span>

#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/trace.h"
#include "session/card_state.h"
#include "util/convert.h"

namespace yurn::session {

namespace {

// Turns calls into requests to the reader itself. Commands without data are one exchange,
// application memory goes through transfers checked against its 384 bytes, and the fixed fields
// behind it are reached by address through read_at and write_at. A write to one of those fields is
// read back and compared before it counts as done. The value counter uses the same path: an
// increment or decrement reads the old number, computes on the host and writes the result, so it
// is several exchanges and not one atomic step.
constexpr uint8_t kCommandPowerOn = 0xB2;
constexpr uint8_t kCommandPowerOff = 0xB3;
constexpr uint8_t kCommandBeep = 0xB4;
constexpr uint8_t kCommandCompareMemory = 0xB5;
constexpr uint8_t kCommandWriteMemory = 0xB6;
constexpr uint8_t kCommandReadMemory = 0xB7;
constexpr uint8_t kCommandAutoPull = 0xB8;

// The reader's memory map.
constexpr int32_t kApplicationMemorySize = 384;
// The fields lie behind the 384 application bytes, which counted from 0 end at 0x017F. They are
// packed closely: the device code takes 0x0182 to 0x0184 and the value starts at 0x0185, so a
// longer code would overwrite the counter.
constexpr uint16_t kModeByteAddress = 0x0181;
constexpr uint16_t kDeviceCodeAddress = 0x0182;
constexpr uint16_t kValueAddress = 0x0185;
constexpr uint16_t kSerialNumberAddress = 0x0190;
constexpr int16_t kDeviceCodeLength = 3;
constexpr int16_t kSerialNumberLength = 16;
constexpr size_t kValueLength = 4;

constexpr int16_t kBeepDefault = 2;
// The duration travels in one payload byte, so 255 units, or 2550 ms, is the most a request can
// carry.
constexpr int16_t kBeepLongest = 255;
constexpr int32_t kBeepUnitMs = 10;
constexpr int kStateBits = 4;

constexpr link::Transfer memory_transfer(uint8_t command) {
  return {.command = command, .card_type = link::kReaderTarget};
}

constexpr link::CheckedTransfer kApplicationRead{memory_transfer(kCommandReadMemory),
                                                 link::flat_memory(kApplicationMemorySize)};
constexpr link::CheckedTransfer kApplicationWrite{memory_transfer(kCommandWriteMemory),
                                                  link::flat_memory(kApplicationMemorySize)};

StatusCode simple_command(DeviceHandle handle, uint8_t command) {
  return link::exchange(handle, link::RequestFrame::make(command, link::kReaderTarget, link::AddressField::none()));
}

// The span's size is the number of bytes read. Nothing is checked against the memory map here;
// callers pass the fixed addresses and lengths above.
StatusCode read_at(DeviceHandle handle, uint16_t address, std::span<uint8_t> out) {
  return link::read_in_pieces(handle, memory_transfer(kCommandReadMemory), {.address = address},
                              static_cast<uint32_t>(out.size()), out.data());
}

StatusCode write_at(DeviceHandle handle, uint16_t address, std::span<const uint8_t> bytes) {
  return link::write_in_pieces(handle, memory_transfer(kCommandWriteMemory), {.address = address},
                               static_cast<uint32_t>(bytes.size()), bytes.data());
}

// Writes, then reads the same bytes back: a failed read-back is returned
// as it is, a difference is a failed write.
StatusCode write_at_verified(DeviceHandle handle, uint16_t address, std::span<const uint8_t> bytes) {
  StatusCode result = write_at(handle, address, bytes);
  if (result != status::kOk) return result;
  // Sized for the longest field, the 16-byte serial number. first() requires bytes.size() to be no
  // larger, so a longer field needs a larger buffer here.
  std::array<uint8_t, kSerialNumberLength> back{};
  const auto read_back = std::span<uint8_t>(back).first(bytes.size());
  result = read_at(handle, address, read_back);
  if (result != status::kOk) return result;
  return std::equal(bytes.begin(), bytes.end(), read_back.begin()) ? status::kOk : status::kWriteFailed;
}

// The bytes take the order put_u32 gives them, and val_read decodes with get_u32. Both must keep
// the same order, or a stored number reads back as another.
std::array<uint8_t, kValueLength> value_bytes(uint32_t value) {
  std::array<uint8_t, kValueLength> bytes{};
  put_u32(value, bytes.data());
  return bytes;
}

}  // namespace

StatusCode turn_on(DeviceHandle handle) { return simple_command(handle, kCommandPowerOn); }
StatusCode turn_off(DeviceHandle handle) { return simple_command(handle, kCommandPowerOff); }
StatusCode auto_pull(DeviceHandle handle) { return simple_command(handle, kCommandAutoPull); }

// Sends and receives in separate steps, so that the wait for the beep fits between them. The
// duration counts units of 10 ms: -1 becomes 2 and waits 20 ms, 300 is cut to 255 and waits 2550
// ms, and 0 stays 0.
StatusCode dv_beep(DeviceHandle handle, int16_t duration) {
  if (duration < 0) duration = kBeepDefault;
  if (duration > kBeepLongest) duration = kBeepLongest;
  const uint8_t payload[2] = {0, static_cast<uint8_t>(duration)};
  const auto request = link::RequestFrame::make(kCommandBeep, link::kReaderTarget, link::AddressField::none(), payload);
  StatusCode result = link::send_frame(handle, static_cast<int16_t>(request.size()), request.data());
  if (result != status::kOk) return result;
  // The reader answers once the beep is over.
  link::delay_ms(duration * kBeepUnitMs);
  link::ReplyFrame reply;
  result = link::receive_frame(handle, reply);
  if (result != status::kOk) return result;
  return reply.status() == 0 ? status::kOk : status::from_reader_status(reply.status());
}

// A bad reply status is tried again here as well as a link failure. The caller's state is written
// only on success.
StatusCode get_status(DeviceHandle handle, int16_t* state) {
  uint8_t raw = 0;
  const StatusCode result = read_card_state_byte(handle, CardStateRetry::kAnyFailure, raw);
  if (result != status::kOk) return result;
  *state = card_state_number(raw);
  return status::kOk;
}

// Picks one bit from the raw byte, before any folding to 0..3. With raw 0x05, bit 2 gives 1 and
// bit 1 gives 0. Only the low byte of the bit number counts, and numbers from 4 up give 0 with a
// good status.
StatusCode get_status_DPEx(DeviceHandle handle, int16_t bit, int16_t* flag) {
  uint8_t raw = 0;
  const StatusCode result = read_card_state_byte(handle, CardStateRetry::kAnyFailure, raw);
  if (result != status::kOk) return result;
  const auto bit_number = static_cast<uint8_t>(bit & 0xFF);
  *flag = bit_number < kStateBits ? static_cast<int16_t>((raw >> bit_number) & 1) : 0;
  return status::kOk;
}

StatusCode read_memory(DeviceHandle handle, int16_t address, int16_t count, uint8_t* out) {
  return link::checked_read(handle, kApplicationRead, {.address = address, .count = count}, out);
}

StatusCode write_memory(DeviceHandle handle, int16_t address, int16_t count, const uint8_t* data) {
  return link::checked_write(handle, kApplicationWrite, {.address = address, .count = count}, data);
}

// The length is not a limit but must be exactly 16; any other value is refused before the reader
// is asked.
StatusCode read_serial_number(DeviceHandle handle, int16_t length, uint8_t* out) {
  if (length != kSerialNumberLength) return status::kBadLength;
  return read_at(handle, kSerialNumberAddress, {out, static_cast<size_t>(kSerialNumberLength)});
}

StatusCode write_serial_number(DeviceHandle handle, int16_t length, const uint8_t* data) {
  if (length != kSerialNumberLength) return status::kBadLength;
  return write_at_verified(handle, kSerialNumberAddress, {data, static_cast<size_t>(kSerialNumberLength)});
}

StatusCode read_device_code(DeviceHandle handle, int16_t length, uint8_t* out) {
  // Has to be a named local: it then lives until the return and spans the exchanges below, while
  // an unnamed temporary would be gone before they start.
  const link::SecretExchanges secret_exchanges;
  if (length != kDeviceCodeLength) return status::kBadLength;
  return read_at(handle, kDeviceCodeAddress, {out, static_cast<size_t>(kDeviceCodeLength)});
}

StatusCode write_device_code(DeviceHandle handle, int16_t length, const uint8_t* code) {
  const link::SecretExchanges secret_exchanges;
  if (length != kDeviceCodeLength) return status::kBadLength;
  return write_at_verified(handle, kDeviceCodeAddress, {code, static_cast<size_t>(kDeviceCodeLength)});
}

StatusCode compare_device_code(DeviceHandle handle, int16_t length, const uint8_t* code) {
  const link::SecretExchanges secret_exchanges;
  if (length != kDeviceCodeLength) return status::kBadLength;
  // The code goes out over the write path with the compare command, and nothing is read back: the
  // outcome is the status of the transfer.
  return link::write_in_pieces(handle, memory_transfer(kCommandCompareMemory), {.address = kDeviceCodeAddress},
                               kDeviceCodeLength, code);
}

StatusCode set_code_mode(DeviceHandle handle, int16_t mode) {
  // Any mode but 0 is stored as 0xFF, so 1 and -1 have the same effect.
  const uint8_t byte = mode == 0 ? 0x00 : 0xFF;
  return write_at_verified(handle, kModeByteAddress, {&byte, 1});
}

StatusCode val_read(DeviceHandle handle, uint32_t* value) {
  std::array<uint8_t, kValueLength> bytes{};
  const StatusCode result = read_at(handle, kValueAddress, bytes);
  if (result != status::kOk) return result;
  *value = get_u32(bytes.data());
  return status::kOk;
}

StatusCode val_set(DeviceHandle handle, uint32_t value) {
  return write_at_verified(handle, kValueAddress, value_bytes(value));
}

// With an old value of 0xFFFFFFFF, an amount of 2 stores 1.
StatusCode val_inc(DeviceHandle handle, uint32_t amount) {
  uint32_t old = 0;
  const StatusCode result = val_read(handle, &old);
  if (result != status::kOk) return result;
  return val_set(handle, old + amount);  // wraps modulo 2^32, as the counter does
}

StatusCode val_dec(DeviceHandle handle, uint32_t amount) {
  uint32_t old = 0;
  const StatusCode result = val_read(handle, &old);
  if (result != status::kOk) return result;
  // Checked before the write, so a refused decrement leaves the counter as it was: 5 less 7 is
  // refused, 5 less 5 stores 0.
  if (amount > old) return status::kValueTooSmall;
  return val_set(handle, old - amount);
}

}  // namespace yurn::session
