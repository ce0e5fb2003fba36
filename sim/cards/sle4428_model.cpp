// SPDX-License-Identifier: MIT
#include "sim/cards/sle4428_model.h"

#include <array>

#include "sim/card_image.h"

namespace yurn::sim {

namespace {

// Simulates a 1024-byte card in which a protection flag per byte blocks later writes. answer()
// first tries the commands both kinds know, then lets only the secure kind go on to the code
// commands. Data for the host goes through shown(), which blanks the code, while changes first
// pass may_change() and then the byte's own flag. present_code() moves presented_, which both of
// those checks consult, and power() clears it.
constexpr size_t kMemorySize = 1024;
constexpr size_t kCounterAddress = 1021;
constexpr size_t kCodeAddress = 1022;
constexpr size_t kCodeLength = 2;
constexpr uint8_t kCounterBits = 0xFF;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kReadWithProtection = 0x6E;
constexpr uint8_t kWriteAndProtect = 0x6D;
constexpr uint8_t kProtect = 0x6F;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kReadErrorCounter = 0x67;

// The reply's polarity is the reverse of protected_: a true flag is sent as 0x00.
constexpr uint8_t kShownProtected = 0x00;
constexpr uint8_t kShownWritable = 0x01;

// Answer-to-reset header, the same on both chips; delivered protected.
constexpr std::array<uint8_t, 4> kHeader{0x92, 0x23, 0x10, 0x91};

}  // namespace

Sle4428Model::Sle4428Model(Kind kind) : kind_(kind), memory_(kMemorySize), protected_(kMemorySize, false) {
  memory_.load(0, kHeader);
  for (size_t i = 0; i < kHeader.size(); ++i) protected_[i] = true;
}

std::vector<uint8_t> Sle4428Model::save_image() const {
  const std::vector<uint8_t> protection = pack_bits(protected_);
  return join_parts({memory_.view(), protection});
}

std::string Sle4428Model::load_image(std::span<const uint8_t> image) {
  // A local buffer takes the protection part, so protected_ is replaced only once load_parts has
  // returned no problem.
  std::vector<uint8_t> protection = pack_bits(protected_);
  const std::string problem = load_parts(image, {memory_.bytes(), protection});
  if (problem.empty()) unpack_bits(protection, protected_);
  return problem;
}

std::string Sle4428Model::image_layout() const {
  return "1024 bytes of memory (error counter at 1021, code at 1022..1023), 128 bytes of protection bits "
         "(1: protected, byte 0 in the high bit)";
}

std::string Sle4428Model::name() const { return kind_ == Kind::kSle4428 ? "sle4428" : "sle4418"; }

void Sle4428Model::power(bool /*on*/) { presented_ = false; }

uint8_t Sle4428Model::shown(size_t address) const {
  // Wrapping comes before the comparison, so the code stays hidden under its aliases too: address
  // 2046 becomes 1022.
  const size_t wrapped = memory_.wrap(address);
  const bool hidden = secure() && !presented_ && wrapped >= kCodeAddress;
  return hidden ? 0x00 : memory_.at(wrapped);
}

CardReply Sle4428Model::answer(const CardRequest& request) {
  switch (request.command) {
    case kRead: return read(request);
    case kReadWithProtection: return read_with_protection(request);
    case kWrite: return write(request, /*and_protect=*/false);
    case kWriteAndProtect: return write(request, /*and_protect=*/true);
    case kProtect: return protect(request);
    default: break;
  }
  // The code commands below exist only on the secure kind; the other answers them as unknown.
  if (!secure()) return sle::failed(kStatusUnknownCommand);
  switch (request.command) {
    case kPresentCode: return present_code(request);
    case kReadErrorCounter: {
      std::vector<uint8_t> out(request.count16());
      // The read runs on from the counter: a count of 3 also covers the two code bytes, which
      // shown() blanks until presentation, and a fourth byte wraps to address 0.
      for (size_t i = 0; i < out.size(); ++i) out[i] = shown(kCounterAddress + i);
      return sle::ok(std::move(out));
    }
    default: return sle::failed(kStatusUnknownCommand);
  }
}

CardReply Sle4428Model::read(const CardRequest& request) const {
  std::vector<uint8_t> out(request.count16());
  for (size_t i = 0; i < out.size(); ++i) out[i] = shown(request.address16() + i);
  return sle::ok(std::move(out));
}

CardReply Sle4428Model::read_with_protection(const CardRequest& request) const {
  std::vector<uint8_t> out;
  // Each card byte takes two reply bytes, so a count of 3 gives a reply of 6.
  out.reserve(2u * request.count16());
  for (size_t i = 0; i < request.count16(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    out.push_back(shown(address));
    out.push_back(protected_[address] ? kShownProtected : kShownWritable);
  }
  return sle::ok(std::move(out));
}

CardReply Sle4428Model::write(const CardRequest& request, bool and_protect) {
  // A refused change still reports success, so the caller has to read back to learn whether it
  // took effect.
  if (!may_change()) return sle::ok();
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    // Only this byte is skipped; the rest of the payload is still written.
    if (protected_[address]) continue;
    memory_.at(address) = request.payload[i];
    // Set after the store, so the flag freezes the new value. No command handler clears a flag
    // again.
    if (and_protect) protected_[address] = true;
  }
  return sle::ok();
}

CardReply Sle4428Model::protect(const CardRequest& request) {
  if (!may_change()) return sle::ok();
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    // The chip protects a byte only when the data compare equal.
    if (memory_.at(address) == request.payload[i]) protected_[address] = true;
  }
  return sle::ok();
}

CardReply Sle4428Model::present_code(const CardRequest& request) {
  if (request.payload.size() != kCodeLength) return sle::failed(kStatusUnknownCommand);
  const std::span<uint8_t> card = memory_.bytes();
  // present() works on the memory directly and does not consult protected_, so attempts are
  // counted even if byte 1021 is protected.
  const auto result = sle::present(card.subspan(kCodeAddress, kCodeLength), request.payload,
                                   card.subspan(kCounterAddress, 1), kCounterBits, /*restore=*/true);
  // Any outcome but acceptance closes the card again, even after an earlier right code.
  presented_ = result == sle::Presentation::kAccepted;
  return sle::presentation_reply(result);
}

}  // namespace yurn::sim
