// SPDX-License-Identifier: MIT
#include "sim/cards/auth_card_model.h"

#include <algorithm>
#include <numeric>

namespace yurn::sim::auth {

namespace {

// Answers card requests in stages. handle() sorts them by card type and command, the derived
// class's locate() turns a read or write into a target, bytes_at() checks its range and
// may_access() checks its zone's register. present() and authenticate() set the flags that
// may_access() consults, and power() clears them. Counters, passwords, registers and the challenge
// all live in config_, so a request whose target is the configuration area works on the same bytes
// as these checks.
constexpr uint8_t kFirstCardType = 0x74;
constexpr uint8_t kLastCardType = 0x75;

constexpr uint8_t kRead = 0x61;
constexpr uint8_t kWrite = 0x60;
constexpr uint8_t kReset = 0x63;
constexpr uint8_t kPresent = 0x64;
constexpr uint8_t kAuthenticate = 0x6D;

constexpr size_t kSetStride = 8;
constexpr size_t kReadPasswordOffset = 4;
constexpr size_t kPasswordSize = 3;
// Counter address, mode byte, password.
constexpr size_t kPresentationSize = 2 + kPasswordSize;
constexpr size_t kAuthenticationSize = 2 * auth_cipher::kBlockSize;

constexpr uint8_t kFullCounter = 0xFF;
constexpr uint8_t kFreshPassword = 0xFF;

CardReply ok(std::vector<uint8_t> data = {}) { return CardReply{0, std::move(data)}; }
CardReply failed(uint8_t status) { return CardReply{status, {}}; }

// A wrong attempt spends one counter bit; a counter of 0 is locked.
void spend(uint8_t& counter) { counter = static_cast<uint8_t>(counter << 1); }

}  // namespace

// The initialisers read layout_, not the parameter, which has been moved from by then. This relies
// on layout_ being declared before user_, config_ and presented_.
AuthCardModel::AuthCardModel(Layout layout)
    : layout_(std::move(layout)),
      user_(std::accumulate(layout_.zone_sizes.begin(), layout_.zone_sizes.end(), size_t{0}), 0xFF),
      config_(layout_.config_size, 0x00),
      presented_(2 * layout_.password_sets, false) {
  size_t start = 0;
  for (const size_t size : layout_.zone_sizes) {
    zone_starts_.push_back(start);
    start += size;
  }
  // Even numbers are write passwords, odd ones read passwords. Number 3 is the read password of
  // set 1, so its counter sits at first_counter + 8 + 4, with its three password bytes right
  // behind it.
  for (size_t number = 0; number < presented_.size(); ++number) {
    const size_t counter = layout_.first_counter + kSetStride * (number / 2) + kReadPasswordOffset * (number % 2);
    config_[counter] = kFullCounter;
    std::fill_n(config_.begin() + static_cast<std::ptrdiff_t>(counter + 1), kPasswordSize, kFreshPassword);
  }
  config_[layout_.authentication_counter] = kFullCounter;
  draw_challenge();
}

void AuthCardModel::set_secrets(const Block& secret1, const Block& secret2) {
  secret1_ = secret1;
  secret2_ = secret2;
}

// Switching on and off both drop what was presented, and reset() relies on that. Memory and
// attempt counters stay, so a locked password is still locked afterwards.
void AuthCardModel::power(bool /*on*/) {
  std::fill(presented_.begin(), presented_.end(), false);
  authenticated_ = false;
}

CardReply AuthCardModel::handle(const CardRequest& request) {
  if (request.card_type < kFirstCardType || request.card_type > kLastCardType) return undriven_line(request);
  switch (request.command) {
    case kReset: return reset();
    case kRead: return read(request);
    case kWrite: return write(request);
    case kPresent: return present(request);
    case kAuthenticate: return authenticate(request);
    default: return extra_command(request);
  }
}

CardReply AuthCardModel::extra_command(const CardRequest& /*request*/) { return failed(kStatusUnknownCommand); }

CardReply AuthCardModel::reset() {
  // Access gained under the old challenge ends here, before the new one is drawn.
  power(true);
  draw_challenge();
  return ok(std::vector<uint8_t>(layout_.answer.begin(), layout_.answer.end()));
}

// A fresh challenge for every reset (xorshift32: only its variety matters).
void AuthCardModel::draw_challenge() {
  // One generator step per byte, of which the low 8 bits are kept. The seed must not be 0, since
  // xorshift would then yield 0 for good; from a nonzero seed it never gets there.
  for (size_t i = 0; i < auth_cipher::kBlockSize; ++i) {
    challenge_seed_ ^= challenge_seed_ << 13;
    challenge_seed_ ^= challenge_seed_ >> 17;
    challenge_seed_ ^= challenge_seed_ << 5;
    config_[layout_.challenge + i] = static_cast<uint8_t>(challenge_seed_);
  }
}

// Callers compare the returned size with the count they asked for instead of testing for an empty
// span, so a request for zero bytes is not taken for a bad address.
std::span<uint8_t> AuthCardModel::bytes_at(const Target& target, size_t count) {
  if (target.config) {
    if (target.address + count > config_.size()) return {};
    return std::span(config_).subspan(target.address, count);
  }
  if (target.zone >= layout_.zone_sizes.size() || target.address + count > layout_.zone_sizes[target.zone]) return {};
  // Zone addresses start at 0 in each zone. With zones of 32 and 64 bytes, address 5 of zone 1 is
  // byte 37 of user_.
  return std::span(user_).subspan(zone_starts_[target.zone] + target.address, count);
}

// With two or more sets, a register of 0x16 names set 1 and has bits 1 and 2 on: reading needs the
// authentication and presented_[2] or presented_[3], while writing needs the authentication alone.
bool AuthCardModel::may_access(const Target& target, bool writing) const {
  if (target.config || target.zone >= layout_.registered_zones) return true;
  const uint8_t access = config_[layout_.access_registers + target.zone];
  if ((access & kNeedsAuthentication) != 0 && !authenticated_) return false;
  const size_t set = ((access >> kSetShift) & kSetBits) % layout_.password_sets;
  const bool write_password = presented_[2 * set];
  const bool read_password = presented_[2 * set + 1];
  if (writing) return (access & kWriteNeedsPassword) == 0 || write_password;
  return (access & kReadNeedsPassword) == 0 || write_password || read_password;
}

CardReply AuthCardModel::read(const CardRequest& request) {
  const Target target = locate(request);
  const std::span<uint8_t> bytes = bytes_at(target, request.count16());
  if (bytes.size() != request.count16()) return failed(kStatusBadAddress);
  if (!may_access(target, false)) return failed(kStatusRefused);
  return ok(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

CardReply AuthCardModel::write(const CardRequest& request) {
  const Target target = locate(request);
  const std::span<uint8_t> bytes = bytes_at(target, request.payload.size());
  // Range and access are both settled before the first byte is copied, so a refused write changes
  // nothing.
  if (bytes.size() != request.payload.size()) return failed(kStatusBadAddress);
  if (!may_access(target, true)) return failed(kStatusRefused);
  std::copy(request.payload.begin(), request.payload.end(), bytes.begin());
  return ok();
}

CardReply AuthCardModel::present(const CardRequest& request) {
  if (request.payload.size() != kPresentationSize) return failed(kStatusUnknownCommand);
  const size_t counter = request.payload[0];
  // This subtraction wraps to a huge value when the counter lies below first_counter, so number
  // means something only once names_a_counter holds. An offset of 12 gives 2 * 1 + 4 / 4 = 3, and
  // an offset of 6 names no counter.
  const size_t offset = counter - layout_.first_counter;
  const size_t number = 2 * (offset / kSetStride) + (offset % kSetStride) / kReadPasswordOffset;
  const bool names_a_counter = counter >= layout_.first_counter && offset % kReadPasswordOffset == 0 &&
                               offset % kSetStride <= kReadPasswordOffset && number < presented_.size();
  if (!names_a_counter) return failed(kStatusBadAddress);
  uint8_t& attempts = config_[counter];
  const auto stored = std::span(config_).subspan(counter + 1, kPasswordSize);
  // The lock is tested before the comparison, so even the right password cannot revive a spent
  // counter. From FF, eight wrong attempts in a row lead to 0.
  if (attempts == 0) return failed(kStatusRefused);
  if (!std::equal(stored.begin(), stored.end(), request.payload.begin() + 2)) {
    spend(attempts);
    // A wrong attempt also withdraws an earlier successful presentation of the same password.
    presented_[number] = false;
    return failed(kStatusRefused);
  }
  attempts = kFullCounter;
  presented_[number] = true;
  return ok();
}

CardReply AuthCardModel::authenticate(const CardRequest& request) {
  if (request.payload.size() != kAuthenticationSize) return failed(kStatusUnknownCommand);
  uint8_t& attempts = config_[layout_.authentication_counter];
  if (attempts == 0) return failed(kStatusRefused);
  Block challenge{};
  // The challenge is taken from config_, where the host read it, so both sides work on the same
  // bytes.
  std::copy_n(config_.begin() + static_cast<std::ptrdiff_t>(layout_.challenge), challenge.size(), challenge.begin());
  auth_cipher::CipherState cipher;
  cipher.set_init(secret1_.data(), secret2_.data(), challenge.data());
  std::array<uint8_t, kAuthenticationSize> expected{};
  cipher.authenticate(expected.data(), expected.data() + auth_cipher::kBlockSize);
  // The result is assigned either way, so a failed attempt ends an authentication that held
  // before.
  authenticated_ = std::equal(expected.begin(), expected.end(), request.payload.begin());
  if (!authenticated_) {
    spend(attempts);
    return failed(kStatusRefused);
  }
  attempts = kFullCounter;
  return ok();
}

}  // namespace yurn::sim::auth
