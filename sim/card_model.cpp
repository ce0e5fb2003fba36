// SPDX-License-Identifier: MIT
#include "sim/card_model.h"

namespace yurn::sim {

namespace {

constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kWideWrite = 0x62;
constexpr size_t kCountBytes = 2;
// The flash cards' status byte request.
constexpr uint8_t kStatusByte = 0x77;
constexpr uint8_t kUndriven = 0xFF;

}  // namespace

CardReply undriven_line(const CardRequest& request) {
  CardReply reply;
  // A count is recognised only by the payload being two bytes long, so the two write commands are
  // ruled out: data bytes 01 00 would otherwise be taken as a request for 256 bytes.
  const bool read = request.payload.size() == kCountBytes && request.command != kWrite && request.command != kWideWrite;
  if (read) reply.data.assign(request.count16(), kUndriven);
  if (request.command == kStatusByte && request.payload.empty()) reply.data.assign(1, kUndriven);
  return reply;
}

}  // namespace yurn::sim
