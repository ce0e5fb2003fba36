// SPDX-License-Identifier: MIT
#include "cards/memory/sle44x2.h"

#include <algorithm>
#include <array>
#include <span>

#include "cards/memory/id_probe.h"
#include "cards/memory/sle_common.h"
#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/trace.h"

namespace yurn::cards::sle44x2 {

namespace {

// Turns each card operation into reader requests that carry one card type. Main-memory reads,
// writes and protect requests go through checked rows, each pairing a command with the addresses
// it may touch; the protection bits, the secure code and the error counter have commands of their
// own without an address. Protecting bytes chains three steps: the protect request, a read of the
// protection bits, and a read of the data.
constexpr uint8_t kCardType = 0x79;

constexpr int32_t kMemorySize = 256;

constexpr link::Transfer transfer(uint8_t command) {
  return {.command = command, .card_type = kCardType, .form = link::kAddressInByte8};
}

constexpr link::CheckedTransfer kRead{transfer(0x61), link::flat_memory(kMemorySize)};
// A write may name address 256, where only the count check refuses it.
constexpr link::CheckedTransfer kWrite{transfer(0x60), link::flat_memory(kMemorySize, kMemorySize)};
constexpr link::CheckedTransfer kProtect{transfer(0x75), link::flat_memory(kProtectedBytes)};

constexpr uint8_t kReadProtection = 0x74;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kReadSecurity = 0x65;
constexpr uint8_t kWriteCode = 0x66;
constexpr uint8_t kReadErrorCounter = 0x67;

// Security memory: error counter, then the code.
constexpr int32_t kSecurityBytes = 4;
constexpr int32_t kCodeLength = 3;

constexpr int kIdSlot = 8;

constexpr std::array kKnown4442{id_pattern("81 15"), id_pattern("88 15"), id_pattern("A0 15")};
constexpr IdProbe kProbe4442{.read = &kRead, .address = 6, .count = 2, .known = kKnown4442,
                             .slot = kIdSlot, .code_offset = 0, .code_size = 2};

constexpr std::array kKnown2042{id_pattern("A2 13 10 91 ?? ?? 82 15")};
constexpr IdProbe kProbe2042{.read = &kRead, .address = 0, .count = 8, .known = kKnown2042};

// The count field is taken from the size of `out`, so the number of bytes asked for and the room
// for them cannot drift apart.
StatusCode read_fixed(uint8_t command, DeviceHandle handle, std::span<uint8_t> out) {
  const auto request = link::RequestFrame::with_count(command, kCardType, link::AddressField::none(),
                                                      static_cast<uint16_t>(out.size()));
  return link::exchange(handle, request, out);
}

}  // namespace

// A 0 bit marks a protected byte: bit 7 - c mod 8 of byte c div 8.
bool still_writable(std::span<const uint8_t> protection, int32_t address) {
  // Address 10 gives byte 1 and a shift of 7 - 2 = 5, so bit 5 of the second byte decides. The
  // shift binds tighter than the &, which then keeps that one bit.
  return (protection[static_cast<size_t>(address / 8)] >> (7 - address % 8) & 1) != 0;
}

StatusCode read(DeviceHandle handle, int32_t address, int32_t count, uint8_t* out) {
  return link::checked_read(handle, kRead, {.address = address, .count = count}, out);
}

StatusCode write(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data) {
  return link::checked_write(handle, kWrite, {.address = address, .count = count}, data);
}

StatusCode read_protection(DeviceHandle handle, int32_t length, uint8_t* out) {
  // Must come before the span is built: the span covers 4 bytes of the caller's buffer whatever
  // `length` says.
  const StatusCode checked = link::check_length(length, kProtectionBytes);
  if (checked != status::kOk) return checked;
  return read_fixed(kReadProtection, handle, std::span<uint8_t>(out, kProtectionBytes));
}

StatusCode write_protection(DeviceHandle handle, int32_t address, int32_t count, const uint8_t* data) {
  const StatusCode result = link::checked_write(handle, kProtect, {.address = address, .count = count}, data);
  if (result != status::kOk) return result;

  std::array<uint8_t, kProtectionBytes> protection{};
  if (read_protection(handle, kProtectionBytes, protection.data()) != status::kOk) return status::kReadFailed;
  for (int32_t c = address; c < address + count; ++c) {
    if (still_writable(protection, c)) return status::kWriteFailed;
  }

  // 32 bytes are enough only because kProtect has already bounded the range; the kRead row alone
  // would admit up to 256.
  std::array<uint8_t, kProtectedBytes> stored{};
  if (read(handle, address, count, stored.data()) != status::kOk) return status::kReadFailed;
  for (int32_t i = 0; i < count; ++i) {
    // A byte protected earlier with another value passes the bit test above, so only this
    // comparison reveals the difference.
    if (stored[static_cast<size_t>(i)] != data[i]) return status::kWriteFailed;
  }
  return status::kOk;
}

StatusCode present_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return sle::send_code(handle, kCardType, kPresentCode, kCodeLength, length, code);
}

StatusCode write_code(DeviceHandle handle, int32_t length, const uint8_t* code) {
  return sle::send_code(handle, kCardType, kWriteCode, kCodeLength, length, code);
}

StatusCode read_code(DeviceHandle handle, int32_t length, uint8_t* out) {
  const link::SecretExchanges secret_exchanges;
  const StatusCode checked = link::check_length(length, kCodeLength);
  if (checked != status::kOk) return checked;
  // The reply is one byte longer than the code, so it lands here first; `out` receives 3 bytes,
  // and nothing if the read fails.
  std::array<uint8_t, kSecurityBytes> security{};
  const StatusCode result = read_fixed(kReadSecurity, handle, security);
  if (result != status::kOk) return result;
  // Byte 0 is the error counter.
  std::copy(security.begin() + 1, security.end(), out);
  return status::kOk;
}

// The request asks for 4 bytes, but only the first one is counted: 0x07 gives 3 attempts, 0x03
// gives 2.
StatusCode read_code_counter(DeviceHandle handle, int16_t* counter) {
  return sle::read_counter_command(handle, kCardType, kReadErrorCounter, kSecurityBytes, counter);
}

StatusCode probe_4442(DeviceHandle handle) { return run_id_probe(handle, kProbe4442); }

StatusCode probe_2042(DeviceHandle handle) { return run_id_probe(handle, kProbe2042); }

}  // namespace yurn::cards::sle44x2
