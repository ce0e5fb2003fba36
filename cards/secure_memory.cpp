// SPDX-License-Identifier: MIT
#include "cards/secure_memory.h"

#include <algorithm>
#include <array>
#include <bit>

#include "link/exchange.h"
#include "link/trace.h"

namespace yurn::cards::secure {

namespace {

// The longest secret read back after a presentation, and the longest
// counter (16-byte erase counters).
constexpr size_t kMaxSecretBytes = 8;
constexpr size_t kMaxCounterBytes = 16;

// Bit positions, not masks: clear_flag shifts them into 0x80 and 0x40.
constexpr uint8_t kPrBit = 7;
constexpr uint8_t kRdBit = 6;

constexpr uint8_t kFuseSet = 0xFF;
constexpr uint8_t kFuseClear = 0x00;

constexpr link::Arguments at(const Area& area) {
  return {.zone = area.zone, .address = area.address, .count = area.length};
}

// The row that `number` names, or nullptr; `has` says what the row must
// hold for the call (the secret itself, or its counter).
const Secret* find(const SecretList& list, int32_t number, bool (*has)(const Secret&)) {
  // The number is an index into the card's table, starting at 0. The returned pointer refers to
  // the table's own row, so callers borrow it and must not outlive the list.
  if (number < 0 || static_cast<size_t>(number) >= list.by_number.size()) return nullptr;
  const Secret& secret = list.by_number[static_cast<size_t>(number)];
  return has(secret) ? &secret : nullptr;
}

// A length of 0 marks an empty row, so a table may have gaps, and a secret may exist without a
// counter.
bool has_secret(const Secret& secret) { return secret.area.length > 0; }
bool has_counter(const Secret& secret) { return secret.counter.area.length > 0; }

// Runs the call's checks on (number, length) and hands back the row.
StatusCode checked_secret(std::span<const link::Check> checks, const SecretList& list, int32_t number,
                          int32_t length, bool (*has)(const Secret&), const Secret*& secret) {
  secret = find(list, number, has);
  // With no row the target is unknown and has length 0. The card's own checks run on it first and
  // so choose the status; the fallback below acts only when they let the number pass.
  const link::Target target{.known = secret != nullptr, .length = secret != nullptr ? secret->area.length : 0};
  const StatusCode checked = link::run_checks(checks, {.zone = number, .count = length}, target);
  // A list without a number check still names nothing with a bad number.
  if (checked == status::kOk && secret == nullptr) return status::kBadAddress;
  // When this returns kOk, `secret` is not null. The callers rely on that and use the row without
  // testing it again.
  return checked;
}

// Where codes, keys and counters are read.
const link::CheckedTransfer& secret_row(const SecureCard& card) {
  // Command 0 means that the card describes no separate row for secrets, and its ordinary read row
  // is used.
  return card.secret_read.transfer.command != 0 ? card.secret_read : card.read;
}

// Serves secrets and counters alike. The count comes from the area, so `out` must have room for
// area.length bytes.
StatusCode read_secret_bytes(DeviceHandle handle, const SecureCard& card, const Area& area, uint8_t* out) {
  return link::checked_read(handle, secret_row(card), at(area), out);
}

StatusCode send(DeviceHandle handle, const SecureCard& card, uint8_t command, link::AddressField field,
                std::span<const uint8_t> payload = {}) {
  return link::exchange(handle, link::RequestFrame::make(command, card.card_type, field, payload));
}

// The card shows the secret it was just given: a difference is a failed write.
StatusCode compare_shown(DeviceHandle handle, const SecureCard& card, const Area& area,
                         std::span<const uint8_t> given) {
  std::array<uint8_t, kMaxSecretBytes> shown{};
  // Must come before the read, which fills `shown` with as many bytes as the secret has; present()
  // takes `given` from the same area, so the two lengths agree.
  if (given.size() > shown.size()) return status::kBadLength;
  const StatusCode result = read_secret_bytes(handle, card, area, shown.data());
  if (result != status::kOk) return result;
  return std::equal(given.begin(), given.end(), shown.begin()) ? status::kOk : status::kWriteFailed;
}

// Common path for codes and erase keys; the list supplies the command, the checks and the rows.
// The optional read-back runs only after the card has accepted the presentation.
StatusCode present(DeviceHandle handle, const SecureCard& card, const SecretList& list, int32_t number,
                   int32_t length, const uint8_t* bytes) {
  const link::SecretExchanges secret_exchanges;
  const Secret* secret = nullptr;
  const StatusCode checked = checked_secret(list.present_checks, list, number, length, has_secret, secret);
  if (checked != status::kOk) return checked;
  // The size is the row's, not the `length` argument, which only the list's checks look at. The
  // caller's buffer must therefore hold area.length bytes.
  const std::span<const uint8_t> given(bytes, static_cast<size_t>(secret->area.length));
  // Keeps the copy below inside the payload, which has room for the longest lead plus 8 secret
  // bytes.
  if (given.size() > kMaxSecretBytes) return status::kBadLength;
  // The secret's lead, then the secret.
  const Lead& lead = secret->present_lead;
  std::array<uint8_t, kMaxLeadBytes + kMaxSecretBytes> payload{};
  std::copy_n(lead.bytes.begin(), lead.size, payload.begin());
  std::copy(given.begin(), given.end(), payload.begin() + static_cast<std::ptrdiff_t>(lead.size));
  // Only the filled part is sent: a 1-byte lead and a 3-byte secret make a 4-byte payload, and an
  // empty lead puts the secret at the front. Zeros left in the buffer stay behind.
  const StatusCode result = send(handle, card, list.present_command, secret->present_at,
                                 std::span<const uint8_t>(payload).first(lead.size + given.size()));
  if (result != status::kOk || !secret->present_reads_back) return result;
  return compare_shown(handle, card, secret->area, given);
}

// Erases exactly the secret's bytes where the card wants that, then writes them.
StatusCode write_secret(DeviceHandle handle, const SecureCard& card, const SecretList& list, int32_t number,
                        int32_t length, const uint8_t* bytes) {
  // Declared before the checks so that it spans both the erase and the write.
  const link::SecretExchanges secret_exchanges;
  const Secret* secret = nullptr;
  const StatusCode checked = checked_secret(list.access_checks, list, number, length, has_secret, secret);
  if (checked != status::kOk) return checked;
  if (card.erase_before_secret_write) {
    // The erase passes through the card's own erase row, so the secret's address must be a
    // permitted start there. If the erase succeeds and the write then fails, the secret stays
    // erased.
    const StatusCode erased = erase(handle, card, at(secret->area));
    if (erased != status::kOk) return erased;
  }
  return link::checked_write(handle, card.secret_write, at(secret->area), bytes);
}

StatusCode read_secret(DeviceHandle handle, const SecureCard& card, const SecretList& list, int32_t number,
                       int32_t length, uint8_t* out) {
  const link::SecretExchanges secret_exchanges;
  const Secret* secret = nullptr;
  // Reading and writing a secret share access_checks, so a change to that list affects both;
  // presenting has a list of its own.
  const StatusCode checked = checked_secret(list.access_checks, list, number, length, has_secret, secret);
  if (checked != status::kOk) return checked;
  return read_secret_bytes(handle, card, secret->area, out);
}

StatusCode read_counter(DeviceHandle handle, const SecureCard& card, const SecretList& list, int32_t number,
                        int16_t* counter) {
  const Secret* secret = nullptr;
  // There is no caller length here, so the checks see a count of 0. read_counter_bytes runs the
  // same list with a real length, and a length rule added to it would act on both.
  const StatusCode checked = checked_secret(list.counter_checks, list, number, 0, has_counter, secret);
  if (checked != status::kOk) return checked;
  const BitCounter& bits = secret->counter;
  std::array<uint8_t, kMaxCounterBytes> bytes{};
  // The area comes from the card table, so its size is tested before it is read into the fixed
  // buffer.
  if (static_cast<size_t>(bits.area.length) > bytes.size()) return status::kBadLength;
  const StatusCode result = read_secret_bytes(handle, card, bits.area, bytes.data());
  if (result != status::kOk) return result;
  int16_t total = 0;
  for (const uint8_t byte : std::span(bytes).first(static_cast<size_t>(bits.area.length))) {
    // Each 1 bit under the mask is one unit: 0xB5 with mask 0xF0 leaves 0xB0 and adds 3. At most
    // 16 bytes of 8 bits give 128, which fits the 16-bit total.
    total = static_cast<int16_t>(total + std::popcount(static_cast<uint8_t>(byte & bits.mask)));
  }
  *counter = total;
  return status::kOk;
}

StatusCode read_counter_bytes(DeviceHandle handle, const SecureCard& card, const SecretList& list, int32_t number,
                              int32_t length, uint8_t* out) {
  const Secret* secret = nullptr;
  const StatusCode checked = checked_secret(list.counter_checks, list, number, length, has_counter, secret);
  if (checked != status::kOk) return checked;
  return read_secret_bytes(handle, card, secret->counter.area, out);
}

// Reads the flag byte, clears one bit and writes the byte back, so the other flags keep their
// values. Both transfers use the card's ordinary rows and are subject to their bounds.
StatusCode clear_flag(DeviceHandle handle, const SecureCard& card, int32_t zone, uint8_t bit) {
  const bool known = zone >= 0 && static_cast<size_t>(zone) < card.flags_by_zone.size() &&
                     card.flags_by_zone[static_cast<size_t>(zone)].length > 0;
  const StatusCode checked = link::run_checks(card.flag_checks, {.zone = zone}, {.known = known});
  if (checked != status::kOk) return checked;
  if (!known) return status::kBadAddress;  // as for secrets: a list without the zone check
  const link::Arguments flag_byte = at(card.flags_by_zone[static_cast<size_t>(zone)]);
  // Room for a single byte: the areas in flags_by_zone must have length 1, because the read below
  // takes its count from the area.
  uint8_t flags = 0;
  const StatusCode result = read(handle, card, flag_byte, &flags);
  if (result != status::kOk) return result;
  const auto flag = static_cast<uint8_t>(1u << bit);
  // A flag that is already clear counts as success, and no write is sent, so repeating the call is
  // harmless.
  if ((flags & flag) == 0) return status::kOk;
  // With flags 0xC0 and bit 7 the mask is 0x80 and 0x40 is written: the PR flag goes and the RD
  // flag stays. The change only turns a 1 into a 0.
  const auto cleared = static_cast<uint8_t>(flags & ~flag);
  return write(handle, card, flag_byte, &cleared);
}

}  // namespace

StatusCode read(DeviceHandle handle, const SecureCard& card, const link::Arguments& args, uint8_t* out) {
  return link::checked_read(handle, card.read, args, out);
}

StatusCode write(DeviceHandle handle, const SecureCard& card, const link::Arguments& args, const uint8_t* data) {
  return link::checked_write(handle, card.write, args, data);
}

// Also the first step of write_secret on cards that need it, so tighter bounds in the erase row
// can make code and key writes fail.
StatusCode erase(DeviceHandle handle, const SecureCard& card, const link::Arguments& args) {
  return link::checked_erase(handle, card.erase, args);
}

StatusCode present_code(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* code,
                        int32_t number) {
  return present(handle, card, card.codes, number, length, code);
}

StatusCode write_code(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* code,
                      int32_t number) {
  return write_secret(handle, card, card.codes, number, length, code);
}

StatusCode read_code(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out, int32_t number) {
  return read_secret(handle, card, card.codes, number, length, out);
}

StatusCode read_code_counter(DeviceHandle handle, const SecureCard& card, int16_t* counter, int32_t number) {
  return read_counter(handle, card, card.codes, number, counter);
}

StatusCode read_code_counter_bytes(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out,
                                   int32_t number) {
  return read_counter_bytes(handle, card, card.codes, number, length, out);
}

// Differs from present_code only in the list it passes, so `number` counts erase keys here and is
// unrelated to code numbers.
StatusCode present_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* key,
                             int32_t number) {
  return present(handle, card, card.erase_keys, number, length, key);
}

