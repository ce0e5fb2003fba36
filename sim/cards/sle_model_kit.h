// SPDX-License-Identifier: MIT
// What the SLE card models share: the protocol check, a chip memory whose
// address counter wraps at its end, attempt counters kept as 1 bits, and
// the replies.
//
// The SLE chips are driven alike enough (synchronous reads and writes from
// an address) that a chip answers a request of any SLE card-type byte
// (0x76, 0x77, 0x79, 0x7A, 0x7B) with its own command set: an SLE4428 sent
// an SLE4442 read returns its own bytes at that address. A command that the
// chip does not have is answered with "unknown command"; addresses are
// taken modulo the chip's size, as its address counter holds only that many
// bits. A request of any other family (two-wire or three-wire EEPROM,
// security cards) finds no chip answering it: nothing drives the data line,
// so a read gets its count of 0xFF bytes and anything else an empty success.
// Writes that the chip refuses (protected bytes, no code presented) change
// nothing and are answered with success, as the chip itself gives no
// answer; a wrong or locked code is reported with kStatusRefused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/card_model.h"
#include "sim/virtual_reader.h"

namespace yurn::sim::sle {

inline constexpr uint8_t kStatusRefused = kStatusCompareMismatch;

inline CardReply ok(std::vector<uint8_t> data = {}) { return CardReply{0, std::move(data)}; }
inline CardReply failed(uint8_t status) { return CardReply{status, {}}; }

bool is_sle_card_type(uint8_t card_type);


// The protocol check that every SLE model makes before its own commands.
class SleChipModel : public CardModel {
 public:
  CardReply handle(const CardRequest& request) final {
    return is_sle_card_type(request.card_type) ? answer(request) : undriven_line(request);
  }

 protected:
  virtual CardReply answer(const CardRequest& request) = 0;
};

class ChipMemory {
 public:
  explicit ChipMemory(size_t size, uint8_t fill = 0xFF) : bytes_(size, fill) {}

  size_t size() const { return bytes_.size(); }
  size_t wrap(size_t address) const { return address % bytes_.size(); }
  uint8_t& at(size_t address) { return bytes_[wrap(address)]; }
  uint8_t at(size_t address) const { return bytes_[wrap(address)]; }
  std::vector<uint8_t> read(size_t address, size_t count) const;
  void load(size_t address, std::span<const uint8_t> bytes);
  std::span<uint8_t> bytes() { return bytes_; }
  std::span<const uint8_t> view() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

enum class Presentation { kAccepted, kWrong, kLocked };

// Compares an offered code or key with the stored one. Each wrong offer
// clears one 1 bit of the counter (under `mask`); with none left the secret
// is locked and no offer succeeds. `restore` sets the counter's bits again
// after a right offer.
Presentation present(std::span<const uint8_t> stored, std::span<const uint8_t> offered,
                     std::span<uint8_t> counter, uint8_t mask, bool restore);

inline CardReply presentation_reply(Presentation result) {
  return result == Presentation::kAccepted ? ok() : failed(kStatusRefused);
}

}  // namespace yurn::sim::sle
