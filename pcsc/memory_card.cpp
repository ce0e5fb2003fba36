// SPDX-License-Identifier: MIT
#include "pcsc/memory_card.h"

#include <algorithm>
#include <array>

#include "cards/memory/at24c.h"
#include "cards/memory/eeprom93c.h"
#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "detect/card_detection.h"
#include "pcsc/status_words.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

namespace at24c = cards::at24c;
namespace eeprom93c = cards::eeprom93c;
namespace sle4428 = cards::sle4428;
namespace sle44x2 = cards::sle44x2;
namespace card_number = detect::card_number;

using Read = StatusCode (*)(DeviceHandle, int32_t address, int32_t count, uint8_t* out);
using Write = StatusCode (*)(DeviceHandle, int32_t address, int32_t count, const uint8_t* data);
using PresentCode = StatusCode (*)(DeviceHandle, int32_t length, const uint8_t* code);
using AttemptsLeft = StatusCode (*)(DeviceHandle, int16_t* attempts);

// One row holds what the command handlers need to know of a family, so supporting another
// byte-addressed card means adding a row. The two code functions may be null when code_length is
// 0, so code_length must be tested before either is called.
struct MemoryFamily {
  int16_t family;  // chk_card's number
  int32_t size;    // bytes
  Read read;
  Write write;
  int32_t code_length = 0;  // 0: the card has no code to verify
  PresentCode present_code = nullptr;
  AttemptsLeft attempts_left = nullptr;
};

// A family call with its chip fixed, in the table's form.
template <auto kRead, auto kChip>
StatusCode chip_read(DeviceHandle h, int32_t address, int32_t count, uint8_t* out) {
  // The chip is a template argument, so each instance is a plain function that fits the table's
  // pointer type and needs no chip passed at run time.
  return kRead(h, kChip, address, count, out);
}
template <auto kWrite, auto kChip>
StatusCode chip_write(DeviceHandle h, int32_t address, int32_t count, const uint8_t* data) {
  return kWrite(h, kChip, address, count, data);
}

constexpr int32_t kSle44x2Size = 256;
constexpr int32_t kSle44x2CodeLength = 3;
constexpr int32_t kSle4428Size = 1024;
constexpr int32_t kSle4428CodeLength = 2;

template <at24c::Size kSize>
constexpr MemoryFamily at24c_family(int16_t number, int32_t size) {
  // The three code members keep their defaults, so verify refuses these cards before it touches a
  // null pointer.
  return {number, size, chip_read<at24c::read, kSize>, chip_write<at24c::write, kSize>};
}
template <eeprom93c::Chip kChip>
constexpr MemoryFamily eeprom93c_family(int16_t number, int32_t size) {
  return {number, size, chip_read<eeprom93c::read, kChip>, chip_write<eeprom93c::write, kChip>};
}

// The families whose memory is bytes addressed from 0 (the 93C46A counts
// in words, the flash and secure-memory cards in pages and zones: they
// answer these commands with 6D 00).
constexpr std::array kFamilies{
    MemoryFamily{card_number::kSle4442, kSle44x2Size, sle44x2::read, sle44x2::write, kSle44x2CodeLength,
                 sle44x2::present_code, sle44x2::read_code_counter},
    MemoryFamily{card_number::k2042, kSle44x2Size, sle44x2::read, sle44x2::write, kSle44x2CodeLength,
                 sle44x2::present_code, sle44x2::read_code_counter},
    MemoryFamily{card_number::kSle4428, kSle4428Size, chip_read<sle4428::read, sle4428::Chip::kSle4428>,
                 chip_write<sle4428::write, sle4428::Chip::kSle4428>, kSle4428CodeLength, sle4428::present_code,
                 sle4428::read_code_counter},
    at24c_family<at24c::Size::k01a>(card_number::kAt24c01a, 128),
    at24c_family<at24c::Size::k02>(card_number::kAt24c02, 256),
    at24c_family<at24c::Size::k04>(card_number::kAt24c04, 512),
    at24c_family<at24c::Size::k08>(card_number::kAt24c08, 1024),
    at24c_family<at24c::Size::k16>(card_number::kAt24c16, 2048),
    at24c_family<at24c::Size::k32>(card_number::kAt24c32, 4096),
    at24c_family<at24c::Size::k64>(card_number::kAt24c64, 8192),
    eeprom93c_family<eeprom93c::Chip::k46>(card_number::k93c46, 128),
    eeprom93c_family<eeprom93c::Chip::k57>(card_number::k93c57, 256),
};

