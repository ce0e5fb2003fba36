// SPDX-License-Identifier: MIT
// The reader's HID interface: request frames arrive in set-feature reports,
// reply frames leave in get-feature reports, both with report number 6.
// One per open device, for the in-process platform and for a virtual HID
// device the kernel sees (uhid).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sim/virtual_reader.h"

namespace yurn::sim {

inline constexpr uint8_t kHidReportNumber = 6;
// The first payload byte of a get-feature report with no reply ready yet.
inline constexpr uint8_t kHidNotReady = 0x60;
inline constexpr size_t kHidRequestPiece = 154;
inline constexpr size_t kHidReplyPiece = 254;
// The interface's feature report length: a reply piece and the report number.
inline constexpr int32_t kHidFeatureReportLength = kHidReplyPiece + 1;

class HidFeatureLink {
 public:
  explicit HidFeatureLink(VirtualReader& reader) : reader_(reader) {}

  // The payload of a set-feature report (after the report number), taken
  // at now_ms: up to 154 frame bytes, the rest zero fill. A complete
  // request is answered.
  void take_request_piece(std::span<const uint8_t> payload, uint32_t now_ms);
  // The payload of the next get-feature report at now_ms: the next reply
  // piece once the reader has all of its bytes, else the not-ready marker.
  // Written to `payload`, the rest zero-filled; true for a reply piece.
  bool give_reply_piece(std::span<uint8_t> payload, uint32_t now_ms);

 private:
  struct ReplyPiece {
    std::vector<uint8_t> bytes;
    uint32_t ready_at = 0;  // once its last byte has come from the reader
  };
  VirtualReader& reader_;
  std::vector<uint8_t> request_;  // frame bytes gathered so far
  std::vector<ReplyPiece> replies_;  // one per report
};

}  // namespace yurn::sim
