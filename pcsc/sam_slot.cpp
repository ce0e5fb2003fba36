// SPDX-License-Identifier: MIT
#include "pcsc/sam_slot.h"

#include <array>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/cpu_card.h"
#include "cards/cpu/sam.h"
#include "pcsc/status_words.h"
#include "pcsc/t1_card.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// A SAM reset copies the low byte of the reply's count.
constexpr size_t kLongestResetReply = 255;
constexpr size_t kLongestReplyData = 255;

using ResetReply = std::array<uint8_t, kLongestResetReply + 1>;

}  // namespace

Outcome SamSlot::presence() {
  if (powered_) return Outcome::kCardPresent;
  ResetReply answer{};
  int16_t count = 0;
  const StatusCode result = cards::cpu::reset_slot(handle(), number_, &count, answer.data());
  if (result == status::kOk) return Outcome::kCardPresent;
  // The reader answered, without a SAM; no answer at all is the link's.
  if (status_word_of(result) || result == status::kNoCard86 || result == status::kNoCard89) {
    forget();
    return Outcome::kCardAbsent;
  }
  return Outcome::kCommunicationError;
}

Outcome SamSlot::power_up(std::vector<uint8_t>& atr) {
  ResetReply answer{};
  int16_t count = 0;
  forget();
  if (cards::cpu::reset_slot(handle(), number_, &count, answer.data()) != status::kOk) {
    return Outcome::kCommunicationError;
  }
  const Outcome started = start_t1_card({answer.data(), static_cast<size_t>(count)}, t1_, atr);
  if (started != Outcome::kSuccess) return started;
  atr_ = atr;
  powered_ = true;
  return Outcome::kSuccess;
}

Outcome SamSlot::set_protocol(const ProtocolRequest& request) {
  if (!powered_) return Outcome::kCommunicationError;
  return set_t1_protocol(handle(), number_, request);
}

bool SamSlot::exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
  std::array<uint8_t, kLongestReplyData + 1> reply{};
  cards::cpu::Response response;
  const cards::cpu::BlockTarget target{static_cast<uint8_t>(cards::cpu::kSlotCardTypeBase + number_),
                                       cards::cpu::FirstCheck::kWholeFrame};
  const StatusCode result = cards::cpu::block_exchange(handle(), target, static_cast<int16_t>(block.size()),
                                                       block.data(), reply.data(), &response);
  if (result != status::kOk) return false;
  if (response.length_resent) t1_.count_resent_block();
  answer.assign(reply.begin(), reply.begin() + response.copied);
  return true;
}

Outcome SamSlot::transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) {
  if (!powered_) return Outcome::kCommunicationError;
  std::vector<uint8_t> answer;
  if (!t1_.transmit(command, answer)) return Outcome::kCommunicationError;
  if (answer.size() > room) return Outcome::kInsufficientBuffer;
  response = std::move(answer);
  return Outcome::kSuccess;
}

}  // namespace yurn::pcsc
