// SPDX-License-Identifier: MIT
// AT88SC153 card model: zones 0..2 of 64 bytes, all FF when fresh; a
// 64-byte configuration area (area 3 in address byte 6): access registers
// of the zones at 12..14, the challenge at 16..23, the device
// configuration register at 24, the authentication counter at 32, two
// password sets at 0x30 + 8n. The fuse byte is read with 0x74 and reads 07
// when fresh; blowing fuse f (0x71, one byte) clears f's bits, so fuses 1,
// 2 and 4 in that order leave 6, 4 and 0. The shared conventions are in
// auth_card_model.h.
#pragma once

#include <cstdint>

#include "sim/cards/auth_card_model.h"

namespace yurn::sim {

class At88sc153Model : public auth::AuthCardModel {
 public:
  static constexpr size_t kChallenge = 16;
  static constexpr size_t kAuthenticationCounter = 32;

  At88sc153Model();

  uint8_t fuses() const { return fuses_; }
  void set_fuses(uint8_t fuses) { fuses_ = fuses; }

 protected:
  auth::Target locate(const CardRequest& request) const override;
  CardReply extra_command(const CardRequest& request) override;

 private:
  uint8_t fuses_;
};

}  // namespace yurn::sim
