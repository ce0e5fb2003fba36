// SPDX-License-Identifier: MIT
#include "sim/cards/sle4404_model.h"

#include <array>

#include "sim/card_image.h"

namespace yurn::sim {

namespace {

// Runs a 52-byte card on which a write clears bits and an erase sets whole bytes to FF. Each byte
// passes may_write() or may_erase(), which depend on open() and on the flags that the two
// presentations set and power() clears. Bytes that may not change are skipped one by one, and the
// reply is still ok. Codes and counters lie in the same memory, so writes and erases reach them
// under the same rules.
constexpr size_t kMemorySize = 52;
constexpr size_t kMakerBytes = 2;

constexpr size_t kUserCodeAddress = 8;
constexpr size_t kUserCodeLength = 2;
constexpr size_t kCodeCounterAddress = 10;
constexpr uint8_t kCodeCounterBits = 0xF0;

constexpr size_t kEraseKeyAddress = 40;
constexpr size_t kEraseKeyLength = 4;
constexpr size_t kEraseCounterAddress = 44;
constexpr size_t kEraseCounterLength = 8;
constexpr uint8_t kEraseCounterBits = 0xFF;
// Erasing from here on needs the erase key.
constexpr size_t kKeyGuardedFrom = kEraseKeyAddress;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kErase = 0x76;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kPresentEraseKey = 0x68;
constexpr uint8_t kFuseEmulation = 0x80;
constexpr uint8_t kPersonalise = 0x71;

constexpr uint8_t kFuseOn = 0xFF;
constexpr uint8_t kOpenImage = 0x00;
constexpr uint8_t kPersonalisedImage = 0x01;

constexpr std::array<uint8_t, 3> kIdentification{0xB7, 0xA0, 0x17};

}  // namespace

// The third identification byte is only a starting value: kMakerBytes protects addresses 0 and 1,
// so address 2 can be written.
Sle4404Model::Sle4404Model() : memory_(kMemorySize) { memory_.load(0, kIdentification); }

std::vector<uint8_t> Sle4404Model::save_image() const {
  const std::array<uint8_t, 1> state{personalised_ ? kPersonalisedImage : kOpenImage};
  return join_parts({memory_.view(), state});
}

std::string Sle4404Model::load_image(std::span<const uint8_t> image) {
  // The state byte is checked before load_parts() gets the memory, so a bad one leaves the card as
  // it was. The size test comes first because a shorter image has no byte 52.
  if (image.size() > kMemorySize && image[kMemorySize] != kOpenImage && image[kMemorySize] != kPersonalisedImage) {
    return "byte 52 of an sle4404 image is 00 (open) or 01 (personalised)";
  }
  std::array<uint8_t, 1> state{personalised_ ? kPersonalisedImage : kOpenImage};
  const std::string problem = load_parts(image, {memory_.bytes(), state});
  // A failed load must not change whether the card counts as personalised.
  if (problem.empty()) personalised_ = state[0] == kPersonalisedImage;
  return problem;
}

std::string Sle4404Model::image_layout() const {
  return "52 bytes of memory (user code at 8..9, erase key at 40..43), 1 byte: 01 once personalised";
}

// personalised_ is kept, as it belongs to the card's contents. Ending the fuse emulation opens a
// card again that was never personalised.
void Sle4404Model::power(bool /*on*/) {
  code_presented_ = false;
  key_presented_ = false;
  fuse_emulation_ = false;
}

bool Sle4404Model::may_write(size_t address) const {
  return address >= kMakerBytes && (open() || code_presented_);
}

// Erasing takes the write permission first, so the erase key alone is not enough. On a
// personalised card with only the user code presented, byte 39 can be erased and byte 40 cannot.
bool Sle4404Model::may_erase(size_t address) const {
  if (!may_write(address)) return false;
  return open() || address < kKeyGuardedFrom || key_presented_;
}

CardReply Sle4404Model::answer(const CardRequest& request) {
  switch (request.command) {
    case kRead: return sle::ok(memory_.read(request.address16(), request.count16()));
    case kWrite: return write(request);
    case kErase: return erase(request);
    case kPresentCode: return present_code(request);
    case kPresentEraseKey: return present_erase_key(request);
    case kFuseEmulation: return set_fuse_emulation(request);
    case kPersonalise:
      // Takes effect at once: open() is false from here on, so the very next write depends on
      // code_presented_. No command sets it back; only loading an image can.
      personalised_ = true;
      return sle::ok();
    default: return sle::failed(kStatusUnknownCommand);
  }
}

CardReply Sle4404Model::write(const CardRequest& request) {
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    // The AND keeps cleared bits cleared: writing 3C over F0 leaves 30. To get a 1 back, the byte
    // has to be erased.
    if (may_write(address)) memory_.at(address) = static_cast<uint8_t>(memory_.at(address) & request.payload[i]);
  }
  return sle::ok();
}

CardReply Sle4404Model::erase(const CardRequest& request) {
  for (size_t i = 0; i < request.count16(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    if (may_erase(address)) memory_.at(address) = 0xFF;
  }
  return sle::ok();
}

CardReply Sle4404Model::present_code(const CardRequest& request) {
  // A code of the wrong length is turned away before the comparison and costs no attempt.
  if (request.payload.size() != kUserCodeLength) return sle::failed(kStatusUnknownCommand);
  const std::span<uint8_t> card = memory_.bytes();
  const auto result = sle::present(card.subspan(kUserCodeAddress, kUserCodeLength), request.payload,
                                   card.subspan(kCodeCounterAddress, 1), kCodeCounterBits, /*restore=*/true);
  // The flag follows the latest presentation, so a wrong code also takes back the access an
  // earlier right one gave.
  code_presented_ = result == sle::Presentation::kAccepted;
  return sle::presentation_reply(result);
}

CardReply Sle4404Model::present_erase_key(const CardRequest& request) {
  if (request.payload.size() != kEraseKeyLength) return sle::failed(kStatusUnknownCommand);
  const std::span<uint8_t> card = memory_.bytes();
  // All eight counter bytes go in as one span with every bit usable. Unlike the user code, a right
  // key does not refill its counter.
  const auto result = sle::present(card.subspan(kEraseKeyAddress, kEraseKeyLength), request.payload,
                                   card.subspan(kEraseCounterAddress, kEraseCounterLength), kEraseCounterBits,
                                   /*restore=*/false);
  key_presented_ = result == sle::Presentation::kAccepted;
  return sle::presentation_reply(result);
}

CardReply Sle4404Model::set_fuse_emulation(const CardRequest& request) {
  if (request.payload.size() != 1) return sle::failed(kStatusUnknownCommand);
  // Any value other than FF switches the emulation off, not just 00.
  fuse_emulation_ = request.payload[0] == kFuseOn;
  return sle::ok();
}

}  // namespace yurn::sim