constexpr uint8_t kStorageClass = 0xFF;
constexpr uint8_t kReadBinary = 0xB0;
constexpr uint8_t kUpdateBinary = 0xD6;
constexpr uint8_t kVerify = 0x20;
constexpr uint8_t kGetData = 0xCA;
constexpr size_t kHeaderLength = 4;
constexpr size_t kLengthByte = 4;
// Data begin right after the length byte, so this is also the full length of a command that has a
// length byte and no data.
constexpr size_t kDataStart = 5;
// Le 00 asks for 256 bytes.
constexpr int32_t kLongestRead = 256;

using Response = std::optional<std::vector<uint8_t>>;

Response status_only(uint16_t status_word) {
  // High byte first, as a card sends it: 0x6D00 becomes 6D 00. The cast drops the high half for
  // the second byte.
  return std::vector<uint8_t>{static_cast<uint8_t>(status_word >> 8), static_cast<uint8_t>(status_word)};
}

Response answer(StatusCode code) {
  const std::optional<uint16_t> word = status_word_of(code);
  // A code without a status word gives nullopt, not an empty response: the caller learns that
  // there is no card answer to pass on.
  if (!word) return std::nullopt;
  return status_only(*word);
}

const MemoryFamily* family_numbered(int16_t family) {
  for (const MemoryFamily& row : kFamilies) {
    if (row.family == family) return &row;
  }
  return nullptr;
}

// P1 is the high byte and P2 the low one: 01 20 gives 0x0120, or 288. The result lies between 0
// and 65535, so within needs no test for a negative address.
int32_t address_of(std::span<const uint8_t> apdu) { return apdu[2] << 8 | apdu[3]; }

bool within(const MemoryFamily& card, int32_t address, int32_t count) {
  // The order matters: once address is below size, the subtraction gives the bytes left, at least
  // 1. With a size of 256 and address 250, a count of 6 fits and 7 does not.
  return address < card.size && count <= card.size - address;
}

// The command's data: Lc bytes after the header, exactly, at least one.
std::optional<std::span<const uint8_t>> command_data(std::span<const uint8_t> apdu) {
  // The size test comes first, so the length byte is read only when it exists. An Lc of 03 needs
  // exactly 8 bytes in all; a trailing Le byte makes the command too long and is refused.
  if (apdu.size() <= kDataStart || apdu[kLengthByte] != apdu.size() - kDataStart) return std::nullopt;
  return apdu.subspan(kDataStart);
}

Response read_binary(DeviceHandle handle, const MemoryFamily& card, std::span<const uint8_t> apdu) {
  if (apdu.size() != kDataStart) return status_only(kSwWrongLength);
  // On a card of 128 bytes a length byte of 00 therefore fails the range test even at address 0;
  // the read is not shortened to what the card holds.
  const int32_t count = apdu[kLengthByte] == 0 ? kLongestRead : apdu[kLengthByte];
  const int32_t address = address_of(apdu);
  if (!within(card, address, count)) return status_only(kSwNotFound);
  std::vector<uint8_t> response(static_cast<size_t>(count));
  const StatusCode result = card.read(handle, address, count, response.data());
  // Bytes read before a failure are dropped, and the response is then the status word alone.
  if (result != status::kOk) return answer(result);
  response.push_back(kSwOk >> 8);
  response.push_back(kSwOk & 0xFF);
  return response;
}

// Some families' writes report success for bytes the card kept (protected
// memory, or a card that wants its code first): the bytes read back decide.
StatusCode read_back(DeviceHandle handle, const MemoryFamily& card, int32_t address, std::span<const uint8_t> data) {
  std::vector<uint8_t> stored(data.size());
  const StatusCode result = card.read(handle, address, static_cast<int32_t>(stored.size()), stored.data());
  if (result != status::kOk) return result;
  // A mismatch becomes kWriteFailed, so the caller handles it like a write that reported failure
  // itself. stored has the size of data, which keeps the comparison in bounds.
  return std::equal(data.begin(), data.end(), stored.begin()) ? status::kOk : status::kWriteFailed;
}

