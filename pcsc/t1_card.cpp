// SPDX-License-Identifier: MIT
#include "pcsc/t1_card.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "cards/cpu/cpu_card.h"
#include "pcsc/answer_to_reset.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// pcscd keeps at most this many bytes of an answer to reset.
constexpr size_t kLongestAtr = 33;
// What we announce after a power-up: the protocol unit lowers it to what
// one reply of the reader carries whole.
constexpr uint8_t kWantedIfsd = 254;

// SW1 SW2.
constexpr size_t kStatusWordLength = 2;

// The PTS1 bytes (FI and DI) the reader is given as its card speed code;
// each is a rate the reader's card interface runs at.
constexpr std::array<uint8_t, 4> kCardSpeeds{0x11, 0x12, 0x13, 0x18};

}  // namespace

Outcome start_t1_card(std::span<const uint8_t> reply, cards::cpu::T1Protocol& t1, std::vector<uint8_t>& atr) {
  const std::optional<size_t> length = answer_to_reset_length(reply);
  if (!length || *length > kLongestAtr) return Outcome::kCommunicationError;
  atr.assign(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(*length));
  t1.start(cards::cpu::ifsc_from_atr(atr));
  if (!t1.negotiate_ifsd(kWantedIfsd)) return Outcome::kCommunicationError;
  return Outcome::kSuccess;
}

Outcome transmit_t1(cards::cpu::T1Protocol& t1, std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) {
  if (room < kStatusWordLength) return Outcome::kInsufficientBuffer;
  std::vector<uint8_t> answer;
  if (!t1.transmit(command, answer)) return Outcome::kCommunicationError;
  if (answer.size() > room) return Outcome::kInsufficientBuffer;
  response = std::move(answer);
  return Outcome::kSuccess;
}

Outcome set_t1_protocol(DeviceHandle handle, uint8_t slot, const ProtocolRequest& request) {
  // The reader speaks T=1 blocks only.
  if (request.protocol != Protocol::kT1) return Outcome::kProtocolNotSupported;
  if (request.more_parameters) return Outcome::kPtsFailure;
  if (!request.speed_given) return Outcome::kSuccess;
  if (std::find(kCardSpeeds.begin(), kCardSpeeds.end(), request.speed) == kCardSpeeds.end()) {
    return Outcome::kPtsFailure;
  }
  const StatusCode result = cards::cpu::set_card_baud(handle, slot, request.speed);
  return result == status::kOk ? Outcome::kSuccess : Outcome::kPtsFailure;
}

}  // namespace yurn::pcsc
