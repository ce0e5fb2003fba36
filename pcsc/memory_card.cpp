// SPDX-License-Identifier: MIT
#include "pcsc/memory_card.h"

#include <algorithm>
#include <array>

#include "pcsc/memory_family.h"
#include "pcsc/status_words.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// Turns one class FF command into calls through the function table of the card's family and builds
// the response. A command's form is checked first, then its range where it names one, and only
// then is the card asked. Result codes become status words through status_word_of; a code that has
// none ends as nullopt instead of a response. The family and the zone stay in the caller's
// MemoryCardState between commands, so a selection governs the commands after it, and selecting a
// family sets the zone back to 0.
constexpr uint8_t kStorageClass = 0xFF;
// The instructions, ISO 7816-4's where one fits, the project's own beside them.
constexpr uint8_t kReadBinary = 0xB0;
constexpr uint8_t kUpdateBinary = 0xD6;
constexpr uint8_t kEraseBinary = 0x0E;
constexpr uint8_t kVerify = 0x20;
constexpr uint8_t kPresentEraseKey = 0x22;
constexpr uint8_t kCodeAttempts = 0x30;
constexpr uint8_t kEraseKeyCounter = 0x32;
constexpr uint8_t kCounterOperation = 0x34;
constexpr uint8_t kAuthenticate = 0x88;
constexpr uint8_t kSelectCardType = 0xA4;
constexpr uint8_t kSelectZone = 0xA5;
constexpr uint8_t kGetData = 0xCA;

constexpr size_t kHeaderLength = 4;
// The same byte is Le when the command ends with it and Lc when data follow.
constexpr size_t kLengthByte = 4;
constexpr size_t kDataStart = 5;
constexpr size_t kStatusWordLength = 2;
// Le 00 asks for 256 bytes.
constexpr int32_t kLongestRead = 256;
// A counter's answer: its value in two bytes.
constexpr int32_t kCounterLength = 2;

using Response = std::optional<std::vector<uint8_t>>;
using Apdu = std::span<const uint8_t>;

Response status_only(uint16_t status_word) {
  return std::vector<uint8_t>{static_cast<uint8_t>(status_word >> 8), static_cast<uint8_t>(status_word)};
}

// A code without a status word says nothing a response could carry, so it travels up as nullopt
// and is not mistaken for a refusal by the card.
Response answer(StatusCode code) {
  const std::optional<uint16_t> word = status_word_of(code);
  if (!word) return std::nullopt;
  return status_only(*word);
}

// The answer to a secret or an authentication the card may refuse: its
// refusal is the secret's, not its memory's.
Response verification_answer(StatusCode code) {
  // An empty optional never equals the word, so a code without one still falls through to answer()
  // and becomes nullopt.
  if (status_word_of(code) == kSwMemoryFailure) return status_only(kSwVerificationFailed);
  return answer(code);
}

// Takes the vector by value, so a caller can move its filled buffer in and have the two status
// bytes appended to it.
Response data_and_ok(std::vector<uint8_t> data) {
  data.push_back(kSwOk >> 8);
  data.push_back(kSwOk & 0xFF);
  return data;
}

// P1 is the high byte: P1 01, P2 20 gives 0x0120, or 288. Two bytes reach no further than 65535;
// larger cards need the zone.
int32_t address_of(Apdu apdu) { return apdu[2] << 8 | apdu[3]; }
int32_t number_of(Apdu apdu) { return apdu[3]; }
bool p1_is_zero(Apdu apdu) { return apdu[2] == 0; }

// Le of a command with no data (00: 256); nullopt for another form.
std::optional<int32_t> expected_length(Apdu apdu) {
  // Only the five-byte form passes. A bare header has no Le to read, and a longer command carries
  // data.
  if (apdu.size() != kDataStart) return std::nullopt;
  return apdu[kLengthByte] == 0 ? kLongestRead : apdu[kLengthByte];
}

// The command's data: Lc bytes after the header, exactly, at least one.
std::optional<Apdu> command_data(Apdu apdu) {
  // The size test comes first, so the length byte exists when it is read. FF D6 00 10 02 AA BB has
  // 7 bytes, and 7 - 5 matches its Lc of 2; one more byte, such as a trailing Le, is refused.
  if (apdu.size() <= kDataStart || apdu[kLengthByte] != apdu.size() - kDataStart) return std::nullopt;
  return apdu.subspan(kDataStart);
}

