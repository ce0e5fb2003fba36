// SPDX-License-Identifier: MIT
// The host's side of the T=1 block protocol over a link that carries one
// block to the card and brings its answer back: information blocks with
// alternating send-sequence numbers, chaining both ways, the card's
// S(IFS) and S(WTX) requests answered, and recovery from damaged, lost or
// out-of-sequence blocks by R-blocks, then by resynchronisation.
//
// Recovery, per step (one block out, waiting for the answer that lets the
// exchange go on): a damaged, missing or unexpected answer gets an R-block
// asking for the card's block (error code 1 for a bad EDC, 2 otherwise); a
// card's R-block asking for our information block gets that block again;
// an S-request is sent again. The third failure ends the step. A failed
// APDU is then followed by S(RESYNCH) (three attempts), which puts both
// N(S) back to 0 and the IFSC to its start value; the APDU is reported
// failed either way, since the card may have carried it out already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "util/types.h"

namespace yurn::cards::cpu {

// Sends one complete block (NAD PCB LEN INF EDC) to the card and puts the card's whole
// answer block in `answer`. Returns false when the link failed (no usable block came back).
using BlockLink = std::function<bool(std::span<const uint8_t> block, std::vector<uint8_t>& answer)>;

// One block through the reader's pass-through exchange to the card of
// `card_type` (the main contact, or a SAM slot): a BlockLink's work.
bool exchange_through_reader(DeviceHandle handle, uint8_t card_type, std::span<const uint8_t> block,
                             std::vector<uint8_t>& answer);

// A reply's data count is one byte, so the card's blocks must stay within
// 255 bytes: this is the largest IFSD announced.
inline constexpr uint8_t kLargestIfsd = 251;
// A request's length field holds block + 5 up to 255: the largest
// information field sent, whatever the card's IFSC.
inline constexpr uint8_t kLargestSentField = 246;
// The card's S(WTX) and S(IFS) requests one step answers. A card may ask
// for time again and again during a long command, but one that never stops
// asking would hold the reader (and a close waiting for it) for ever: a
// request past this many counts as a failed block.
inline constexpr int kMostCardRequestsPerStep = 1024;

// TA of the first TD announcing T=1 in the answer to reset (TA(i), i >= 3), else 32.
uint8_t ifsc_from_atr(std::span<const uint8_t> atr);

class T1Protocol {
 public:
  explicit T1Protocol(BlockLink link);

  // After every power-up or reset: both N(S) to 0, the card's IFSC, the IFSD we announce.
  void start(uint8_t ifsc);
  // S(IFS request) for `ifsd` (above kLargestIfsd: kLargestIfsd); false
  // when the card never answered it properly (3 attempts).
  bool negotiate_ifsd(uint8_t ifsd);
  // One APDU in, the whole response APDU (data + SW1 SW2) out, chaining both ways.
  // false after three failed attempts at one step; the protocol is then resynchronised for the
  // next APDU. `response` is written only on success.
  bool transmit(std::span<const uint8_t> apdu, std::vector<uint8_t>& response);
  // Called by the link while it carries a block: it sent our information
  // block once more, with the other N(S) (a slot's exchange does on a 6C
  // answer), and brings the card's answer to that one, so both sides
  // have counted one more information block.
  void count_resent_block();

 private:
  struct Block {
    uint8_t pcb = 0;
    std::vector<uint8_t> inf;
  };
  // What one step waits for: the answer that lets the exchange go on.
  enum class Awaiting { kChainAcknowledge, kInformation, kSupervisoryResponse };

  // The error an R-block reports for what came back (nothing, when the
  // link failed), or 0 with the block's PCB and INF in `block`.
  static uint8_t parse(bool linked, const std::vector<uint8_t>& raw, Block& block);
  std::vector<uint8_t> information_block(std::span<const uint8_t> chunk, bool more) const;
  std::vector<uint8_t> receive_ready(uint8_t error) const;
  bool accepted(const Block& answer, Awaiting awaiting, std::span<const uint8_t> sent) const;
  bool answer_card_request(const Block& answer, std::vector<uint8_t>& next);
  bool exchange(std::span<const uint8_t> block, Awaiting awaiting, Block& answer);
  bool resynchronise();
  size_t largest_sent_field() const;

  BlockLink link_;
  uint8_t initial_ifsc_ = 32;
  uint8_t ifsc_ = 32;
  // Our next N(S), and the N(S) we expect in the card's next I-block.
  uint8_t send_sequence_ = 0;
  uint8_t receive_sequence_ = 0;
};

}  // namespace yurn::cards::cpu