Response update_binary(DeviceHandle handle, const MemoryFamily& card, std::span<const uint8_t> apdu) {
  const auto data = command_data(apdu);
  if (!data) return status_only(kSwWrongLength);
  const int32_t address = address_of(apdu);
  const auto count = static_cast<int32_t>(data->size());
  if (!within(card, address, count)) return status_only(kSwNotFound);
  const StatusCode written = card.write(handle, address, count, data->data());
  // A failed write returns here without a read-back; earlier bytes of it may already be on the
  // card.
  if (written != status::kOk) return answer(written);
  return answer(read_back(handle, card, address, *data));
}

// 63 Cx with the attempts left after a refused code, 69 83 when none are.
Response verify(DeviceHandle handle, const MemoryFamily& card, std::span<const uint8_t> apdu) {
  // Must stay ahead of the calls below: a row with no code has null function pointers.
  if (card.code_length == 0) return status_only(kSwInstructionNotSupported);
  const auto code = command_data(apdu);
  // A wrong length is refused before the card is asked, so it costs no attempt.
  if (!code || static_cast<int32_t>(code->size()) != card.code_length) return status_only(kSwWrongLength);
  int16_t attempts = 0;
  StatusCode result = card.attempts_left(handle, &attempts);
  if (result != status::kOk) return answer(result);
  // A blocked card is not offered the code: it could only say no.
  if (attempts == 0) return status_only(kSwCodeBlocked);
  const StatusCode presented = card.present_code(handle, card.code_length, code->data());
  // The counter is read again because the presentation may have changed it. If this read fails,
  // its error is the answer, even when the code was accepted.
  result = card.attempts_left(handle, &attempts);
  if (result != status::kOk) return answer(result);
  // Both signs must agree: an accepted presentation with a counter of 0 is still reported as
  // blocked below.
  if (presented == status::kOk && attempts > 0) return status_only(kSwOk);
  // A presentation error that has no status word must not pass for a wrong code, so it ends with
  // no response.
  if (!status_word_of(presented)) return std::nullopt;
  if (attempts == 0) return status_only(kSwCodeBlocked);
  constexpr int16_t kMostShown = 0x0F;
  // The count has only the low four bits, so it is capped at 15: 2 attempts left give 63 C2, and
  // 20 would give 63 CF.
  return status_only(static_cast<uint16_t>(kSwWrongCodeBase | std::min(attempts, kMostShown)));
}

}  // namespace

// Checks length and class, finds the family's row, then hands the command to one handler. A
// refusal is still a response, made of a status word; nullopt is kept for codes that
// status_word_of cannot translate.
std::optional<std::vector<uint8_t>> memory_card_command(DeviceHandle handle, int16_t family,
                                                        std::span<const uint8_t> apdu) {
  // The four header bytes are read without further checks from here on. The fifth may be missing,
  // so each handler tests the size before it reads the length byte.
  if (apdu.size() < kHeaderLength) return status_only(kSwWrongLength);
  if (apdu[0] != kStorageClass) return status_only(kSwClassNotSupported);
  // Handled before the family lookup, so a card missing from the table gets the same answer.
  if (apdu[1] == kGetData) {
    // These cards carry no identifier to give.
    return status_only(apdu.size() == kDataStart ? kSwFunctionNotSupported : kSwWrongLength);
  }
  const MemoryFamily* card = family_numbered(family);
  // A family outside the table is refused whatever the instruction, before anything is sent to the
  // card.
  if (card == nullptr) return status_only(kSwInstructionNotSupported);
  switch (apdu[1]) {
    case kReadBinary: return read_binary(handle, *card, apdu);
    case kUpdateBinary: return update_binary(handle, *card, apdu);
    case kVerify: return verify(handle, *card, apdu);
    default: return status_only(kSwInstructionNotSupported);
  }
}

}  // namespace yurn::pcsc