// The family's range rules: its zone, its bounds when it states them, its unit.
std::optional<uint16_t> range_refusal(const MemoryFamily& card, const MemoryCardState& state, int32_t address,
                                      int32_t count) {
  // A family addressed in units larger than a byte gets whole units only: with a unit of 2,
  // address 3 or count 5 is refused. The family's calls can then divide without a remainder.
  if (address % card.unit != 0 || count % card.unit != 0) return kSwWrongLength;
  // The count is compared with what remains after the address. In a zone of 256 bytes, address 250
  // takes 6 bytes but not 7. A zone_size of 0 states no bound here and leaves it to the family's
  // own calls.
  if (card.zone_size != 0 && (address >= card.zone_size || count > card.zone_size - address)) return kSwNotFound;
  // A family without zones ignores the zone it is handed, so a nonzero one would silently reach
  // the wrong bytes.
  if (!card.zoned && state.zone != 0) return kSwNotFound;
  return std::nullopt;
}

Response read_binary(DeviceHandle handle, const MemoryFamily& card, const MemoryCardState& state, Apdu apdu) {
  const std::optional<int32_t> count = expected_length(apdu);
  if (!count) return status_only(kSwWrongLength);
  const int32_t address = address_of(apdu);
  if (const auto refused = range_refusal(card, state, address, *count)) return status_only(*refused);
  // The count is 1 to 256 here, and the family's read fills exactly this buffer. On failure the
  // buffer is dropped, so no partial data goes out.
  std::vector<uint8_t> data(static_cast<size_t>(*count));
  const StatusCode result = card.read(handle, state.zone, address, *count, data.data());
  if (result != status::kOk) return answer(result);
  return data_and_ok(std::move(data));
}

// Some families' writes report success for bytes the card kept (protected
// memory, or a card that wants its code first): the bytes read back decide.
StatusCode read_back(DeviceHandle handle, const MemoryFamily& card, const MemoryCardState& state, int32_t address,
                     Apdu data) {
  std::vector<uint8_t> stored(data.size());
  const StatusCode result = card.read(handle, state.zone, address, static_cast<int32_t>(stored.size()), stored.data());
  if (result != status::kOk) return result;
  // A difference counts as a failed write, even though the card's own write call reported success.
  return std::equal(data.begin(), data.end(), stored.begin()) ? status::kOk : status::kWriteFailed;
}

// A 69 82 leaves the memory as it was: a range with any byte the card would
// refuse is not written at all.
Response update_binary(DeviceHandle handle, const MemoryFamily& card, const MemoryCardState& state, Apdu apdu) {
  const auto data = command_data(apdu);
  if (!data) return status_only(kSwWrongLength);
  const int32_t address = address_of(apdu);
  const auto count = static_cast<int32_t>(data->size());
  if (const auto refused = range_refusal(card, state, address, count)) return status_only(*refused);
  // Asked after the range check and before the first byte is written. A family with no such call
  // goes straight to its write and relies on the read back.
  if (card.writable != nullptr) {
    const StatusCode writable = card.writable(handle, address, count);
    if (writable != status::kOk) return answer(writable);
  }
  const StatusCode written = card.write(handle, state.zone, address, count, data->data());
  if (written != status::kOk) return answer(written);
  return answer(read_back(handle, card, state, address, *data));
}

// With one data byte, that many bytes at P1 P2; with none, the whole card.
Response erase_binary(DeviceHandle handle, const MemoryFamily& card, const MemoryCardState& state, Apdu apdu) {
  // A bare header asks for the whole card, so an address in it would contradict the command and is
  // refused.
  if (apdu.size() == kHeaderLength) {
    if (card.erase_all == nullptr || address_of(apdu) != 0) return status_only(kSwWrongParameters);
    return answer(card.erase_all(handle));
  }
  const auto data = command_data(apdu);
  // family_command lets the instruction through when either erase call exists, so each form tests
  // for its own. A family that can only erase everything refuses a range here.
  if (card.erase == nullptr) return status_only(kSwWrongParameters);
  if (!data || data->size() != 1) return status_only(kSwWrongLength);
  const int32_t address = address_of(apdu);
  // The count is one byte, so a single command erases at most 255 bytes, within the same range
  // rules as a read or a write.
  const int32_t count = (*data)[0];
  if (const auto refused = range_refusal(card, state, address, count)) return status_only(*refused);
  return answer(card.erase(handle, state.zone, address, count));
}

