// SPDX-License-Identifier: MIT
#include "sim/cards/at88sc_model.h"

#include <algorithm>
#include <utility>

#include "sim/card_image.h"
#include "sim/cards/sle_model_kit.h"

namespace yurn::sim {

namespace {

constexpr size_t kIdentificationBytes = 2;
constexpr uint8_t kErased = 0xFF;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kWriteErased = 0x66;
constexpr uint8_t kErase = 0x76;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kPresentEraseKey = 0x68;
constexpr uint8_t kFuseEmulation = 0x80;
constexpr uint8_t kPersonalise = 0x73;

constexpr uint8_t kFuseOn = 0xFF;
constexpr uint8_t kPersonalisedImage = 0x01;
// Byte 6 of the address field names the code or key presented.
constexpr size_t kNumberByte = 1;

}  // namespace

// The memory is sized from layout_, not from the moved parameter, so layout_ has to stay declared
// before memory_. The size must be at least 2 for the identification bytes.
SecurityCardModel::SecurityCardModel(SecurityLayout layout)
    : layout_(std::move(layout)), memory_(layout_.memory_size, kErased) {
  set_identification(layout_.identification[0], layout_.identification[1]);
}

// Writes the memory directly, as may_write refuses these two addresses to every request.
void SecurityCardModel::set_identification(uint8_t first, uint8_t second) {
  memory_[0] = first;
  memory_[1] = second;
}

// The order of the parts must match load_image. An at88sc102 image is 178 memory bytes and the
// state byte, 179 in all.
std::vector<uint8_t> SecurityCardModel::save_image() const {
  const std::array<uint8_t, 1> state{personalised_ ? kPersonalisedImage : uint8_t{0}};
  return join_parts({memory_, state});
}

std::string SecurityCardModel::load_image(std::span<const uint8_t> image) {
  // Starts from the present state because an image of the memory alone leaves this byte untouched:
  // 178 bytes loaded into an at88sc102 keep its personalisation, while 179 bytes set it.
  std::array<uint8_t, 1> state{personalised_ ? kPersonalisedImage : uint8_t{0}};
  const std::string problem = load_parts(image, {memory_, state});
  if (problem.empty()) personalised_ = state[0] == kPersonalisedImage;
  return problem;
}

std::string SecurityCardModel::image_layout() const {
  return std::to_string(memory_.size()) + " bytes of memory, 1 byte: 01 once personalised";
}

// Switching on and switching off both clear the session. The memory and the personalisation
// outlast it.
void SecurityCardModel::power(bool /*on*/) {
  code_presented_ = false;
  key_presented_ = false;
  fuse_emulation_ = false;
}

bool SecurityCardModel::answers(uint8_t card_type) const {
  return std::find(layout_.card_types.begin(), layout_.card_types.end(), card_type) != layout_.card_types.end();
}

// Covers the code and key bytes but not their counters: on the at88sc102, addresses 10 and 11
// belong to code 0, and its counter at 12 does not. An entry of length 0 holds no address.
bool SecurityCardModel::in_secret(size_t address) const {
  const auto holds = [address](const SecretLayout& secret) {
    return address >= secret.address && address < size_t{secret.address} + secret.length;
  };
  return std::any_of(layout_.codes.begin(), layout_.codes.end(), holds) ||
         std::any_of(layout_.keys.begin(), layout_.keys.end(), holds);
}

bool SecurityCardModel::may_write(size_t address) const {
  return address >= kIdentificationBytes && address < memory_.size() && (open() || code_presented_);
}

// Being in a secret lifts only the need for an erase key. may_write still asks for the secure code
// once the card is no longer open.
bool SecurityCardModel::may_erase(size_t address) const {
  return may_write(address) && (open() || in_secret(address) || key_presented_);
}

CardReply SecurityCardModel::handle(const CardRequest& request) {
  if (!answers(request.card_type)) return undriven_line(request);
  // Bytes count as just erased for the one request after the erase.
  const Addresses erased = std::exchange(just_erased_, Addresses{});
  switch (request.command) {
    case kRead: return read(request);
    case kWrite: return write(request, nullptr);
    case kWriteErased: return write(request, &erased);
    case kErase: return erase(request);
    case kPresentCode: return present(request, layout_.codes, /*restore=*/true, code_presented_);
    case kPresentEraseKey: return present(request, layout_.keys, /*restore=*/false, key_presented_);
    case kFuseEmulation: return set_fuse_emulation(request);
    case kPersonalise:
      // No request sets this back; only loading an image that has the state byte can. A repeated
      // request replaces the address kept below.
      personalised_ = true;
      personalised_with_ = request.address;
      return sle::ok();
    default: return sle::failed(kStatusUnknownCommand);
  }
}

CardReply SecurityCardModel::read(const CardRequest& request) const {
  std::vector<uint8_t> data(request.count16(), kErased);
  for (size_t i = 0; i < data.size(); ++i) {
    const size_t address = request.address16() + i;
    // Addresses past the memory keep the erased value, so a read of 4 bytes at 176 on the
    // at88sc102 gives two stored bytes and FF FF.
    if (address < memory_.size()) data[i] = memory_[address];
  }
  return sle::ok(std::move(data));
}

// Each byte is judged by itself, and refused ones are skipped without an error. The reply is a
// success either way, so a host learns of a refusal only by reading back.
CardReply SecurityCardModel::write(const CardRequest& request, const Addresses* erased_only) {
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = request.address16() + i;
    const bool taken = erased_only == nullptr ||
                       std::find(erased_only->begin(), erased_only->end(), address) != erased_only->end();
    // The AND lets a write clear bits but never set them: F0 overwritten with 3C becomes 30, so
    // storing a new value in full needs an erase first.
    if (taken && may_write(address)) memory_[address] = static_cast<uint8_t>(memory_[address] & request.payload[i]);
  }
  CardReply reply = sle::ok();
  if (layout_.slow_writes && erased_only == nullptr) reply.delay_ms = slow_reply_ms_;
  return reply;
}

