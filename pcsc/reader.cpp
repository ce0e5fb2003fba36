// SPDX-License-Identifier: MIT
#include "pcsc/reader.h"

#include "cards/cpu/slots.h"
#include "pcsc/contact_slot.h"
#include "pcsc/sam_slot.h"
#include "session/reader_commands.h"
#include "util/status.h"

namespace yurn::pcsc {

// Every entry of slots_ has to be filled here, because forget_cards, power_lost_except and
// any_slot_powered dereference all of them without a null check.
Reader::Reader() {
  slots_[cards::cpu::kMainContactSlot] = std::make_unique<ContactSlot>(link_);
  for (size_t number = cards::cpu::kFirstSamSlot; number < kSlots; ++number) {
    slots_[number] = std::make_unique<SamSlot>(link_, static_cast<uint8_t>(number));
  }
}

Reader::~Reader() { close(); }

bool Reader::open_device(std::string_view name) {
  std::lock_guard guard(lock_);
  // The cards are forgotten before the open, so a failed open leaves none remembered either.
  forget_cards();
  return link_.open_device(name);
}

bool Reader::open_port(int16_t port) {
  std::lock_guard guard(lock_);
  forget_cards();
  return link_.open_port(port);
}

void Reader::close() {
  std::lock_guard guard(lock_);
  // Unlike drop(), this also discards the way to open the link, so a later presence poll cannot
  // bring it back.
  link_.close();
  forget_cards();
}

// The number is not checked here: an out-of-range slot answers kCommunicationError on its calls.
// The ReaderSlot keeps a reference, so the Reader must outlive it.
ReaderSlot Reader::slot(size_t number) { return ReaderSlot(*this, number); }

std::optional<LinkKind> Reader::link_kind() {
  std::lock_guard guard(lock_);
  if (!link_.is_open()) return std::nullopt;
  return link_.kind();
}

// The caller holds lock_, as for the two helpers below.
void Reader::forget_cards() {
  for (auto& slot : slots_) slot->forget();
}

void Reader::power_lost_except(size_t number) {
  for (size_t other = 0; other < kSlots; ++other) {
    if (other != number) slots_[other]->power_off();
  }
}

bool Reader::any_slot_powered() const {
  for (const auto& slot : slots_) {
    if (slot->powered()) return true;
  }
  return false;
}

// `call` runs with lock_ held, and std::mutex is not recursive, so it may use the private helpers
// but none of the methods that lock.
template <class Call>
Outcome Reader::on_slot(size_t number, Call call) {
  if (number >= kSlots) return Outcome::kCommunicationError;
  std::lock_guard guard(lock_);
  if (!link_.is_open()) return Outcome::kCommunicationError;
  const link::ThreadLinkKind own_link(link_.kind());
  return call(*slots_[number]);
}

Outcome Reader::presence(size_t number) {
  if (number >= kSlots) return Outcome::kCommunicationError;
  {
    // This guard ends with its block, since on_slot takes the same lock again.
    std::lock_guard guard(lock_);
    // A line that went away (a USB-serial adapter pulled) may be back
    // under the same name: every slot starts afresh on it.
    if (!link_.is_open()) {
      if (!link_.reopen()) return Outcome::kCommunicationError;
      forget_cards();
    }
  }
  const Outcome outcome = on_slot(number, [](CardSlot& slot) { return slot.presence(); });
  if (outcome == Outcome::kCommunicationError) {
    std::lock_guard guard(lock_);
    // drop() keeps the way the link was opened, so the next poll finds it closed and tries
    // reopen().
    link_.drop();
    forget_cards();
  }
  return outcome;
}

Outcome Reader::power_up(size_t number, std::vector<uint8_t>& atr) {
  return on_slot(number, [&](CardSlot& slot) { return slot.power_up(atr); });
}

Outcome Reader::reset(size_t number, std::vector<uint8_t>& atr) {
  return on_slot(number, [&](CardSlot& slot) {
    if (slot.power_cycle_on_reset()) {
      // The reader's card power is every slot's: the SAMs are off too.
      if (session::turn_off(link_.handle()) != status::kOk) return Outcome::kCommunicationError;
      // Only after the switch-off succeeded; on a failure the other slots keep their state.
      power_lost_except(number);
    }
    return slot.power_up(atr);
  });
}

Outcome Reader::power_down(size_t number) {
  return on_slot(number, [&](CardSlot& slot) {
    // This slot goes off first so that the check below sees only the others. With slots 0 and 2
    // powered, powering down 0 leaves the reader's power on, and powering down 2 then turns it
    // off.
    slot.power_off();
    // The reader's card power stays on while another slot uses it.
    if (any_slot_powered()) return Outcome::kSuccess;
    return session::turn_off(link_.handle()) == status::kOk ? Outcome::kSuccess : Outcome::kCommunicationError;
  });
}

Outcome ReaderSlot::set_protocol(const ProtocolRequest& request) {
  return reader_.on_slot(number_, [&](CardSlot& slot) { return slot.set_protocol(request); });
}

Outcome ReaderSlot::transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) {
  return reader_.on_slot(number_, [&](CardSlot& slot) { return slot.transmit(command, room, response); });
}

std::vector<uint8_t> ReaderSlot::atr() {
  std::vector<uint8_t> atr;
  // The outcome is dropped: with the link closed the lambda never runs and the result stays empty.
  reader_.on_slot(number_, [&](CardSlot& slot) {
    atr = slot.atr();
    return Outcome::kSuccess;
  });
  return atr;
}

}  // namespace yurn::pcsc
