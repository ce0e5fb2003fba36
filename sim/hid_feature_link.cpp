// SPDX-License-Identifier: MIT
#include "sim/hid_feature_link.h"

#include <algorithm>
#include <optional>

namespace yurn::sim {

void HidFeatureLink::take_request_piece(std::span<const uint8_t> payload, uint32_t now_ms) {
  // Take what the frame's size says is still missing of the piece.
  const size_t carried = std::min(payload.size(), kHidRequestPiece);
  std::vector<uint8_t> gathered = request_;
  gathered.insert(gathered.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(carried));
  const std::optional<size_t> total = reader_.request_size(gathered);
  if (total && gathered.size() > *total) gathered.resize(std::max(*total, request_.size()));
  request_ = std::move(gathered);
  if (!total || request_.size() < *total) return;
  const std::vector<TimedByte> reply = reader_.timed_answer(request_, now_ms);
  request_.clear();
  for (size_t at = 0; at < reply.size(); at += kHidReplyPiece) {
    const size_t end = std::min(reply.size(), at + kHidReplyPiece);
    ReplyPiece piece;
    for (size_t i = at; i < end; ++i) piece.bytes.push_back(reply[i].value);
    piece.ready_at = reply[end - 1].ready_at;
    replies_.push_back(std::move(piece));
  }
}

bool HidFeatureLink::give_reply_piece(std::span<uint8_t> payload, uint32_t now_ms) {
  std::fill(payload.begin(), payload.end(), 0);
  if (payload.empty()) return false;
  // A report goes out whole, once the reader has all of its bytes.
  if (replies_.empty() || static_cast<int32_t>(replies_.front().ready_at - now_ms) > 0) {
    payload[0] = kHidNotReady;
    return false;
  }
  const std::vector<uint8_t>& piece = replies_.front().bytes;
  std::copy_n(piece.begin(), std::min(piece.size(), payload.size()), payload.begin());
  replies_.erase(replies_.begin());
  return true;
}

}  // namespace yurn::sim
