// SPDX-License-Identifier: MIT
#include "pcsc/reader_slot.h"

#include <algorithm>
#include <array>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/cpu_card.h"
#include "detect/card_detection.h"
#include "pcsc/answer_to_reset.h"
#include "pcsc/device_name.h"
#include "pcsc/memory_card.h"
#include "pcsc/storage_atr.h"
#include "session/reader_commands.h"
#include "session/session.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// pcscd keeps at most this many bytes of an answer to reset.
constexpr size_t kLongestAtr = 33;
// What we announce after a power-up: the protocol unit lowers it to what
// one reply of the reader carries whole.
constexpr uint8_t kWantedIfsd = 254;
constexpr int16_t kNoCardState = 0;

// The PTS1 bytes (FI and DI) the reader is given as its card speed code;
// each is a rate the reader's card interface runs at.
constexpr std::array<uint8_t, 4> kCardSpeeds{0x11, 0x12, 0x13, 0x18};

}  // namespace

ReaderSlot::~ReaderSlot() { close(); }

bool ReaderSlot::open_device(std::string_view name) {
  const std::optional<DeviceName> device = parse_device_name(name);
  if (!device) return false;
  std::lock_guard guard(lock_);
  const int32_t handle = open_device_name(*device);
  if (handle <= 0) return false;
  handle_ = handle;
  return true;
}

bool ReaderSlot::open_port(int16_t port) {
  std::lock_guard guard(lock_);
  const int32_t handle = session::ic_init(port, kDefaultSpeed);
  if (handle <= 0) return false;
  handle_ = handle;
  return true;
}

void ReaderSlot::close() {
  std::lock_guard guard(lock_);
  if (handle_ > 0) (void)session::ic_exit(handle_);
  handle_ = 0;
  forget_card();
}

std::optional<bool> ReaderSlot::card_present() {
  int16_t state = kNoCardState;
  if (session::get_status(handle_, &state) != status::kOk) return std::nullopt;
  return state != kNoCardState;
}

void ReaderSlot::forget_card() {
  card_ = Card::kUnknown;
  family_ = detect::kNoCardRecognised;
  atr_.clear();
}

Outcome ReaderSlot::presence() {
  std::lock_guard guard(lock_);
  const std::optional<bool> present = card_present();
  if (!present) return Outcome::kCommunicationError;
  if (*present) return Outcome::kCardPresent;
  // A card put in later may be another one: detect it afresh.
  forget_card();
  return Outcome::kCardAbsent;
}

Outcome ReaderSlot::reset_cpu_card(std::vector<uint8_t>& atr) {
  std::array<uint8_t, cards::cpu::kMaxAnswerToReset> answer{};
  uint16_t copied = 0;
  if (cards::cpu::reset(handle_, answer.data(), &copied) != status::kOk) return Outcome::kCommunicationError;
  const std::optional<size_t> length = answer_to_reset_length({answer.data(), copied});
  if (!length || *length > kLongestAtr) return Outcome::kCommunicationError;
  atr.assign(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(*length));
  t1_.start(cards::cpu::ifsc_from_atr(atr));
  if (!t1_.negotiate_ifsd(kWantedIfsd)) return Outcome::kCommunicationError;
  return Outcome::kSuccess;
}

Outcome ReaderSlot::power_up(std::vector<uint8_t>& atr) {
  std::lock_guard guard(lock_);
  return start_card(atr);
}

Outcome ReaderSlot::reset(std::vector<uint8_t>& atr) {
  std::lock_guard guard(lock_);
  // A memory card keeps a presented code while it stays powered; a CPU
  // card is reset by start_card itself.
  if (card_ == Card::kMemory && session::turn_off(handle_) != status::kOk) return Outcome::kCommunicationError;
  return start_card(atr);
}

Outcome ReaderSlot::start_card(std::vector<uint8_t>& atr) {
  if (!card_present().value_or(false)) {
    forget_card();
    return Outcome::kCommunicationError;
  }
  // pcscd powers the card down and up around every connection: a memory
  // card still in the reader is the one detected before, and its probes
  // need not run again.
  if (card_ == Card::kMemory) {
    atr = atr_;
    return Outcome::kSuccess;
  }
  if (reset_cpu_card(atr) == Outcome::kSuccess) {
    card_ = Card::kCpu;
    atr_ = atr;
    return Outcome::kSuccess;
  }
  forget_card();
  const int16_t family = detect::chk_card(handle_);
  if (family == detect::kNoCardRecognised) return Outcome::kCommunicationError;
  card_ = Card::kMemory;
  family_ = family;
  atr_ = storage_card_atr(family);
  atr = atr_;
  return Outcome::kSuccess;
}

Outcome ReaderSlot::power_down() {
  std::lock_guard guard(lock_);
  return session::turn_off(handle_) == status::kOk ? Outcome::kSuccess : Outcome::kCommunicationError;
}

Outcome ReaderSlot::set_protocol(const ProtocolRequest& request) {
  std::lock_guard guard(lock_);
  switch (card_) {
    case Card::kUnknown: return Outcome::kCommunicationError;
    // The reader speaks T=1 blocks only.
    case Card::kCpu:
      if (request.protocol != Protocol::kT1) return Outcome::kProtocolNotSupported;
      break;
    // The storage-card commands go the same way under either.
    case Card::kMemory:
      if (request.speed_given || request.more_parameters) return Outcome::kPtsFailure;
      return Outcome::kSuccess;
  }
  if (request.more_parameters) return Outcome::kPtsFailure;
  if (!request.speed_given) return Outcome::kSuccess;
  if (std::find(kCardSpeeds.begin(), kCardSpeeds.end(), request.speed) == kCardSpeeds.end()) {
    return Outcome::kPtsFailure;
  }
  const StatusCode result = cards::cpu::set_card_baud(handle_, cards::cpu::kMainContactSlot, request.speed);
  return result == status::kOk ? Outcome::kSuccess : Outcome::kPtsFailure;
}

bool ReaderSlot::exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
  return cards::cpu::exchange_through_reader(handle_, cards::cpu::kMainContact, block, answer);
}

Outcome ReaderSlot::transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) {
  std::lock_guard guard(lock_);
  std::vector<uint8_t> answer;
  switch (card_) {
    case Card::kUnknown: return Outcome::kCommunicationError;
    case Card::kCpu:
      if (!t1_.transmit(command, answer)) return Outcome::kCommunicationError;
      break;
    case Card::kMemory: {
      std::optional<std::vector<uint8_t>> reply = memory_card_command(handle_, family_, command);
      if (!reply) return Outcome::kCommunicationError;
      answer = std::move(*reply);
      break;
    }
  }
  if (answer.size() > room) return Outcome::kInsufficientBuffer;
  response = std::move(answer);
  return Outcome::kSuccess;
}

std::vector<uint8_t> ReaderSlot::atr() {
  std::lock_guard guard(lock_);
  return atr_;
}

}  // namespace yurn::pcsc
