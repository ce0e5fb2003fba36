// SPDX-License-Identifier: MIT
// SLE4404 card model: 52 bytes whose bits are erased to 1 and written to 0
// (a write can only clear bits). Bytes 0 and 1 are the maker's
// identification and never change.
//
// Until the card is personalised (0x71, for good) it is open: anything but
// bytes 0..1 may be written and erased. A personalised card, or one with
// fuse emulation on (0x80 with FF; 00 switches it off), needs the user code
// (bytes 8..9) presented before it writes or erases, and the erase key
// (40..43) presented as well before it erases bytes 40..51. A wrong user
// code clears one of bits 4..7 of byte 10, four in a row lock it, a right
// one sets them again. Every erase-key presentation, right or wrong, spends
// one of the 64 bits of the erase counter (bytes 44..51); with none left the
// key is locked. The flag byte 14 (PR bit 7, RD bit 6) is kept as data.
// Power-off forgets the presentations and the fuse emulation.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sim/cards/sle_model_kit.h"

namespace yurn::sim {

class Sle4404Model : public sle::SleChipModel {
 public:
  Sle4404Model();

  std::string name() const override { return "sle4404"; }
  void power(bool on) override;

  // The card's contents, for tests to arrange and inspect.
  std::span<uint8_t> memory() { return memory_.bytes(); }
  bool personalised() const { return personalised_; }
  bool fuse_emulation() const { return fuse_emulation_; }

  std::vector<uint8_t> save_image() const override;
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

 protected:
  CardReply answer(const CardRequest& request) override;

 private:
  bool open() const { return !personalised_ && !fuse_emulation_; }
  bool may_write(size_t address) const;
  bool may_erase(size_t address) const;

  CardReply write(const CardRequest& request);
  CardReply erase(const CardRequest& request);
  CardReply present_code(const CardRequest& request);
  CardReply present_erase_key(const CardRequest& request);
  CardReply set_fuse_emulation(const CardRequest& request);

  sle::ChipMemory memory_;
  bool personalised_ = false;
  bool fuse_emulation_ = false;
  bool code_presented_ = false;
  bool key_presented_ = false;
};

}  // namespace yurn::sim
