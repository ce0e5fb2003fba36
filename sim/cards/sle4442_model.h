// SPDX-License-Identifier: MIT
// SLE4442, SLE4432 and 2042 card models: 256 bytes of main memory, 32
// protection bits for bytes 0..31 (0 = protected, set only by protecting a
// byte with its own value), and on the SLE4442 and 2042 a security memory:
// an error counter of three 1 bits and a 3-byte code.
//
// Secure cards: after power-on nothing can be written, protected or
// changed until the code has been presented; a wrong code clears one
// counter bit, three in a row lock the card for good, a right one sets the
// bits again. The code bytes read as 00 until the code has been presented.
// The SLE4432 has no security memory: its writes need no code, and the
// code commands are unknown to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "sim/cards/sle_model_kit.h"

namespace yurn::sim {

class Sle4442Model : public sle::SleChipModel {
 public:
  enum class Kind { kSle4442, kSle4432, k2042 };

  explicit Sle4442Model(Kind kind);

  std::string name() const override;
  void power(bool on) override;

  // The card's contents, for tests to arrange and inspect.
  std::span<uint8_t> memory() { return memory_.bytes(); }
  std::span<uint8_t> protection() { return protection_; }
  uint8_t& error_counter() { return security_[0]; }
  std::span<uint8_t> code() { return std::span<uint8_t>(security_).subspan(1); }

  std::vector<uint8_t> save_image() const override;
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

 protected:
  CardReply answer(const CardRequest& request) override;

 private:
  bool secure() const { return kind_ != Kind::kSle4432; }
  bool may_change() const { return !secure() || presented_; }
  bool protected_byte(size_t address) const;

  CardReply write(const CardRequest& request);
  CardReply protect(const CardRequest& request);
  CardReply present_code(const CardRequest& request);
  CardReply change_code(const CardRequest& request);
  CardReply read_security(const CardRequest& request) const;

  Kind kind_;
  sle::ChipMemory memory_;
  std::array<uint8_t, 4> protection_{};
  std::array<uint8_t, 4> security_{};
  bool presented_ = false;
};

}  // namespace yurn::sim
