// SPDX-License-Identifier: MIT
// AT88SC1608 card model: zones 0..7 of 256 bytes and zone 8 of 128, all
// FF when fresh; a configuration area of 0x81 bytes addressed with 01 in
// address byte 5: access registers of zones 0..7 at 0x10, the challenge at
// 0x18..0x1F, the authentication counter at 0x20, eight password sets at
// 0x40 + 8n (write counter, write password, read counter, read password)
// and the fuse byte at 0x80, which reads 07 until personalisation (0x71)
// clears it. Zone 8 has no access register and is always open. The shared
// conventions are in auth_card_model.h.
#pragma once

#include "sim/cards/auth_card_model.h"

namespace yurn::sim {

class At88sc1608Model : public auth::AuthCardModel {
 public:
  static constexpr size_t kChallenge = 0x18;
  static constexpr size_t kAuthenticationCounter = 0x20;
  static constexpr size_t kFuseByte = 0x80;

  At88sc1608Model();

 protected:
  auth::Target locate(const CardRequest& request) const override;
  CardReply extra_command(const CardRequest& request) override;
};

}  // namespace yurn::sim
