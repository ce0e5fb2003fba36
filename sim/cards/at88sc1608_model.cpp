// SPDX-License-Identifier: MIT
#include "sim/cards/at88sc1608_model.h"

namespace yurn::sim {

namespace {

constexpr uint8_t kConfigMarker = 0x01;
constexpr uint8_t kPersonalise = 0x71;
constexpr uint8_t kFreshFuses = 0x07;
constexpr uint8_t kBlownFuses = 0x00;

// The eight password sets fill 0x40 to 0x7F and the fuse byte follows at 0x80. The size is
// therefore its address plus one; without that one, the constructor would write past the end of
// the area.
auth::Layout layout() {
  return {.name = "at88sc1608",
          .answer = {0x2C, 0xAA, 0x55, 0xA0},
          .zone_sizes = {256, 256, 256, 256, 256, 256, 256, 256, 128},
          .config_size = At88sc1608Model::kFuseByte + 1,
          .access_registers = 0x10,
          .registered_zones = 8,
          .password_sets = 8,
          .first_counter = 0x40,
          .challenge = At88sc1608Model::kChallenge,
          .authentication_counter = At88sc1608Model::kAuthenticationCounter};
}

}  // namespace

At88sc1608Model::At88sc1608Model() : AuthCardModel(layout()) { config()[kFuseByte] = kFreshFuses; }

auth::Target At88sc1608Model::locate(const CardRequest& request) const {
  // The marker is in the first address byte and the zone in the second, so a configuration
  // request's zone byte is ignored.
  if (request.address[0] == kConfigMarker) return {.config = true, .address = request.address16()};
  return {.zone = request.address[1], .address = request.address16()};
}

CardReply At88sc1608Model::extra_command(const CardRequest& request) {
  if (request.command != kPersonalise) return AuthCardModel::extra_command(request);
  // The fuse byte is part of the configuration area, with no copy elsewhere to keep in step.
  config()[kFuseByte] = kBlownFuses;
  return CardReply{};
}

}  // namespace yurn::sim
