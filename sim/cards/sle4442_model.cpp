// SPDX-License-Identifier: MIT
#include "sim/cards/sle4442_model.h"

#include <algorithm>

#include "sim/card_image.h"

namespace yurn::sim {

namespace {

// Simulates a 256-byte card with write protection for its first 32 bytes and, on the secure kinds,
// a code kept outside main memory. answer() serves the common commands first and lets only secure
// kinds reach the code commands. write() and protect() depend on may_change(), which follows
// presented_; present_code() sets that flag and power() clears it. The counter and the code share
// security_, so present(), change_code() and read_security() all work on the same four bytes.
constexpr size_t kMemorySize = 256;
constexpr size_t kProtectedSize = 32;
constexpr size_t kCodeLength = 3;
// Wrong offers take the counter from 0x07 to 0x03, 0x01 and 0x00; the next offer then finds it
// locked, even with the right code.
constexpr uint8_t kCounterBits = 0x07;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kReadProtection = 0x74;
constexpr uint8_t kProtect = 0x75;
constexpr uint8_t kPresentCode = 0x64;
constexpr uint8_t kReadSecurity = 0x65;
constexpr uint8_t kChangeCode = 0x66;
constexpr uint8_t kReadErrorCounter = 0x67;

// Answer-to-reset header, then the identification pair at bytes 6 and 7.
constexpr std::array<uint8_t, 8> kId4442{0xA2, 0x13, 0x10, 0x91, 0xFF, 0xFF, 0x81, 0x15};
constexpr std::array<uint8_t, 8> kId4432{0xA2, 0x13, 0x10, 0x91, 0xFF, 0xFF, 0x88, 0x15};
constexpr std::array<uint8_t, 8> kId2042{0xA2, 0x13, 0x10, 0x91, 0x00, 0x00, 0x82, 0x15};

// As delivered: the identification bytes protected, the code FF FF FF.
constexpr std::array<uint8_t, 4> kDeliveredProtection{0x00, 0xFF, 0xFF, 0xFF};
// Index 0 is the error counter and 1..3 the code; error_counter(), code() and read_security() rely
// on this order.
constexpr std::array<uint8_t, 4> kDeliveredSecurity{kCounterBits, 0xFF, 0xFF, 0xFF};

std::span<const uint8_t> id_bytes(Sle4442Model::Kind kind) {
  switch (kind) {
    case Sle4442Model::Kind::kSle4432: return kId4432;
    case Sle4442Model::Kind::k2042: return kId2042;
    case Sle4442Model::Kind::kSle4442: break;
  }
  return kId4442;
}

}  // namespace

Sle4442Model::Sle4442Model(Kind kind)
    : kind_(kind), memory_(kMemorySize), protection_(kDeliveredProtection), security_(kDeliveredSecurity) {
  // Only the first eight bytes are set here; the rest keep ChipMemory's fill of 0xFF.
  memory_.load(0, id_bytes(kind));
}

std::string Sle4442Model::name() const {
  switch (kind_) {
    case Kind::kSle4432: return "sle4432";
    case Kind::k2042: return "2042";
    case Kind::kSle4442: break;
  }
  return "sle4442";
}

std::vector<uint8_t> Sle4442Model::save_image() const {
  // load_image() must list the same parts in the same order, or saved images would load into the
  // wrong places.
  return join_parts({memory_.view(), protection_, security_});
}

std::string Sle4442Model::load_image(std::span<const uint8_t> image) {
  return load_parts(image, {memory_.bytes(), protection_, security_});
}

std::string Sle4442Model::image_layout() const {
  return "256 bytes of memory, 4 protection bytes (bytes 0..31 from the high bit, a 0 bit protects its byte), "
         "the error counter, the 3-byte code";
}

void Sle4442Model::power(bool /*on*/) { presented_ = false; }

bool Sle4442Model::protected_byte(size_t address) const {
  // Address 10 tests byte 1, shifted right by 5, so mask 0x20. The range check comes first because
  // protection_ covers addresses 0..31 only.
  return address < kProtectedSize && (protection_[address / 8] >> (7 - address % 8) & 1) == 0;
}

CardReply Sle4442Model::answer(const CardRequest& request) {
  switch (request.command) {
    case kRead: return sle::ok(memory_.read(request.address16(), request.count16()));
    case kWrite: return write(request);
    case kReadProtection: {
      std::vector<uint8_t> out(request.count16());
      // The request's address is not used: the four bytes are sent from the first and repeat when
      // the count is larger.
      for (size_t i = 0; i < out.size(); ++i) out[i] = protection_[i % protection_.size()];
      return sle::ok(std::move(out));
    }
    case kProtect: return protect(request);
    default: break;
  }
  // Kinds without a code stop here, so the code commands are unknown to them.
  if (!secure()) return sle::failed(kStatusUnknownCommand);
  switch (request.command) {
    case kPresentCode: return present_code(request);
    case kChangeCode: return change_code(request);
    case kReadSecurity:
    // Both commands give the same bytes from the counter onward; only the requested count sets how
    // many.
    case kReadErrorCounter: return read_security(request);
    default: return sle::failed(kStatusUnknownCommand);
  }
}

CardReply Sle4442Model::write(const CardRequest& request) {
  if (!may_change()) return sle::ok();
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    // Protected bytes are skipped one by one, and the rest of the payload is still stored.
    if (!protected_byte(address)) memory_.at(address) = request.payload[i];
  }
  return sle::ok();
}

CardReply Sle4442Model::protect(const CardRequest& request) {
  if (!may_change()) return sle::ok();
  for (size_t i = 0; i < request.payload.size(); ++i) {
    const size_t address = memory_.wrap(request.address16() + i);
    // The chip protects a byte only when the data compare equal.
    if (address < kProtectedSize && memory_.at(address) == request.payload[i]) {
      // Protecting address 10 clears mask 0x20, so a protection byte of 0xFF becomes 0xDF. Bits
      // are only cleared here, so the command cannot lift protection.
      protection_[address / 8] = static_cast<uint8_t>(protection_[address / 8] & ~(1u << (7 - address % 8)));
    }
  }
  return sle::ok();
}

CardReply Sle4442Model::present_code(const CardRequest& request) {
  if (request.payload.size() != kCodeLength) return sle::failed(kStatusUnknownCommand);
  // The one-byte span refers to the stored counter itself, so present() spends and restores
  // attempts in security_.
  const auto result = sle::present(code(), request.payload, std::span<uint8_t>(&error_counter(), 1), kCounterBits,
                                   /*restore=*/true);
  presented_ = result == sle::Presentation::kAccepted;
  return sle::presentation_reply(result);
}

CardReply Sle4442Model::change_code(const CardRequest& request) {
  if (request.payload.size() != kCodeLength) return sle::failed(kStatusUnknownCommand);
  // The length check above keeps the copy within the three code bytes. Without a presented code
  // nothing changes, yet the reply is a success; after a change presented_ stays set.
  if (presented_) std::copy(request.payload.begin(), request.payload.end(), code().begin());
  return sle::ok();
}

CardReply Sle4442Model::read_security(const CardRequest& request) const {
  std::vector<uint8_t> out(request.count16());
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t index = i % security_.size();
    // The counter is readable at any time. Before presentation, a count of 4 on a full counter
    // gives 07 00 00 00.
    out[i] = index == 0 || presented_ ? security_[index] : 0x00;
  }
  return sle::ok(std::move(out));
}

}  // namespace yurn::sim
