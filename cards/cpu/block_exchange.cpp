// SPDX-License-Identifier: MIT
#include "cards/cpu/block_exchange.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "cards/cpu/slots.h"
#include "link/exchange.h"
#include "link/late_reply_guard.h"
#include "util/check_byte.h"

namespace yurn::cards::cpu {

namespace {

// T=1 block layout: NAD, PCB, LEN, INF, EDC.
constexpr size_t kPcbOffset = 1;
constexpr size_t kLenOffset = 2;
constexpr size_t kBlockPrologue = 3;
constexpr size_t kStatusWordSize = 2;

constexpr uint8_t kWrongLength = 0x6C;
// N(S) of an information block's PCB.
constexpr uint8_t kSendSequenceBit = 0x40;

// The re-send reads the caller's PCB (byte 1) and rewrites byte n - 2:
// a one-byte block has neither.
constexpr size_t kSmallestRebuiltBlock = 2;

using Block = std::span<const uint8_t>;

bool valid_length(int16_t n) { return n >= 1 && n <= kMaxBlockLength; }

link::RequestFrame block_request(uint8_t card_type, Block block, FirstCheck check) {
  std::array<uint8_t, link::kRequestHeaderSize + kMaxBlockLength + 1> frame{};
  // The length field's high byte stays 0: blocks are at most 250 bytes.
  const auto length = static_cast<uint8_t>(block.size() + link::kRequestFixedLength);
  const std::array<uint8_t, link::kRequestHeaderSize> header{link::kRequestStart, kCommandBlock, 0, length,
                                                             card_type, 0, 0, 0, 0};
  std::copy(header.begin(), header.end(), frame.begin());
  std::copy(block.begin(), block.end(), frame.begin() + link::kRequestHeaderSize);
  uint8_t sum = xor_bytes(header.data(), header.size());
  if (check == FirstCheck::kWholeFrame) sum ^= xor_bytes(block.data(), block.size());
  const size_t body = link::kRequestHeaderSize + block.size();
  frame[body] = sum;
  return link::RequestFrame::raw(std::span<const uint8_t>(frame).first(body + 1));
}

// SW2 of a response that ends in 6C xx. Only received bytes count: a
// response shorter than its LEN, or whose INF has no room for a status
// word, is no such answer.
std::optional<uint8_t> wrong_length_answer(Block data) {
  if (data.size() < kBlockPrologue) return std::nullopt;
  const size_t inf = data[kLenOffset];
  if (inf < kStatusWordSize || data.size() < kBlockPrologue + inf) return std::nullopt;
  const size_t sw1 = kBlockPrologue + inf - kStatusWordSize;
  if (data[sw1] != kWrongLength) return std::nullopt;
  return data[sw1 + 1];
}

// The caller's block with the PCB's N(S) changed (the card counted the
// block it answered with 6C), the expected length SW2 and a new EDC.
link::RequestFrame length_resend(uint8_t card_type, Block caller, uint8_t sw2) {
  std::array<uint8_t, kMaxBlockLength> block{};
  std::copy(caller.begin(), caller.end(), block.begin());
  const size_t n = caller.size();
  block[kPcbOffset] = caller[kPcbOffset] == 0x00 ? kSendSequenceBit : uint8_t{0x00};
  block[n - 2] = sw2;
  block[n - 1] = xor_bytes(block.data(), n - 1);
  return block_request(card_type, Block(block).first(n), FirstCheck::kHeader);
}

StatusCode copy_response(const link::ReplyFrame& reply, uint8_t* out, Response* response) {
  // The count copied is the length's low byte: a longer response would
  // lose its data with no count to show it.
  if (reply.length() > kMaxResponseLength) return status::kBadLength;
  const Block data = reply.data();
  const uint16_t copied = reply.length();
  std::copy_n(data.begin(), copied, out);
  if (response != nullptr) {
    response->copied = copied;
    response->len_byte = data.size() > kLenOffset ? data[kLenOffset] : uint8_t{0};
  }
  return status::kOk;
}

enum class OnWrongLength { kResend, kReturn };

StatusCode exchange_block(DeviceHandle handle, BlockTarget target, int16_t n, const uint8_t* bytes,
                          uint8_t* out, Response* response, OnWrongLength on_wrong_length) {
  // The buffers are used only for a length above 0: a length of 0 or less
  // is refused as such, whatever they are.
  if (n > 0 && (bytes == nullptr || out == nullptr)) return status::kNullBuffer;
  if (!valid_length(n)) return status::kBadLength;
  // A copy, so that re-sends are built from the block as the caller passed it.
  std::array<uint8_t, kMaxBlockLength> caller_copy{};
  std::copy_n(bytes, n, caller_copy.begin());
  const Block caller = Block(caller_copy).first(static_cast<size_t>(n));
  const bool may_resend = on_wrong_length == OnWrongLength::kResend && caller.size() >= kSmallestRebuiltBlock;

  link::RequestFrame request = block_request(target.card_type, caller, target.first_check);
  link::ReplyFrame reply;
  const link::ResendScope scope;
  int failures = 0;
  int resends = 0;
  for (;;) {
    const StatusCode result = link::transact(handle, request, reply);
    if (result != status::kOk) {
      if (++failures == kBlockFailuresAllowed) return result;
      continue;  // the current request, unchanged
    }
    const std::optional<uint8_t> sw2 = wrong_length_answer(reply.data());
    if (may_resend && sw2 && resends < kMaxLengthResends) {
      ++resends;
      request = length_resend(target.card_type, caller, *sw2);
      continue;
    }
    if (response != nullptr) response->length_resent = resends > 0;
    return copy_response(reply, out, response);
  }
}

}  // namespace

StatusCode block_exchange(DeviceHandle handle, BlockTarget target, int16_t n, const uint8_t* block,
                          uint8_t* out, Response* response) {
  return exchange_block(handle, target, n, block, out, response, OnWrongLength::kResend);
}

StatusCode raw_exchange(DeviceHandle handle, uint8_t card_type, int16_t n, const uint8_t* bytes,
                        uint8_t* out, Response* response) {
  return exchange_block(handle, {card_type, FirstCheck::kHeader}, n, bytes, out, response,
                        OnWrongLength::kReturn);
}

}  // namespace yurn::cards::cpu
