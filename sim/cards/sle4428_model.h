// SPDX-License-Identifier: MIT
// SLE4428 and SLE4418 card models: 1024 bytes, each with a protection bit
// that, once set, keeps the byte as it is.
//
// The 0x6E read answers two bytes per card byte: the data byte, then 0x00
// for a protected byte or 0x01 for a writable one (the chip's protection
// bit, 0 meaning protected).
//
// SLE4428: byte 1021 is the error counter (eight 1 bits), 1022..1023 the
// code. After power-on nothing can be written or protected until the code
// has been presented; a wrong code clears one counter bit, eight in a row
// lock the card, a right one sets the bits again. The code bytes read as
// 00 until the code has been presented. The SLE4418 has no code: its
// writes need none, and the code commands are unknown to it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/cards/sle_model_kit.h"

namespace yurn::sim {

class Sle4428Model : public sle::SleChipModel {
 public:
  enum class Kind { kSle4428, kSle4418 };

  explicit Sle4428Model(Kind kind);

  std::string name() const override;
  void power(bool on) override;

  // The card's contents, for tests to arrange and inspect.
  std::span<uint8_t> memory() { return memory_.bytes(); }
  bool is_protected(size_t address) const { return protected_[address % protected_.size()]; }

  std::vector<uint8_t> save_image() const override;
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

 protected:
  CardReply answer(const CardRequest& request) override;

 private:
  bool secure() const { return kind_ == Kind::kSle4428; }
  bool may_change() const { return !secure() || presented_; }
  uint8_t shown(size_t address) const;

  CardReply read(const CardRequest& request) const;
  CardReply read_with_protection(const CardRequest& request) const;
  // Writes the payload where bytes are writable; `and_protect` sets their
  // protection bits too.
  CardReply write(const CardRequest& request, bool and_protect);
  CardReply protect(const CardRequest& request);
  CardReply present_code(const CardRequest& request);

  Kind kind_;
  sle::ChipMemory memory_;
  std::vector<bool> protected_;
  bool presented_ = false;
};

}  // namespace yurn::sim
