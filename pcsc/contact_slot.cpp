// SPDX-License-Identifier: MIT
#include "pcsc/contact_slot.h"

#include <array>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/cpu_card.h"
#include "detect/card_detection.h"
#include "pcsc/memory_card.h"
#include "pcsc/status_words.h"
#include "pcsc/storage_atr.h"
#include "pcsc/t1_card.h"
#include "session/reader_commands.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// One reply's data count is a byte.
constexpr size_t kLongestReplyData = 255;
constexpr int16_t kNoCardState = 0;
constexpr size_t kStatusWordLength = 2;

// A failed write or read of the line itself comes back as the codes of a
// refused write or a failed read: such an answer is the card's only while
// the reader still answers.
bool refused_by_memory(const std::vector<uint8_t>& reply) {
  const auto word = static_cast<uint16_t>(reply[reply.size() - 2] << 8 | reply.back());
  return word == kSwProtected || word == kSwMemoryFailure;
}

}  // namespace

std::optional<bool> ContactSlot::card_present() {
  int16_t state = kNoCardState;
  if (session::get_status(handle(), &state) != status::kOk) return std::nullopt;
  return state != kNoCardState;
}

void ContactSlot::forget() {
  CardSlot::forget();
  card_ = Card::kUnknown;
  detected_ = detect::kNoCardRecognised;
  memory_ = {};
}

Outcome ContactSlot::presence() {
  const std::optional<bool> present = card_present();
  if (!present) return Outcome::kCommunicationError;
  if (*present) return Outcome::kCardPresent;
  // A card put in later may be another one: detect it afresh.
  forget();
  return Outcome::kCardAbsent;
}

Outcome ContactSlot::reset_cpu_card(std::vector<uint8_t>& atr) {
  std::array<uint8_t, cards::cpu::kMaxAnswerToReset> answer{};
  uint16_t copied = 0;
  if (cards::cpu::reset(handle(), answer.data(), &copied) != status::kOk) return Outcome::kCommunicationError;
  return start_t1_card({answer.data(), copied}, t1_, atr);
}

Outcome ContactSlot::power_up(std::vector<uint8_t>& atr) {
  if (!card_present().value_or(false)) {
    forget();
    return Outcome::kCommunicationError;
  }
  if (card_ == Card::kMemory) {
    atr = atr_;
    powered_ = true;
    return Outcome::kSuccess;
  }
  if (reset_cpu_card(atr) == Outcome::kSuccess) {
    card_ = Card::kCpu;
    atr_ = atr;
    powered_ = true;
    return Outcome::kSuccess;
  }
  forget();
  card_ = Card::kMemory;
  detected_ = detect::chk_card(handle());
  memory_.family = detected_;
  atr_ = storage_card_atr(detected_);
  atr = atr_;
  powered_ = true;
  return Outcome::kSuccess;
}

Outcome ContactSlot::set_protocol(const ProtocolRequest& request) {
  switch (card_) {
    case Card::kUnknown: return Outcome::kCommunicationError;
    case Card::kCpu: return set_t1_protocol(handle(), cards::cpu::kMainContactSlot, request);
    // The storage-card commands go the same way under either.
    case Card::kMemory:
      if (request.speed_given || request.more_parameters) return Outcome::kPtsFailure;
      return Outcome::kSuccess;
  }
  return Outcome::kCommunicationError;
}

bool ContactSlot::exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
  std::array<uint8_t, kLongestReplyData + 1> reply{};
  cards::cpu::Response response;
  const StatusCode result = cards::cpu::raw_exchange(handle(), cards::cpu::kMainContact,
                                                     static_cast<int16_t>(block.size()), block.data(),
                                                     reply.data(), &response);
  if (result != status::kOk) return false;
  answer.assign(reply.begin(), reply.begin() + response.copied);
  return true;
}

Outcome ContactSlot::transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) {
  std::vector<uint8_t> answer;
  switch (card_) {
    case Card::kUnknown: return Outcome::kCommunicationError;
    case Card::kCpu:
      // No response is shorter than its status word.
      if (room < kStatusWordLength) return Outcome::kInsufficientBuffer;
      if (!t1_.transmit(command, answer)) return Outcome::kCommunicationError;
      break;
    case Card::kMemory: {
      // Refused before the card sees it: an update or a verify changes the card.
      if (room < longest_memory_response(command)) return Outcome::kInsufficientBuffer;
      std::optional<std::vector<uint8_t>> reply = memory_card_command(handle(), memory_, command);
      if (!reply || (refused_by_memory(*reply) && !card_present())) return Outcome::kCommunicationError;
      answer = std::move(*reply);
      break;
    }
  }
  if (answer.size() > room) return Outcome::kInsufficientBuffer;
  response = std::move(answer);
  return Outcome::kSuccess;
}

}  // namespace yurn::pcsc
