// SPDX-License-Identifier: MIT
#include "cards/cpu/t1_protocol.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cards/cpu/block_exchange.h"
#include "util/check_byte.h"
#include "util/t1_block.h"

namespace yurn::cards::cpu {

namespace {

// The host's node address; the card's answers are not checked against it.
constexpr uint8_t kNad = 0x00;
// Blocks at one step that may fail before the step gives up; the same
// count bounds the resynchronisation.
constexpr int kAttemptsPerStep = 3;
// An extended response APDU: 65536 data bytes and the status word. A card
// that chains beyond it, or sends more chained blocks than it has bytes,
// is not answering this command.
constexpr size_t kLongestResponse = 65538;
constexpr size_t kLongestReplyData = 255;

using Bytes = std::vector<uint8_t>;

Bytes with_edc(Bytes block) {
  block.push_back(xor_bytes(block.data(), block.size()));
  return block;
}

Bytes make_block(uint8_t pcb, std::span<const uint8_t> inf) {
  Bytes block{kNad, pcb, static_cast<uint8_t>(inf.size())};
  block.insert(block.end(), inf.begin(), inf.end());
  return with_edc(std::move(block));
}

uint8_t kind(uint8_t pcb) { return (pcb & t1::kInformationKindBit) == 0 ? uint8_t{0} : uint8_t(pcb & t1::kKindMask); }
bool is_information(uint8_t pcb) { return kind(pcb) == 0; }
bool is_receive_ready(uint8_t pcb) { return kind(pcb) == t1::kReceiveReadyKind; }
uint8_t send_sequence_of(uint8_t pcb) { return (pcb & t1::kSequenceBit) != 0 ? 1 : 0; }
uint8_t receive_sequence_of(uint8_t pcb) { return (pcb & t1::kReceiveSequenceBit) != 0 ? 1 : 0; }

}  // namespace

uint8_t T1Protocol::parse(bool linked, const Bytes& raw, Block& block) {
  if (!linked) return t1::kOtherError;
  if (xor_bytes(raw.data(), raw.size()) != 0) return t1::kEdcError;
  if (raw.size() < t1::kOverhead || raw[t1::kLenOffset] != raw.size() - t1::kOverhead) return t1::kOtherError;
  block.pcb = raw[t1::kPcbOffset];
  block.inf.assign(raw.begin() + t1::kPrologue, raw.end() - t1::kEpilogue);
  return t1::kNoError;
}

bool exchange_through_reader(DeviceHandle handle, uint8_t card_type, std::span<const uint8_t> block,
                             std::vector<uint8_t>& answer) {
  // A reply's data count is one byte.
  std::array<uint8_t, kLongestReplyData> reply{};
  Response response;
  const StatusCode result =
      raw_exchange(handle, card_type, static_cast<int16_t>(block.size()), block.data(), reply.data(), &response);
  if (result != status::kOk) return false;
  answer.assign(reply.begin(), reply.begin() + response.copied);
  return true;
}

uint8_t ifsc_from_atr(std::span<const uint8_t> atr) { return t1::ifsc_from_answer_to_reset(atr); }

T1Protocol::T1Protocol(BlockLink link) : link_(std::move(link)) {}

void T1Protocol::start(uint8_t ifsc) {
  initial_ifsc_ = t1::valid_field_size(ifsc) ? ifsc : t1::kDefaultFieldSize;
  ifsc_ = initial_ifsc_;
  send_sequence_ = 0;
  receive_sequence_ = 0;
}

bool T1Protocol::negotiate_ifsd(uint8_t ifsd) {
  const uint8_t announced = std::clamp(ifsd, t1::kSmallestFieldSize, kLargestIfsd);
  Block answer;
  return exchange(make_block(t1::kIfsRequest, std::span(&announced, 1)), Awaiting::kSupervisoryResponse, answer);
}

bool T1Protocol::transmit(std::span<const uint8_t> apdu, std::vector<uint8_t>& response) {
  const auto give_up = [this] {
    resynchronise();
    return false;
  };
  Block answer;
  size_t offset = 0;
  do {
    const size_t chunk = std::min(apdu.size() - offset, largest_sent_field());
    const bool more = offset + chunk < apdu.size();
    const Awaiting awaiting = more ? Awaiting::kChainAcknowledge : Awaiting::kInformation;
    if (!exchange(information_block(apdu.subspan(offset, chunk), more), awaiting, answer)) return give_up();
    send_sequence_ ^= 1;
    offset += chunk;
  } while (offset < apdu.size());

  Bytes received;
  for (size_t blocks = 1;; ++blocks) {
    receive_sequence_ ^= 1;
    received.insert(received.end(), answer.inf.begin(), answer.inf.end());
    if ((answer.pcb & t1::kMoreDataBit) == 0) break;
    if (received.size() > kLongestResponse || blocks > kLongestResponse) return give_up();
    if (!exchange(receive_ready(t1::kNoError), Awaiting::kInformation, answer)) return give_up();
  }
  response = std::move(received);
  return true;
}

void T1Protocol::count_resent_block() {
  send_sequence_ ^= 1;
  receive_sequence_ ^= 1;
}

Bytes T1Protocol::information_block(std::span<const uint8_t> chunk, bool more) const {
  return make_block(static_cast<uint8_t>(t1::sequence_bit(send_sequence_) | (more ? t1::kMoreDataBit : 0)), chunk);
}

Bytes T1Protocol::receive_ready(uint8_t error) const {
  return make_block(static_cast<uint8_t>(t1::kReceiveReadyKind | t1::receive_sequence_bit(receive_sequence_) | error),
                    {});
}

bool T1Protocol::accepted(const Block& answer, Awaiting awaiting, std::span<const uint8_t> sent) const {
  switch (awaiting) {
    case Awaiting::kChainAcknowledge:
      return is_receive_ready(answer.pcb) && receive_sequence_of(answer.pcb) != send_sequence_;
    case Awaiting::kInformation:
      return is_information(answer.pcb) && send_sequence_of(answer.pcb) == receive_sequence_;
    case Awaiting::kSupervisoryResponse: {
      const auto inf = sent.subspan(t1::kPrologue, sent.size() - t1::kOverhead);
      return answer.pcb == (sent[t1::kPcbOffset] | t1::kResponseBit) &&
             std::equal(inf.begin(), inf.end(), answer.inf.begin(), answer.inf.end());
    }
  }
  return false;
}

// The card asks for more time or announces a new IFSC: `next` becomes the
// response, and the step goes on waiting for its answer.
bool T1Protocol::answer_card_request(const Block& answer, std::vector<uint8_t>& next) {
  if (answer.inf.size() != 1) return false;
  if (answer.pcb == t1::kIfsRequest && t1::valid_field_size(answer.inf[0])) {
    ifsc_ = answer.inf[0];
  } else if (answer.pcb != t1::kWtxRequest) {
    return false;
  }
  next = make_block(static_cast<uint8_t>(answer.pcb | t1::kResponseBit), answer.inf);
  return true;
}

bool T1Protocol::exchange(std::span<const uint8_t> block, Awaiting awaiting, Block& answer) {
  Bytes next(block.begin(), block.end());
  for (int failures = 0, requests = 0;;) {
    Bytes raw;
    const bool linked = link_(next, raw);
    const uint8_t error = parse(linked, raw, answer);
    if (error == t1::kNoError) {
      if (accepted(answer, awaiting, block)) return true;
      if (requests < kMostCardRequestsPerStep && answer_card_request(answer, next)) {
        ++requests;
        continue;
      }
    }
    if (++failures == kAttemptsPerStep) return false;
    // An S-request is sent again; an I-block the card asks for with its
    // N(R) is sent again; otherwise an R-block asks for the card's block.
    const bool card_asks_for_our_block = error == t1::kNoError && is_receive_ready(answer.pcb) &&
                                         is_information(block[t1::kPcbOffset]) &&
                                         receive_sequence_of(answer.pcb) == send_sequence_;
    if (awaiting == Awaiting::kSupervisoryResponse || card_asks_for_our_block) {
      next.assign(block.begin(), block.end());
    } else {
      next = receive_ready(error == t1::kNoError ? t1::kOtherError : error);
    }
  }
}

bool T1Protocol::resynchronise() {
  Block answer;
  if (!exchange(make_block(t1::kResynchRequest, {}), Awaiting::kSupervisoryResponse, answer)) return false;
  start(initial_ifsc_);
  return true;
}

size_t T1Protocol::largest_sent_field() const { return std::min(ifsc_, kLargestSentField); }

}  // namespace yurn::cards::cpu
