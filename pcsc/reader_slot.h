// SPDX-License-Identifier: MIT
// One reader as pcscd sees it: the session on its port, the card in it
// (a CPU card spoken to in T=1 blocks, or a memory card of a detected
// family), its answer to reset. Every call takes the reader's own lock, so
// a close waits for a transfer in progress.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cards/cpu/t1_protocol.h"
#include "util/types.h"

namespace yurn::pcsc {

// What a call of the driver comes to; the handler turns it into pcsc-lite's code.
enum class Outcome {
  kSuccess,
  kCommunicationError,
  kCardPresent,
  kCardAbsent,
  kProtocolNotSupported,
  kPtsFailure,
  kInsufficientBuffer,
};

enum class Protocol { kT0, kT1 };

// The transmission speed an application asks for (a PTS1 byte), if any.
struct ProtocolRequest {
  Protocol protocol = Protocol::kT1;
  bool speed_given = false;
  uint8_t speed = 0;             // PTS1, when given
  bool more_parameters = false;  // PTS2 or PTS3 asked for
};

class ReaderSlot {
 public:
  ReaderSlot() = default;
  ~ReaderSlot();
  ReaderSlot(const ReaderSlot&) = delete;
  ReaderSlot& operator=(const ReaderSlot&) = delete;

  // "DEVICE[:SPEED]"; false when the name is malformed or the open failed.
  bool open_device(std::string_view name);
  // A port of the library's numbering.
  bool open_port(int16_t port);
  void close();

  Outcome presence();
  // Power up: the card's answer to reset, or the storage-card answer for a
  // memory card.
  Outcome power_up(std::vector<uint8_t>& atr);
  // The same for a card that may still be powered: a remembered memory card
  // is switched off first, so nothing its last session unlocked outlives it.
  Outcome reset(std::vector<uint8_t>& atr);
  Outcome power_down();
  Outcome set_protocol(const ProtocolRequest& request);
  // The response APDU; kInsufficientBuffer when it is longer than `room`.
  Outcome transmit(std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response);

  std::vector<uint8_t> atr();

 private:
  enum class Card { kUnknown, kCpu, kMemory };

  // nullopt when the reader does not answer.
  std::optional<bool> card_present();
  void forget_card();
  Outcome start_card(std::vector<uint8_t>& atr);
  Outcome reset_cpu_card(std::vector<uint8_t>& atr);
  bool exchange_block(std::span<const uint8_t> block, std::vector<uint8_t>& answer);

  std::mutex lock_;
  DeviceHandle handle_ = 0;
  Card card_ = Card::kUnknown;
  int16_t family_ = 0;  // chk_card's number for a memory card
  std::vector<uint8_t> atr_;
  cards::cpu::T1Protocol t1_{[this](std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
    return exchange_block(block, answer);
  }};
};

}  // namespace yurn::pcsc
