// SPDX-License-Identifier: MIT
// The AT88SC security memory cards in the virtual reader: one model driven
// by a layout per card (memory size, identification bytes, codes and erase
// keys with their counters), as the cards differ in their maps only.
//
// Bits are erased to 1 and written to 0, so a write can only clear bits.
// Bytes 0 and 1 are the identification and never change. Until the card is
// personalised (0x73, for good) or while fuse emulation is on (0x80 with
// FF; 00 switches it off), the card is open: anything else may be written
// and erased. Otherwise writes need a secure code presented (0x64), erases
// of the code and key bytes the same, and every other erase an erase key
// (0x68) as well. A code or key is named by byte 6 of its presentation. A
// wrong code clears one counted bit of its attempt counter, a right one
// sets them again; every key presentation spends one bit of its erase
// counter; with no bit left no offer succeeds (a secret without a counter
// has no limit). The 0x66 write is taken only over the bytes that the
// request just before it erased, so a code written without its erase
// shows. Flag bytes (PR bit 7, RD bit 6) are kept as data. Slow cards
// answer their 0x60 and 0x76 late. Power-off forgets the presentations and
// the fuse emulation. Requests of other card-type bytes find nothing
// driving the line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"

namespace yurn::sim {

struct SecretLayout {
  uint16_t address = 0;  // absolute
  uint8_t length = 0;    // 0: the number names nothing
  uint16_t counter_address = 0;
  uint8_t counter_length = 0;  // 0: no counter
  uint8_t counter_mask = 0xFF;
};

struct SecurityLayout {
  std::string name;
  std::vector<uint8_t> card_types;  // the bytes the card answers under
  size_t memory_size = 0;
  std::array<uint8_t, 2> identification{};
  std::vector<SecretLayout> codes;  // by byte 6 of the presentation
  std::vector<SecretLayout> keys;   // by byte 6 of the presentation
  bool slow_writes = false;
};

// How late a slow card answers its writes and erases by default: past the
// ordinary 2000 ms wait, within the long 8000 ms one and the HID reply
// time-out.
inline constexpr uint32_t kDefaultSlowReplyMs = 3000;

enum class SecurityCard { k101, k102, k1604, k1604B, k1604C };

// The cards' layouts (at88sc_layouts.cpp).
SecurityLayout layout_of(SecurityCard card);

class SecurityCardModel : public CardModel {
 public:
  explicit SecurityCardModel(SecurityLayout layout);
  explicit SecurityCardModel(SecurityCard card) : SecurityCardModel(layout_of(card)) {}

  std::string name() const override { return layout_.name; }
  CardReply handle(const CardRequest& request) override;
  void power(bool on) override;
  // The memory, then 1 byte: 01 once personalised.
  std::vector<uint8_t> save_image() const override;
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

  // The card's contents, for tests to arrange and inspect.
  std::span<uint8_t> memory() { return memory_; }
  void set_identification(uint8_t first, uint8_t second);
  void set_slow_reply_ms(uint32_t ms) { slow_reply_ms_ = ms; }
  bool personalised() const { return personalised_; }
  bool fuse_emulation() const { return fuse_emulation_; }
  // The address field of the personalisation request.
  std::array<uint8_t, 4> personalised_with() const { return personalised_with_; }

 private:
  bool answers(uint8_t card_type) const;
  bool open() const { return !personalised_ && !fuse_emulation_; }
  bool in_secret(size_t address) const;
  bool may_write(size_t address) const;
  bool may_erase(size_t address) const;

  using Addresses = std::vector<size_t>;

  CardReply read(const CardRequest& request) const;
  // The 0x66 write takes only the bytes in erased_only; the ordinary write
  // (nullptr) all.
  CardReply write(const CardRequest& request, const Addresses* erased_only);
  CardReply erase(const CardRequest& request);
  CardReply present(const CardRequest& request, const std::vector<SecretLayout>& list, bool restore,
                    bool& presented);
  CardReply set_fuse_emulation(const CardRequest& request);

  SecurityLayout layout_;
  std::vector<uint8_t> memory_;
  uint32_t slow_reply_ms_ = kDefaultSlowReplyMs;
  bool personalised_ = false;
  bool fuse_emulation_ = false;
  std::array<uint8_t, 4> personalised_with_{};
  bool code_presented_ = false;
  bool key_presented_ = false;
  // The bytes the last request erased.
  Addresses just_erased_;
};

}  // namespace yurn::sim
