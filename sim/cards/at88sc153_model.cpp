// SPDX-License-Identifier: MIT
#include "sim/cards/at88sc153_model.h"

namespace yurn::sim {

namespace {

constexpr uint8_t kConfigArea = 3;
constexpr uint8_t kReadFuses = 0x74;
constexpr uint8_t kBlowFuse = 0x71;
constexpr uint8_t kFreshFuses = 0x07;

// The two password sets of 8 bytes from 0x30 end at 0x3F, the last byte of the configuration area,
// so a larger set count would need a larger config_size.
auth::Layout layout() {
  return {.name = "at88sc153",
          .answer = {0x2C, 0xAA, 0x55, 0xA1},
          .zone_sizes = {64, 64, 64},
          .config_size = 64,
          .access_registers = 12,
          .registered_zones = 3,
          .password_sets = 2,
          .first_counter = 0x30,
          .challenge = At88sc153Model::kChallenge,
          .authentication_counter = At88sc153Model::kAuthenticationCounter};
}

}  // namespace

At88sc153Model::At88sc153Model() : AuthCardModel(layout()), fuses_(kFreshFuses) {}

auth::Target At88sc153Model::locate(const CardRequest& request) const {
  // Area 3 is tested first because it shares its address byte with the zone numbers. Any other
  // value is passed on as a zone, even one above 2.
  if (request.address[1] == kConfigArea) return {.config = true, .address = request.address16()};
  return {.zone = request.address[1], .address = request.address16()};
}

CardReply At88sc153Model::extra_command(const CardRequest& request) {
  switch (request.command) {
    case kReadFuses: return CardReply{0, {fuses_}};
    case kBlowFuse:
      if (request.payload.size() != 1) return CardReply{kStatusUnknownCommand, {}};
      // Clearing with a mask means that no command can set a fuse again. Several can go at once:
      // 07 with a payload of 03 leaves 04, and repeating it changes nothing.
      fuses_ = static_cast<uint8_t>(fuses_ & ~request.payload[0]);
      return CardReply{};
    default: return AuthCardModel::extra_command(request);
  }
}

}  // namespace yurn::sim
