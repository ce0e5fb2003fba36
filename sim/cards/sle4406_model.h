// SPDX-License-Identifier: MIT
// SLE4406 and SLE4436 card models, laid out as the library reads them: 13
// bytes, identification at 0..2 (bytes 0 and 1 never change), the
// personalisation byte 8 (bit 7), the code error counter 9, the 3-byte code
// 10..12; bytes 8..12 are also the stages of the counter.
//
// After power-on nothing can be written until the code has been presented;
// a wrong code clears one bit of byte 9, eight in a row lock it, a right
// one sets them again. Bit 7 of byte 8, once cleared, stays cleared. The
// counter operation (0x70) at a stage 9..12 erases that stage to FF and
// pays with one 1 bit of the stage above (refused when that stage has none
// left); stage 8 has none above and is refused. The SLE4436 model is the
// SLE4406 with its own identification bytes: the library reaches it only
// through the SLE4406 operations.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sim/cards/sle_model_kit.h"

namespace yurn::sim {

class Sle4406Model : public sle::SleChipModel {
 public:
  enum class Kind { kSle4406, kSle4436 };

  explicit Sle4406Model(Kind kind);

  std::string name() const override { return kind_ == Kind::kSle4406 ? "sle4406" : "sle4436"; }
  void power(bool on) override;

  // The card's contents, for tests to arrange and inspect.
  std::span<uint8_t> memory() { return memory_.bytes(); }

  // The image is the memory alone (the code and its counter live in it).
  std::vector<uint8_t> save_image() const override;
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

 protected:
  CardReply answer(const CardRequest& request) override;

 private:
  CardReply write(const CardRequest& request);
  CardReply present_code(const CardRequest& request);
  CardReply counter_operation(const CardRequest& request);

  Kind kind_;
  sle::ChipMemory memory_;
  bool presented_ = false;
};

}  // namespace yurn::sim