// The secret offered, then its counter: 63 Cx with the attempts left
// after a refusal, 69 83 when none are.
Response present(DeviceHandle handle, PresentSecret offer, SecretCounter counter, Apdu apdu) {
  const auto secret = command_data(apdu);
  if (!secret) return status_only(kSwWrongLength);
  if (!p1_is_zero(apdu)) return status_only(kSwWrongParameters);
  const int32_t number = number_of(apdu);
  const auto offer_secret = [&] {
    return offer(handle, number, static_cast<int32_t>(secret->size()), secret->data());
  };
  int16_t left = 0;
  // The counter is read before the offer to find a blocked secret, and again afterwards because
  // the offer itself can change it.
  StatusCode result = counter(handle, number, &left);
  // A secret without a counter (some erase keys) is offered as it is.
  if (result == status::kBadAddress) return verification_answer(offer_secret());
  if (result != status::kOk) return answer(result);
  // A blocked secret is not offered: the card could only say no.
  if (left == 0) return status_only(kSwCodeBlocked);
  const StatusCode offered = offer_secret();
  // A bad length or number is a fault of the command and not a wrong secret, so it is answered as
  // such, without an attempts count.
  if (offered == status::kBadLength || offered == status::kBadAddress) return answer(offered);
  result = counter(handle, number, &left);
  if (result != status::kOk) return answer(result);
  // Success needs both an accepted offer and attempts left. An offer reported as accepted while
  // the counter stands at 0 goes on to the blocked answer below.
  if (offered == status::kOk && left > 0) return status_only(kSwOk);
  // An offer whose code has no status word gives no response, even though the counter could be
  // read after it.
  if (!status_word_of(offered)) return std::nullopt;
  if (left == 0) return status_only(kSwCodeBlocked);
  constexpr int16_t kMostShown = 0x0F;
  // The count has only the low four bits of the status word: 2 attempts left give 63 C2, and 20
  // are shown as 15, 63 CF. Without the limit, a larger count would spill into the bits above.
  return status_only(static_cast<uint16_t>(kSwWrongCodeBase | std::min(left, kMostShown)));
}

Response read_counter(DeviceHandle handle, SecretCounter counter, Apdu apdu) {
  const std::optional<int32_t> length = expected_length(apdu);
  // Le must be exactly 2. Le 00 stands for 256 and is refused like any other length.
  if (!length || *length != kCounterLength) return status_only(kSwWrongLength);
  if (!p1_is_zero(apdu)) return status_only(kSwWrongParameters);
  int16_t left = 0;
  const StatusCode result = counter(handle, number_of(apdu), &left);
  if (result != status::kOk) return answer(result);
  // The high byte goes first: a counter of 3 is answered as 00 03, then the status word.
  return data_and_ok({static_cast<uint8_t>(left >> 8), static_cast<uint8_t>(left)});
}

Response counter_operation(DeviceHandle handle, const MemoryFamily& card, Apdu apdu) {
  // The operation takes neither data nor Le; the number in P2 is all the family's call receives.
  if (apdu.size() != kHeaderLength) return status_only(kSwWrongLength);
  if (!p1_is_zero(apdu)) return status_only(kSwWrongParameters);
  return answer(card.counter_operation(handle, number_of(apdu)));
}

// The application's answer bytes, as it computed them with the cipher.
Response authenticate(DeviceHandle handle, const MemoryFamily& card, Apdu apdu) {
  const auto bytes = command_data(apdu);
  if (!bytes) return status_only(kSwWrongLength);
  if (address_of(apdu) != 0) return status_only(kSwWrongParameters);
  return verification_answer(card.authenticate(handle, static_cast<int32_t>(bytes->size()), bytes->data()));
}

