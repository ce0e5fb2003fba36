// SPDX-License-Identifier: MIT
#include "sim/cards/t1_card_model.h"

#include <algorithm>

#include "util/check_byte.h"
#include "util/t1_block.h"

namespace yurn::sim {

namespace {

// Simulates a processor card that speaks the T=1 block protocol. handle() checks the reader's
// frame, and respond() sorts the block inside by kind. Information blocks gather in command_ until
// the chain ends; the application's answer then waits in unsent_ and leaves in pieces no larger
// than ifsd_. Each side has its own sequence bit, and last_response_ keeps the block to repeat
// when the host asks for it again.
constexpr uint8_t kReset = 0x20;
constexpr uint8_t kBlock = 0x21;
constexpr size_t kRequestHeader = 9;
constexpr uint8_t kWrongLength = 0x6C;
constexpr uint8_t kWtxResponse = t1::kWtxRequest | t1::kResponseBit;

uint8_t lrc(std::span<const uint8_t> bytes) { return xor_bytes(bytes.data(), bytes.size()); }

// The reader checks a block request against both check bytes the library sends.
bool check_byte_accepted(std::span<const uint8_t> frame) {
  // The smallest frame is the header plus one check byte, and there both accepted sums cover the
  // same bytes.
  if (frame.size() < kRequestHeader + 1) return false;
  const uint8_t check = frame.back();
  return check == lrc(frame.first(kRequestHeader)) || check == lrc(frame.first(frame.size() - 1));
}

bool well_formed(std::span<const uint8_t> block) {
  // The size test must come first: it makes the length byte readable and keeps the subtraction
  // from going below zero. The XOR over the whole block, check byte included, is 0 when intact.
  return block.size() >= t1::kOverhead && block[t1::kLenOffset] == block.size() - t1::kOverhead && lrc(block) == 0;
}

std::span<const uint8_t> information_field(std::span<const uint8_t> block) {
  return block.subspan(t1::kPrologue, block.size() - t1::kOverhead);
}

uint8_t sequence_of(uint8_t pcb, uint8_t bit) { return (pcb & bit) != 0 ? 1 : 0; }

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
  // The check byte leaves out the first byte, TS, and covers everything from T0 on.
  atr.push_back(lrc(std::span<const uint8_t>(atr).subspan(1)));
  return atr;
}

namespace {

// READ BINARY and UPDATE BINARY reach offsets up to 0x7FFF and read up to 256 bytes there.
constexpr size_t kLargestFile = 65536;

}  // namespace

std::string T1CardModel::load_image(std::span<const uint8_t> image) {
  if (image.empty() || image.size() > kLargestFile) {
    return "an image of " + std::to_string(image.size()) + " bytes; the cpu card's file takes 1 to " +
           std::to_string(kLargestFile);
  }
  application.file.assign(image.begin(), image.end());
  return {};
}

std::string T1CardModel::image_layout() const {
  return "the application's file (16 bytes as made; an image of 1 to 65536 bytes gives it that size)";
}

T1CardModel::T1CardModel(std::vector<uint8_t> answer) : answer_to_reset(std::move(answer)) { start_afresh(); }

// Worked out on each call, so a changed answer_to_reset takes effect at once.
uint8_t T1CardModel::ifsc() const { return t1::ifsc_from_answer_to_reset(answer_to_reset); }

// A positive count is used up block by block, 0 turns the forced answer off, and a negative one
// keeps it on until changed.
void T1CardModel::answer_wrong_length(uint8_t sw2, int blocks) {
  wrong_length_sw2_ = sw2;
  wrong_length_blocks_ = blocks;
}

// Takes effect with the next complete command, when take_information() loads the count.
void T1CardModel::ask_for_more_time(int requests, uint8_t multiplier) {
  wait_requests_per_answer_ = requests;
  wait_multiplier_ = multiplier;
}

CardReply T1CardModel::handle(const CardRequest& request) {
  if (request.command == kReset) return reset();
  if (request.command != kBlock) return undriven_line(request);
  if (!check_byte_accepted(request.frame)) return {kStatusBadRequestCheck, {}};
  std::vector<uint8_t> data = respond(request.payload);
  // Cuts or zero-pads the finished block, after its check byte was added and the protocol state
  // has moved on.
  if (block_reply_length) data.resize(*block_reply_length, 0x00);
  return {0, data};
}

void T1CardModel::power(bool on) {
  // Only switching off resets the card; switching on changes nothing here.
  if (!on) reset();
}

CardReply T1CardModel::reset() {
  start_afresh();
  // start_afresh() leaves the stored response and the application alone, as a resynchronisation
  // needs; a full reset clears them as well.
  last_response_.clear();
  application.reset();
  return {0, answer_to_reset};
}

void T1CardModel::start_afresh() {
  host_sequence_ = 0;
  card_sequence_ = 0;
  ifsd_ = t1::kDefaultFieldSize;
  command_.clear();
  unsent_.clear();
  wait_requests_left_ = 0;
  awaiting_wait_response_ = false;
}

std::vector<uint8_t> T1CardModel::respond(std::span<const uint8_t> block) {
  // Comes before the format check, so a forced answer is given even to a malformed block.
  if (wrong_length_blocks_ != 0) return forced_wrong_length(block);
  const uint8_t nad = block.empty() ? uint8_t{0} : block[t1::kNadOffset];
  if (!well_formed(block)) return receive_ready(nad, t1::kEdcError);
  const uint8_t pcb = block[t1::kPcbOffset];
  if ((pcb & t1::kKindMask) == t1::kSupervisoryKind) return supervisory(block);
  if ((pcb & t1::kKindMask) == t1::kReceiveReadyKind) return take_receive_ready(nad, pcb);
  return take_information(block);
}

std::vector<uint8_t> T1CardModel::take_information(std::span<const uint8_t> block) {
  const uint8_t nad = block[t1::kNadOffset];
  const uint8_t pcb = block[t1::kPcbOffset];
  const auto inf = information_field(block);
  // A block out of turn or too long changes no state; the reply names the sequence still expected.
  if (sequence_of(pcb, t1::kSequenceBit) != host_sequence_ || inf.size() > ifsc()) {
    return receive_ready(nad, t1::kOtherError);
  }
  // Flipped before any receive-ready is built: after accepting block 0, the acknowledgement
  // carries 1.
  host_sequence_ ^= 1;
  command_.insert(command_.end(), inf.begin(), inf.end());
  if ((pcb & t1::kMoreDataBit) != 0) {
    // Stored, unlike the error replies, so a lost acknowledgement can be repeated.
    last_response_ = receive_ready(nad, t1::kNoError);  // asks for the next part
    return last_response_;
  }
  unsent_ = application.answer(command_);
  command_.clear();
  wait_requests_left_ = wait_requests_per_answer_;
  // With waits configured, the answer stays in unsent_ until the host has granted each of them.
  return wait_requests_left_ > 0 ? wait_request(nad) : next_answer_block(nad);
}

std::vector<uint8_t> T1CardModel::take_receive_ready(uint8_t nad, uint8_t pcb) {
  // The answer must not start while a wait request is open, so the stored response is repeated.
  if (awaiting_wait_response_) return last_response_;
  // card_sequence_ was already flipped when the last block went out. After sending block 0 it is
  // 1, so a request for 1 means "go on" and one for 0 means "repeat".
  const bool asks_for_next = sequence_of(pcb, t1::kReceiveSequenceBit) == card_sequence_;
  if (asks_for_next && !unsent_.empty()) return next_answer_block(nad);
  // The host reports an error and waits for a block the card never owed
  // it: the host's own block went missing, and the card asks for it.
  if (asks_for_next && (pcb & t1::kErrorMask) != t1::kNoError) return receive_ready(nad, t1::kOtherError);
  return last_response_.empty() ? receive_ready(nad, t1::kOtherError) : last_response_;
}

std::vector<uint8_t> T1CardModel::forced_wrong_length(std::span<const uint8_t> block) {
  if (wrong_length_blocks_ > 0) --wrong_length_blocks_;
  // well_formed() comes first, so block[1] is read only when it exists.
  const bool in_sequence = well_formed(block) && (block[1] & t1::kInformationKindBit) == 0 &&
                           sequence_of(block[1], t1::kSequenceBit) == host_sequence_;
  // Keeps the sequence in step with the host although the block's data is dropped and the
  // application is not called.
  if (in_sequence) host_sequence_ ^= 1;
  const uint8_t status[2] = {kWrongLength, wrong_length_sw2_};
  return information(block.empty() ? uint8_t{0} : block[0], status);
}

std::vector<uint8_t> T1CardModel::next_answer_block(uint8_t nad) {
  // With 300 bytes left and an ifsd_ of 254, the pieces are 254 and 46. An empty answer gives a
  // block without data.
  const auto size = static_cast<std::ptrdiff_t>(std::min<size_t>(unsent_.size(), ifsd_));
  const std::vector<uint8_t> part(unsent_.begin(), unsent_.begin() + size);
  unsent_.erase(unsent_.begin(), unsent_.begin() + size);
  // Asked after the erase, so the more-data bit is set only if something is really left.
  return information(nad, part, !unsent_.empty());
}

std::vector<uint8_t> T1CardModel::information(uint8_t nad, std::span<const uint8_t> inf, bool more) {
  const auto pcb = static_cast<uint8_t>(t1::sequence_bit(card_sequence_) | (more ? t1::kMoreDataBit : 0));
  std::vector<uint8_t> block{reply_nad(nad), pcb, static_cast<uint8_t>(inf.size())};
  block.insert(block.end(), inf.begin(), inf.end());
  // Flipped once the block's own number is in pcb; a repeat sends last_response_ and so keeps the
  // old number.
  card_sequence_ ^= 1;
  last_response_ = with_edc(std::move(block));
  return last_response_;
}

// Does not touch last_response_, so an error reply leaves the earlier block available for
// repeating.
std::vector<uint8_t> T1CardModel::receive_ready(uint8_t nad, uint8_t error) const {
  const auto pcb = static_cast<uint8_t>(t1::kReceiveReadyKind | t1::receive_sequence_bit(host_sequence_) | error);
  return with_edc({reply_nad(nad), pcb, 0});
}

std::vector<uint8_t> T1CardModel::wait_request(uint8_t nad) {
  --wait_requests_left_;
  awaiting_wait_response_ = true;
  last_response_ = with_edc({reply_nad(nad), t1::kWtxRequest, 1, wait_multiplier_});
  return last_response_;
}

std::vector<uint8_t> T1CardModel::supervisory(std::span<const uint8_t> block) {
  const uint8_t nad = block[t1::kNadOffset];
  const uint8_t pcb = block[t1::kPcbOffset];
  const auto inf = information_field(block);
  if (pcb == kWtxResponse) {
    // A wait response that was not asked for is refused, since it would otherwise release an
    // answer block out of turn.
    if (!awaiting_wait_response_) return receive_ready(nad, t1::kOtherError);
    awaiting_wait_response_ = false;
    return wait_requests_left_ > 0 ? wait_request(nad) : next_answer_block(nad);
  }
  if (pcb == t1::kIfsRequest) {
    // A bad size is refused before ifsd_ changes, so the previous limit stays in force.
    if (inf.size() != 1 || !t1::valid_field_size(inf[0])) return receive_ready(nad, t1::kOtherError);
    ifsd_ = inf[0];
  }
  // Also puts ifsd_ back to its default and drops a half-received command and any unsent answer.
  if (pcb == t1::kResynchRequest) start_afresh();
  // The reply echoes the request's data under a new address and the response bit, so the old check
  // byte is left off and computed anew.
  std::vector<uint8_t> reply(block.begin(), block.end() - t1::kEpilogue);
  reply[t1::kNadOffset] = reply_nad(nad);
  reply[t1::kPcbOffset] = static_cast<uint8_t>(pcb | t1::kResponseBit);
  return with_edc(std::move(reply));
}

}  // namespace yurn::sim
