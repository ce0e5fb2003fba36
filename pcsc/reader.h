// SPDX-License-Identifier: MIT
// One reader as pcscd sees it: its link, and its slots (the main contact
// as slot 0, the SAM slots as 1 to 5). Every call takes the reader's one
// lock, so slots never exchange at once over the shared link and a close
// waits for a transfer in progress; every exchange runs on the reader's
// own link kind. A reader whose line went away is opened again on the
// next presence poll.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pcsc/card_slot.h"
#include "pcsc/outcome.h"
#include "pcsc/reader_link.h"

namespace yurn::pcsc {

class ReaderSlot;

class Reader {
 public:
  static constexpr size_t kSlots = 6;

  Reader();
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // See ReaderLink.
  bool open_device(std::string_view name);
  bool open_port(int16_t port);
  void close();

  // Slot 0 to kSlots - 1.
  ReaderSlot slot(size_t number);
  // The link kind the reader's exchanges use; nullopt while it is not open.
  std::optional<LinkKind> link_kind();

 private:
  friend class ReaderSlot;

  // `call` on the slot under the lock and the reader's link kind; a
  // communication error while the link is closed.
  template <class Call>
  Outcome on_slot(size_t number, Call call);
  Outcome presence(size_t number);
  Outcome power_up(size_t number, std::vector<uint8_t>& atr);
  Outcome reset(size_t number, std::vector<uint8_t>& atr);
  Outcome power_down(size_t number);
  void forget_cards();
  void power_lost_except(size_t number);
  bool any_slot_powered() const;

  std::mutex lock_;
  ReaderLink link_;
  std::array<std::unique_ptr<CardSlot>, kSlots> slots_;
};

// A slot of a reader; every call goes through the reader's lock.
class ReaderSlot {
 public:
  ReaderSlot(Reader& reader, size_t number) : reader_(reader), number_(number) {}

  Outcome presence() { return reader_.presence(number_); }
  // Power up: the card's answer to reset, or the storage-card answer for a
  // memory card.
  Outcome power_up(std::vector<uint8_t>& atr) { return reader_.power_up(number_, atr); }
  // The same for a card that may still be powered: a remembered memory card
  // is switched off first, so nothing its last session unlocked outlives it.
  Outcome reset(std::vector<uint8_t>& atr) { return reader_.reset(number_, atr); }
  Outcome power_down() { return reader_.power_down(number_); }
  Outcome set_protocol(const ProtocolRequest& request);
  // The response APDU; kInsufficientBuffer when it cannot fit in `room`.
  Outcome transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response);
  std::vector<uint8_t> atr();

 private:
  Reader& reader_;
  size_t number_;
};

}  // namespace yurn::pcsc