CardReply SecurityCardModel::erase(const CardRequest& request) {
  const size_t first = request.address16();
  for (size_t address = first; address < first + request.count16(); ++address) {
    if (!may_erase(address)) continue;
    memory_[address] = kErased;
    // Only bytes that were really erased are noted, so a following 0x66 write cannot reach those
    // skipped above.
    just_erased_.push_back(address);
  }
  CardReply reply = sle::ok();
  if (layout_.slow_writes) reply.delay_ms = slow_reply_ms_;
  return reply;
}

CardReply SecurityCardModel::present(const CardRequest& request, const std::vector<SecretLayout>& list,
                                     bool restore, bool& presented) {
  const size_t number = request.address[kNumberByte];
  // The range check must come first, as the others index the list. The length check also keeps the
  // comparison below within the payload.
  if (number >= list.size() || list[number].length == 0 || request.payload.size() != list[number].length) {
    return sle::failed(kStatusUnknownCommand);
  }
  const SecretLayout& secret = list[number];
  const std::span<const uint8_t> stored(memory_.data() + secret.address, secret.length);
  sle::Presentation result;
  if (secret.counter_length == 0) {
    // Without a counter the offer is only compared, and nothing in the memory changes.
    result = std::equal(stored.begin(), stored.end(), request.payload.begin()) ? sle::Presentation::kAccepted
                                                                               : sle::Presentation::kWrong;
  } else {
    // The counter is a view into the card's memory, so a spent attempt shows in later reads and in
    // a saved image.
    const std::span<uint8_t> counter(memory_.data() + secret.counter_address, secret.counter_length);
    result = sle::present(stored, request.payload, counter, secret.counter_mask, restore);
  }
  // The flag is only ever set here: a wrong offer after a right one does not withdraw it, and it
  // lasts until the power changes.
  if (result == sle::Presentation::kAccepted) presented = true;
  return sle::presentation_reply(result);
}

CardReply SecurityCardModel::set_fuse_emulation(const CardRequest& request) {
  if (request.payload.size() != 1) return sle::failed(kStatusUnknownCommand);
  // Any byte other than FF switches the emulation off. While on, it makes open() false, so a card
  // not yet personalised asks for codes and keys as a personalised one does.
  fuse_emulation_ = request.payload[0] == kFuseOn;
  return sle::ok();
}

}  // namespace yurn::sim
