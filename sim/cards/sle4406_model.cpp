// SPDX-License-Identifier: MIT
#include "sim/cards/sle4406_model.h"

#include <array>

#include "sim/card_image.h"

namespace yurn::sim {

namespace {

// Simulates a 13-byte counter card whose code, error counter and stages all share one wrapping
// memory. answer() picks a handler by command byte, and present_code() sets presented_, which
// write() requires. The flag falls again on a power change or a failed offer, while the memory
// keeps its contents. counter_operation() does not look at the flag; it pays for its erase from
// the stage above instead.
constexpr size_t kMemorySize = 13;
constexpr size_t kMakerBytes = 2;

constexpr size_t kPersonalisationAddress = 8;
constexpr uint8_t kPersonalisationBit = 0x80;
constexpr size_t kCodeCounterAddress = 9;
constexpr uint8_t kCodeCounterBits = 0xFF;
constexpr size_t kCodeAddress = 10;
constexpr size_t kCodeLength = 3;
constexpr size_t kFirstStage = 8;
constexpr size_t kLastStage = 12;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kCounterOperation = 0x70;

constexpr std::array<uint8_t, 3> kId4406{0x98, 0x20, 0x11};
constexpr std::array<uint8_t, 3> kId4436{0xE8, 0x31, 0x5F};

}  // namespace

Sle4406Model::Sle4406Model(Kind kind) : kind_(kind), memory_(kMemorySize) {
  memory_.load(0, kind == Kind::kSle4406 ? std::span<const uint8_t>(kId4406) : std::span<const uint8_t>(kId4436));
}

std::vector<uint8_t> Sle4406Model::save_image() const { return join_parts({memory_.view()}); }

std::string Sle4406Model::load_image(std::span<const uint8_t> image) { return load_parts(image, {memory_.bytes()}); }

std::string Sle4406Model::image_layout() const {
  return "13 bytes of memory (error counter at 9, code at 10..12)";
}

// Runs for power on and off alike, so either change forgets the presented code but leaves memory_
// as it is.
void Sle4406Model::power(bool /*on*/) { presented_ = false; }

CardReply Sle4406Model::answer(const CardRequest& request) {
  switch (request.command) {
    case kRead: return sle::ok(memory_.read(request.address16(), request.count16()));
    case kWrite: return write(request);
    case kPresentCode: return present_code(request);
    case kCounterOperation: return counter_operation(request);
    default: return sle::failed(kStatusUnknownCommand);
  }
}

CardReply Sle4406Model::write(const CardRequest& request) {
  if (!presented_) return sle::ok();
  for (size_t i = 0; i < request.payload.size(); ++i) {
    // A payload at address 12 with two bytes reaches 12 and then 0, and the second is dropped as a
    // maker byte. Bytes 9..12 have no guard, so a plain write is also how the code gets changed.
    const size_t address = memory_.wrap(request.address16() + i);
    if (address < kMakerBytes) continue;
    uint8_t value = request.payload[i];
    // Personalisation cannot be undone.
    if (address == kPersonalisationAddress) value = static_cast<uint8_t>(value & (memory_.at(address) | ~kPersonalisationBit));
    memory_.at(address) = value;
  }
  return sle::ok();
}

CardReply Sle4406Model::present_code(const CardRequest& request) {
  if (request.payload.size() != kCodeLength) return sle::failed(kStatusUnknownCommand);
  const std::span<uint8_t> card = memory_.bytes();
  // Both spans point into the card's memory, so the spent or restored counter bits land directly
  // in byte 9.
  const auto result = sle::present(card.subspan(kCodeAddress, kCodeLength), request.payload,
                                   card.subspan(kCodeCounterAddress, 1), kCodeCounterBits, /*restore=*/true);
  presented_ = result == sle::Presentation::kAccepted;
  return sle::presentation_reply(result);
}

CardReply Sle4406Model::counter_operation(const CardRequest& request) {
  const size_t stage = request.address16();
  if (stage < kFirstStage || stage > kLastStage) return sle::failed(kStatusBadAddress);
  if (stage == kFirstStage) return sle::failed(sle::kStatusRefused);
  uint8_t& above = memory_.at(stage - 1);
  // Tested before anything changes, so a refusal leaves both stages intact.
  if (above == 0) return sle::failed(sle::kStatusRefused);
  // For example 0x0C & 0x0B gives 0x08: the lowest 1 bit goes.
  above = static_cast<uint8_t>(above & (above - 1));  // one 1 bit fewer
  memory_.at(stage) = 0xFF;
  return sle::ok();
}

}  // namespace yurn::sim