Response select_card_type(MemoryCardState& state, Apdu apdu) {
  const auto data = command_data(apdu);
  if (!data || data->size() != 1) return status_only(kSwWrongLength);
  if (address_of(apdu) != 0) return status_only(kSwWrongParameters);
  // An unknown number is refused before the state is touched, so the earlier family and zone stay
  // in use.
  if (memory_family((*data)[0]) == nullptr) return status_only(kSwWrongData);
  state.family = (*data)[0];
  // The old zone was chosen for another family and may not exist in this one, so reads and writes
  // start again from zone 0.
  state.zone = 0;
  return status_only(kSwOk);
}

Response select_zone(const MemoryFamily& card, MemoryCardState& state, Apdu apdu) {
  if (apdu.size() != kHeaderLength) return status_only(kSwWrongLength);
  // A family without zones still accepts zone 0, which is the one range_refusal demands of it.
  if (!p1_is_zero(apdu) || (!card.zoned && number_of(apdu) != 0)) return status_only(kSwWrongParameters);
  // The number is not compared with the card's size here. For the flash cards, by_pages refuses a
  // window past the end when a read or write uses it.
  state.zone = number_of(apdu);
  return status_only(kSwOk);
}

// A null pointer in the family's entry means the card lacks that function. The tests stand here
// because the handlers call their pointers without testing again; erase_binary is the exception,
// as it has two.
Response family_command(DeviceHandle handle, const MemoryFamily& card, MemoryCardState& state, Apdu apdu) {
  const auto unsupported = [] { return status_only(kSwInstructionNotSupported); };
  switch (apdu[1]) {
    case kReadBinary: return card.read ? read_binary(handle, card, state, apdu) : unsupported();
    case kUpdateBinary: return card.write ? update_binary(handle, card, state, apdu) : unsupported();
    case kEraseBinary:
      return card.erase || card.erase_all ? erase_binary(handle, card, state, apdu) : unsupported();
    case kSelectZone: return select_zone(card, state, apdu);
    case kVerify:
      return card.present_code ? present(handle, card.present_code, card.code_attempts, apdu) : unsupported();
    case kPresentEraseKey:
      return card.present_erase_key ? present(handle, card.present_erase_key, card.erase_counter, apdu)
                                    : unsupported();
    case kCodeAttempts: return card.code_attempts ? read_counter(handle, card.code_attempts, apdu) : unsupported();
    case kEraseKeyCounter: return card.erase_counter ? read_counter(handle, card.erase_counter, apdu) : unsupported();
    case kCounterOperation: return card.counter_operation ? counter_operation(handle, card, apdu) : unsupported();
    case kAuthenticate: return card.authenticate ? authenticate(handle, card, apdu) : unsupported();
    default: return unsupported();
  }
}

}  // namespace

size_t longest_memory_response(std::span<const uint8_t> apdu) {
  if (apdu.size() == kDataStart && apdu[0] == kStorageClass) {
    // The size was tested just above, so expected_length has a value to give. Le 00 makes this 256
    // + 2 = 258 bytes.
    if (apdu[1] == kReadBinary) return static_cast<size_t>(*expected_length(apdu)) + kStatusWordLength;
    if (apdu[1] == kCodeAttempts || apdu[1] == kEraseKeyCounter) return kCounterLength + kStatusWordLength;
  }
  return kStatusWordLength;
}

std::optional<std::vector<uint8_t>> memory_card_command(DeviceHandle handle, MemoryCardState& state,
                                                        std::span<const uint8_t> apdu) {
  // This must stay first: the tests below and the helpers index the four header bytes without
  // checking the size.
  if (apdu.size() < kHeaderLength) return status_only(kSwWrongLength);
  if (apdu[0] != kStorageClass) return status_only(kSwClassNotSupported);
  if (apdu[1] == kGetData) {
    // These cards carry no identifier to give.
    return status_only(apdu.size() == kDataStart ? kSwFunctionNotSupported : kSwWrongLength);
  }
  // Handled before the family is looked up, since a card with no known family needs this command
  // to get one.
  if (apdu[1] == kSelectCardType) return select_card_type(state, apdu);
  // Looked up anew for each command, so a selection takes effect with the next one. A number
  // without an entry leaves only the commands above available.
  const MemoryFamily* card = memory_family(state.family);
  if (card == nullptr) return status_only(kSwInstructionNotSupported);
  return family_command(handle, *card, state, apdu);
}

}  // namespace yurn::pcsc
