// SPDX-License-Identifier: MIT
// One card slot of the reader as pcscd addresses it: the main contact or a
// SAM slot, each with its own power state, answer to reset and T=1 state.
// The reader calls a slot under its own lock with the link open; the
// reader's card power is one for every slot, so switching it off is the
// reader's decision, never a slot's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pcsc/outcome.h"
#include "pcsc/reader_link.h"

namespace yurn::pcsc {

class CardSlot {
 public:
  explicit CardSlot(const ReaderLink& link) : link_(link) {}
  virtual ~CardSlot() = default;
  CardSlot(const CardSlot&) = delete;
  CardSlot& operator=(const CardSlot&) = delete;

  // kCommunicationError only when the reader itself failed to answer.
  virtual Outcome presence() = 0;
  // The card's answer to reset (or the one the driver gives it).
  virtual Outcome power_up(std::vector<uint8_t>& atr) = 0;
  // Whether a reset must switch the reader's card power off first.
  virtual bool power_cycle_on_reset() const { return false; }
  // pcscd powered the slot down, or the reader's power went off under it.
  virtual void power_off() { powered_ = false; }
  // The card is gone or the link was lost: nothing about it holds.
  virtual void forget() {
    powered_ = false;
    atr_.clear();
  }
  virtual Outcome set_protocol(const ProtocolRequest& request) = 0;
  // The response APDU; kInsufficientBuffer, with nothing sent, when the
  // longest response the command may have cannot fit in `room`.
  virtual Outcome transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response) = 0;

  bool powered() const { return powered_; }
  const std::vector<uint8_t>& atr() const { return atr_; }

 protected:
  DeviceHandle handle() const { return link_.handle(); }

  bool powered_ = false;
  std::vector<uint8_t> atr_;

 private:
  const ReaderLink& link_;
};

}  // namespace yurn::pcsc