StatusCode write_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* key,
                           int32_t number) {
  return write_secret(handle, card, card.erase_keys, number, length, key);
}

StatusCode read_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out,
                          int32_t number) {
  return read_secret(handle, card, card.erase_keys, number, length, out);
}

StatusCode read_erase_counter(DeviceHandle handle, const SecureCard& card, int16_t* counter, int32_t number) {
  return read_counter(handle, card, card.erase_keys, number, counter);
}

StatusCode clear_pr_flag(DeviceHandle handle, const SecureCard& card, int32_t zone) {
  return clear_flag(handle, card, zone, kPrBit);
}

StatusCode clear_rd_flag(DeviceHandle handle, const SecureCard& card, int32_t zone) {
  return clear_flag(handle, card, zone, kRdBit);
}

StatusCode fuse_emulation(DeviceHandle handle, const SecureCard& card, int32_t flag) {
  // Any nonzero flag sends 0xFF, not the value itself: 1 and -1 produce the same request.
  const std::array<uint8_t, 1> payload{flag != 0 ? kFuseSet : kFuseClear};
  return send(handle, card, card.fuse_emulation.command, card.fuse_emulation.field, payload);
}

StatusCode personalise(DeviceHandle handle, const SecureCard& card) {
  // Sends no payload: the command and address field from the card's table are the whole request.
  return send(handle, card, card.personalisation.command, card.personalisation.field);
}

}  // namespace yurn::cards::secure
