// SPDX-License-Identifier: MIT
// The reader's side of the frame protocol, with its own memory map, a card
// slot, a record of every request and injectable faults.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "sim/cpu_slots.h"

namespace yurn::sim {

// Statuses the virtual reader answers with (the reader's own choice; the
// library passes them on as -status).
inline constexpr uint8_t kStatusNoCard = 0x86;
inline constexpr uint8_t kStatusUnknownCommand = 0x81;
inline constexpr uint8_t kStatusBadAddress = 0x82;
inline constexpr uint8_t kStatusCompareMismatch = 0x85;
inline constexpr uint8_t kStatusBusy = 0x94;

inline constexpr size_t kReaderMemorySize = 0x1A0;
inline constexpr uint16_t kConfigAddress = 0x0180;
inline constexpr uint16_t kModeAddress = 0x0181;
inline constexpr uint16_t kDeviceCodeAddress = 0x0182;
inline constexpr uint16_t kValueAddress = 0x0185;
inline constexpr uint16_t kSerialNumberAddress = 0x0190;

struct Fault {
  enum class Kind {
    kSilent,          // no reply at all
    kLateFirstByte,   // first reply byte after delay_ms
    kLateByte,        // reply byte `byte_index` after delay_ms more
    kWrongStart,      // first byte is not 0x55
    kBadCheck,        // check byte flipped
    kStatus,          // reply carries `status` and no data
    kTruncate,        // only the first `keep` bytes of the reply are sent
    kShortData,       // well-formed, with only `keep` data bytes
    kLengthTooLarge,  // length field says `extra` more bytes than are sent
    kOversizedLength, // length field announces `extra` data bytes, none sent
    kOtherData,       // well-formed, every data byte inverted (a good check byte)
  };
  Kind kind = Kind::kSilent;
  uint32_t delay_ms = 0;
  size_t byte_index = 0;
  uint8_t status = 0;
  size_t keep = 0;
  size_t extra = 0;
  // Applies to the request this many requests from now (0: the next).
  int after = 0;
  // How many requests in a row it applies to (negative: all of them).
  int times = 1;
};

// A reply byte and the moment (virtual or real ms) it reaches the host.
struct TimedByte {
  uint8_t value;
  uint32_t ready_at;
};

class VirtualReader {
 public:
  VirtualReader();

  // ---- host side ----
  // Bytes written by the host at time now_ms; each complete request frame is
  // answered (its reply bytes queued with their arrival times).
  void host_write(std::span<const uint8_t> bytes, uint32_t now_ms);
  std::deque<TimedByte>& outgoing() { return outgoing_; }
  // The whole size of the request that starts with these bytes (a data
  // frame when the card awaits one), once enough of it is there to tell.
  std::optional<size_t> request_size(std::span<const uint8_t> start) const;
  // Drops reply bytes that have arrived by now_ms (a host purge); bytes
  // still on their way arrive later all the same.
  void purge_arrived(uint32_t now_ms);
  // Answers one whole request frame at once (tests): the reply bytes,
  // empty when the reader stays silent. Timing faults do not apply here.
  std::vector<uint8_t> answer_frame(std::span<const uint8_t> request);
  // As answer_frame for a request complete at now_ms (frame transports),
  // with the moment each reply byte is ready: timing faults apply.
  std::vector<TimedByte> timed_answer(std::span<const uint8_t> request, uint32_t now_ms);

  // ---- state ----
  std::string version = "RDV-SIM 1.00 ";
  // Card state byte reported by 0xB9 while a card is in (no card: 0x86).
  uint8_t card_state = 0x01;
  std::array<uint8_t, kReaderMemorySize> memory{};
  bool card_powered = false;
  int auto_pulls = 0;
  uint32_t beeps_ms_total = 0;
  // Memory writes are answered with success but change nothing (a worn
  // memory), so that read-back verification has something to find.
  bool ignore_memory_writes = false;
  // With speed checking on, the reader answers only at the speed its
  // configuration byte names (low four bits), and the parallel-port reader
  // only in the variant the high four bits name (F: byte-wide, else nibble).
  // Off by default.
  bool check_speed = false;
  // A parallel-port reader without the byte-wide variant.
  bool nibble_only = false;
  bool hears_speed(uint32_t baud) const;
  // With this on, each request sent at a speed the reader does not run at
  // comes back as one garbled byte, as a real line shows it (the reader's
  // transmitter and the host's receiver disagree on every bit time). Off by
  // default: the request then meets silence.
  bool garbles_other_speeds = false;
  // The garbled byte a request at another speed brings, at now_ms.
  void garble(uint32_t now_ms);
  // Sets the configuration byte's speed code to baud's (the variant bits
  // kept) and turns speed checking on; false for a speed it has no code for.
  bool run_at(uint32_t baud);
  bool takes_variant(bool byte_wide) const;
  // Delay before a reply's first byte, in ms (0: at once).
  uint32_t reply_delay_ms = 0;

  void insert_card(std::unique_ptr<CardModel> card) { card_ = std::move(card); }
  std::unique_ptr<CardModel> remove_card() { return std::move(card_); }
  CardModel* card() { return card_.get(); }
  // SAMs, speed codes and the SAM selection.
  CpuSlots cpu_slots;

  // ---- record ----
  const std::vector<std::vector<uint8_t>>& requests() const { return requests_; }
  // The reply to each request, as sent (empty when the reader stayed silent).
  const std::vector<std::vector<uint8_t>>& replies() const { return replies_; }
  // When each request that came over a link (host_write, timed_answer) was
  // complete, in ms of the host's clock.
  const std::vector<uint32_t>& request_times() const { return request_times_; }
  void clear_requests() {
    requests_.clear();
    replies_.clear();
    request_times_.clear();
  }

  // ---- faults ----
  void inject(const Fault& fault) { faults_.push_back(fault); }
  void clear_faults() { faults_.clear(); }

 private:
  struct Answer {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> delays;  // extra delay before each byte
  };
  Answer respond(std::span<const uint8_t> request);
  Answer compose_answer(std::span<const uint8_t> request);
  CardReply reader_command(const CardRequest& request);
  CardReply card_command(const CardRequest& request);
  std::optional<size_t> awaited_data_bytes() const;
  uint8_t line_config() const;
  std::optional<Fault> take_fault();

  std::vector<uint8_t> incoming_;
  std::deque<TimedByte> outgoing_;
  std::vector<std::vector<uint8_t>> requests_;
  std::vector<std::vector<uint8_t>> replies_;
  std::vector<uint32_t> request_times_;
  std::vector<Fault> faults_;
  std::unique_ptr<CardModel> card_;
  uint8_t reply_config_ = 0;
};

// Builds a reply frame: 55, status, length, data, check byte.
std::vector<uint8_t> reply_frame(uint8_t status, std::span<const uint8_t> data);

}  // namespace yurn::sim
