// SPDX-License-Identifier: MIT
#include "sim/cards/flash_models.h"
#include "sim/virtual_reader.h"
#include "util/check_byte.h"

namespace yurn::sim {

namespace {

// Serves a flash card whose writes take two steps. An announce command stores the start and count
// in announced_; the data frame that follows goes to take_data(), which checks it and writes the
// cells. Any other request drops a pending announcement before it is looked at.
inline constexpr uint8_t kCardType = 0x6F;
inline constexpr uint8_t kRead = 0x61;
inline constexpr uint8_t kAnnounce = 0x60;
inline constexpr uint8_t kStatus = 0x77;
inline constexpr uint8_t kErase = 0x78;
// What the card answers to a data frame it cannot take.
inline constexpr uint8_t kStatusBadFrame = 0x87;

// The high byte comes first: 0x01, 0x02 is block 258.
size_t block_of(const CardRequest& request) { return static_cast<size_t>(request.address[0] << 8 | request.address[1]); }

CardReply refused(uint8_t status) {
  CardReply reply;
  reply.status = status;
  return reply;
}

}  // namespace

std::optional<size_t> Ssf1101Model::awaited_data_bytes() const {
  if (!announced_) return std::nullopt;
  return announced_->count;
}

CardReply Ssf1101Model::take_data(const CardRequest& request) {
  // Needs a pending announcement. It is copied and then cleared before the checks, so a bad frame
  // uses it up too and the host must announce again.
  const Announced piece = *announced_;
  announced_.reset();
  // 0x66, the data and the check byte XOR to 0.
  const uint8_t check = static_cast<uint8_t>(0x66 ^ xor_bytes(request.payload.data(), request.payload.size()));
  if (request.payload.size() != piece.count + 1 || check != 0) return refused(kStatusBadFrame);
  return write_cells(piece.start, request.payload.first(piece.count));
}

CardReply Ssf1101Model::handle(const CardRequest& request) {
  if (request.data_frame) return take_data(request);
  announced_.reset();
  if (request.card_type != kCardType) return undriven_line(request);
  const size_t block = block_of(request);
  const size_t offset = request.address16();
  const size_t start = block * kBlockBytes + offset;
  const size_t count = request.count16();
  // Offset 1024 with no bytes is the end of a block, and allowed.
  const bool in_card = block < kBlocks && offset <= kBlockBytes && start + count <= kBlocks * kBlockBytes;
  switch (request.command) {
    case kRead:
      // A read may not start at the block's end, though an announcement may.
      if (!in_card || offset == kBlockBytes) return refused(kStatusBadAddress);
      return read_cells(start, count);
    case kAnnounce:
      if (!in_card) return refused(kStatusBadAddress);
      announced_ = Announced{start, count};
      return {};
    case kStatus:
      return CardReply{0, {kStatusByte}};
    case kErase: {
      CardReply reply = erase_cells();
      reply.delay_ms = erase_delay_ms;
      return reply;
    }
    default:
      return unknown_command();
  }
}

}  // namespace yurn::sim
