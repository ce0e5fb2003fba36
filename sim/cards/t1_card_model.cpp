// SPDX-License-Identifier: MIT
#include "sim/cards/t1_card_model.h"

namespace yurn::sim {

namespace {

constexpr uint8_t kReset = 0x20;
constexpr uint8_t kBlock = 0x21;
constexpr size_t kRequestHeader = 9;

// NAD, PCB, LEN, then INF and the EDC.
constexpr size_t kPrologue = 3;
constexpr size_t kEpilogue = 1;

constexpr uint8_t kBlockKindMask = 0xC0;
constexpr uint8_t kReceiveReadyKind = 0x80;
constexpr uint8_t kSupervisoryKind = 0xC0;
constexpr uint8_t kInformationKindBit = 0x80;
constexpr uint8_t kSequenceBit = 0x40;
constexpr uint8_t kMoreDataBit = 0x20;
constexpr uint8_t kReceiveSequenceBit = 0x10;
constexpr uint8_t kSupervisoryResponseBit = 0x20;
constexpr uint8_t kResynchRequest = 0xC0;
constexpr uint8_t kEdcError = 0x01;
constexpr uint8_t kOtherError = 0x02;
constexpr uint8_t kWrongLength = 0x6C;

uint8_t lrc(std::span<const uint8_t> bytes) {
  uint8_t sum = 0;
  for (const uint8_t b : bytes) sum ^= b;
  return sum;
}

// The reader checks a block request against both check bytes the library sends.
bool check_byte_accepted(std::span<const uint8_t> frame) {
  if (frame.size() < kRequestHeader + 1) return false;
  const uint8_t check = frame.back();
  return check == lrc(frame.first(kRequestHeader)) || check == lrc(frame.first(frame.size() - 1));
}

bool well_formed(std::span<const uint8_t> block) {
  return block.size() >= kPrologue + kEpilogue && block[2] == block.size() - kPrologue - kEpilogue && lrc(block) == 0;
}

// The card answers from the address it was sent to, to the one that sent.
uint8_t reply_nad(uint8_t nad) { return static_cast<uint8_t>((nad << 4 | nad >> 4) & 0x77); }

std::vector<uint8_t> with_edc(std::vector<uint8_t> block) {
  block.push_back(lrc(block));
  return block;
}

}  // namespace

std::vector<uint8_t> T1CardModel::default_answer_to_reset() {
  // TS, T0 (TD1 follows, 8 historical bytes), TD1 (T=1), the historical bytes, TCK.
  std::vector<uint8_t> atr{0x3B, 0x88, 0x01, 'Y', 'U', 'R', 'N', 'C', 'P', 'U', '1'};
  atr.push_back(lrc(std::span<const uint8_t>(atr).subspan(1)));
  return atr;
}

T1CardModel::T1CardModel(std::vector<uint8_t> answer) : answer_to_reset(std::move(answer)) {}

void T1CardModel::answer_wrong_length(uint8_t sw2, int blocks) {
  wrong_length_sw2_ = sw2;
  wrong_length_blocks_ = blocks;
}

CardReply T1CardModel::handle(const CardRequest& request) {
  if (request.command == kReset) return reset();
  if (request.command != kBlock) return undriven_line(request);
  if (!check_byte_accepted(request.frame)) return {kStatusBadRequestCheck, {}};
  std::vector<uint8_t> data = respond(request.payload);
  if (block_reply_length) data.resize(*block_reply_length, 0x00);
  return {0, data};
}

void T1CardModel::power(bool on) {
  if (!on) reset();
}

CardReply T1CardModel::reset() {
  host_sequence_ = 0;
  card_sequence_ = 0;
  last_response_.clear();
  application.reset();
  return {0, answer_to_reset};
}

std::vector<uint8_t> T1CardModel::respond(std::span<const uint8_t> block) {
  if (wrong_length_blocks_ != 0) return forced_wrong_length(block);
  const uint8_t nad = block.empty() ? uint8_t{0} : block[0];
  if (!well_formed(block)) return receive_ready(nad, kEdcError);
  const uint8_t pcb = block[1];
  if ((pcb & kBlockKindMask) == kSupervisoryKind) return supervisory(block);
  if ((pcb & kBlockKindMask) == kReceiveReadyKind) {
    return last_response_.empty() ? receive_ready(nad, kOtherError) : last_response_;
  }
  // Chained information blocks are more than this card takes.
  const uint8_t sequence = (pcb & kSequenceBit) != 0 ? 1 : 0;
  if (sequence != host_sequence_ || (pcb & kMoreDataBit) != 0) return receive_ready(nad, kOtherError);
  host_sequence_ ^= 1;
  const auto inf = block.subspan(kPrologue, block.size() - kPrologue - kEpilogue);
  return information(nad, application.answer(inf));
}

std::vector<uint8_t> T1CardModel::forced_wrong_length(std::span<const uint8_t> block) {
  if (wrong_length_blocks_ > 0) --wrong_length_blocks_;
  const bool in_sequence = well_formed(block) && (block[1] & kInformationKindBit) == 0 &&
                           ((block[1] & kSequenceBit) != 0 ? 1 : 0) == host_sequence_;
  if (in_sequence) host_sequence_ ^= 1;
  const uint8_t status[2] = {kWrongLength, wrong_length_sw2_};
  return information(block.empty() ? uint8_t{0} : block[0], status);
}

std::vector<uint8_t> T1CardModel::information(uint8_t nad, std::span<const uint8_t> inf) {
  std::vector<uint8_t> block{reply_nad(nad), card_sequence_ != 0 ? kSequenceBit : uint8_t{0},
                             static_cast<uint8_t>(inf.size())};
  block.insert(block.end(), inf.begin(), inf.end());
  card_sequence_ ^= 1;
  last_response_ = with_edc(std::move(block));
  return last_response_;
}

std::vector<uint8_t> T1CardModel::receive_ready(uint8_t nad, uint8_t error) const {
  const auto pcb = static_cast<uint8_t>(kReceiveReadyKind | (host_sequence_ != 0 ? kReceiveSequenceBit : 0) | error);
  return with_edc({reply_nad(nad), pcb, 0});
}

std::vector<uint8_t> T1CardModel::supervisory(std::span<const uint8_t> block) {
  if (block[1] == kResynchRequest) {
    host_sequence_ = 0;
    card_sequence_ = 0;
  }
  std::vector<uint8_t> reply(block.begin(), block.end() - kEpilogue);
  reply[0] = reply_nad(block[0]);
  reply[1] = static_cast<uint8_t>(block[1] | kSupervisoryResponseBit);
  return with_edc(std::move(reply));
}

}  // namespace yurn::sim
