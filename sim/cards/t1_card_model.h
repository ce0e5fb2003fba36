// SPDX-License-Identifier: MIT
// A microprocessor card speaking T=1 behind the reader, for the main
// contact or a SAM slot. A reset (0x20) returns its answer to reset and
// starts both send-sequence numbers, its IFSD (32) and any chain afresh.
// A block (0x21) is checked like a card would: a wrong EDC, a wrong LEN,
// an information field longer than the IFSC its answer to reset announces
// or an information block with the wrong N(S) gets an R-block asking for
// the block it expected. Information blocks with the M bit are gathered
// and acknowledged; the whole command goes to the card's application, and
// its answer comes back in information blocks of at most IFSD bytes,
// chained when longer, each next one on the host's R-block. Other R-blocks
// from the host repeat the card's last block, or, when the host waits for
// a block the card never owed it (the host's own block was lost), ask for
// the host's block again. S-blocks are answered with their response;
// S(IFS request) sets the IFSD, S(RESYNCH request) starts the card afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "sim/cards/apdu_handler.h"

namespace yurn::sim {

// The reader's status for a block request whose check byte is neither the
// header-only one nor the one over the whole frame.
inline constexpr uint8_t kStatusBadRequestCheck = 0x8A;

class T1CardModel : public CardModel {
 public:
  // A T=1 answer to reset with the historical bytes "YURNCPU1".
  static std::vector<uint8_t> default_answer_to_reset();

  explicit T1CardModel(std::vector<uint8_t> answer_to_reset = default_answer_to_reset());

  std::string name() const override { return "cpu"; }
  CardReply handle(const CardRequest& request) override;
  void power(bool on) override;
  // The image is the application's file, of any size from 1 to 65536
  // bytes: it gives the file that size.
  std::vector<uint8_t> save_image() const override { return application.file; }
  std::string load_image(std::span<const uint8_t> image) override;
  std::string image_layout() const override;

  std::vector<uint8_t> answer_to_reset;
  ApduHandler application;

  // The N(S) the card expects in the host's next information block, and
  // the one it puts in its own next one (0 or 1).
  uint8_t expected_host_sequence() const { return host_sequence_; }
  uint8_t card_sequence() const { return card_sequence_; }
  // The longest information field the card takes (from its answer to
  // reset) and the longest it sends (32 until an S(IFS request)).
  uint8_t ifsc() const;
  uint8_t ifsd() const { return ifsd_; }

  // ---- faults ----
  // The next `blocks` blocks (negative: every block) are answered with an
  // information block holding 6C sw2, whatever their N(S) or EDC.
  void answer_wrong_length(uint8_t sw2, int blocks = 1);
  // Every block reply carries exactly this many data bytes: the response
  // block cut short, or followed by 0x00 bytes.
  std::optional<size_t> block_reply_length;
  // Before every answer to a command, this many S(WTX request)s with this
  // multiplier, each waiting for the host's S(WTX response).
  void ask_for_more_time(int requests, uint8_t multiplier = 1);

 private:
  CardReply reset();
  void start_afresh();
  std::vector<uint8_t> respond(std::span<const uint8_t> block);
  std::vector<uint8_t> take_information(std::span<const uint8_t> block);
  std::vector<uint8_t> take_receive_ready(uint8_t nad, uint8_t pcb);
  std::vector<uint8_t> forced_wrong_length(std::span<const uint8_t> block);
  std::vector<uint8_t> next_answer_block(uint8_t nad);
  std::vector<uint8_t> information(uint8_t nad, std::span<const uint8_t> inf, bool more = false);
  std::vector<uint8_t> receive_ready(uint8_t nad, uint8_t error) const;
  std::vector<uint8_t> wait_request(uint8_t nad);
  std::vector<uint8_t> supervisory(std::span<const uint8_t> block);

  uint8_t host_sequence_ = 0;
  uint8_t card_sequence_ = 0;
  uint8_t ifsd_ = 0;
  std::vector<uint8_t> last_response_;
  // The host's chained command so far, and the part of the card's answer
  // not sent yet.
  std::vector<uint8_t> command_;
  std::vector<uint8_t> unsent_;
  int wrong_length_blocks_ = 0;
  uint8_t wrong_length_sw2_ = 0;
  int wait_requests_per_answer_ = 0;
  uint8_t wait_multiplier_ = 1;
  int wait_requests_left_ = 0;
  bool awaiting_wait_response_ = false;
};

}  // namespace yurn::sim
