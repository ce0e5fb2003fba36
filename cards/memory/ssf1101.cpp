// SPDX-License-Identifier: MIT
#include "cards/memory/ssf1101.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cards/memory/paged_pieces.h"
#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/serial_timeouts.h"
#include "link/timing.h"
#include "util/check_byte.h"

namespace yurn::cards::ssf1101 {

namespace {

using link::Check;
using link::ReplyFrame;
using link::RequestFrame;
using link::Rule;

// Drives a block-addressed memory by cutting each read or write into pieces that stay inside one
// block. A read piece is one request whose reply is copied out; a write piece is an announcement
// followed by a data frame, and both are repeated together when a resend is due. Range checks run
// before the first request. The status byte and the erase use requests without an address, sent
// under serial time-outs of their own.
inline constexpr uint8_t kCardType = 0x6F;
inline constexpr uint8_t kReadCommand = 0x61;
inline constexpr uint8_t kAnnounceCommand = 0x60;
inline constexpr uint8_t kStatusCommand = 0x77;
inline constexpr uint8_t kEraseCommand = 0x78;
inline constexpr uint8_t kDataFrameStart = 0x66;
inline constexpr uint8_t kCardPresent = 0x0F;

inline constexpr int kStatusExchanges = 4;
inline constexpr int kProbeReads = 3;

// ReadInterval, ReadTotal per byte and constant, WriteTotal per byte and constant.
inline constexpr platform::SerialTimeouts kStatusTimeouts{2000, 2000, 0, 0, 200};
inline constexpr platform::SerialTimeouts kEraseTimeouts{3000, 3000, 0, 0, 200};

// The order decides which code the caller sees: a count of 0 in an unknown block gives kBadLength,
// because the count is looked at first.
inline constexpr std::array kReadChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};
// A write may start at offset 1024, the end of its block.
inline constexpr std::array kWriteChecks{
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};

// `last_offset` is the highest offset accepted as a start: 1023 for reads, 1024 for writes.
link::Target block_target(int32_t block, int32_t last_offset) {
  return page_target(kBlocks, kBlockBytes, block, last_offset);
}

RequestFrame piece_request(uint8_t command, const PagedPiece& piece) {
  return RequestFrame::with_count(command, kCardType, piece.address(), static_cast<uint16_t>(piece.bytes));
}

RequestFrame card_request(uint8_t command) {
  return RequestFrame::make(command, kCardType, link::AddressField::none());
}

// 0x66, the data, and the XOR of both: no length field.
RequestFrame data_frame(const PagedPiece& piece, const uint8_t* data) {
  // Data 01 02 becomes 66 01 02 65, since 66 ^ 01 ^ 02 = 65. The check byte must be added last, as
  // it covers everything before it. The byte count travels only in the announcement.
  std::vector<uint8_t> bytes{kDataFrameStart};
  bytes.insert(bytes.end(), data + piece.position, data + piece.position + piece.bytes);
  bytes.push_back(xor_bytes(bytes.data(), bytes.size()));
  return RequestFrame::raw(bytes);
}

// Reads resend after a link failure (10 times) and after any status (3).
constexpr Resends kReadResends{.link_failures = 10, .statuses = 3, .any_status = true};
// Writes start a piece again at its announcement after a link failure (4
// times) or a busy reply (3) in either step.
constexpr Resends kWriteResends{.link_failures = 4, .statuses = 3};

StatusCode read_piece(DeviceHandle handle, const PagedPiece& piece, uint8_t* out) {
  const RequestFrame request = piece_request(kReadCommand, piece);
  ReplyFrame reply;
  const StatusCode result = with_resends(handle, kReadResends, reply, [&](ReplyFrame& into) {
    return link::transact(handle, request, into, link::ReplyWait::kBulk);
  });
  // Copying waits for a good final status, so failed attempts leave `out` untouched.
  return result == status::kOk ? copy_piece(reply, piece, out) : result;
}

// The announcement, then the data frame; both answered by a reply.
StatusCode write_piece_once(DeviceHandle handle, const PagedPiece& piece, const uint8_t* data, ReplyFrame& reply) {
  const StatusCode announced = link::transact(handle, piece_request(kAnnounceCommand, piece), reply);
  // A refused announcement ends the attempt before any data are sent. Otherwise the data frame's
  // reply replaces this one in `reply`.
  if (announced != status::kOk) return announced;
  return link::transact(handle, data_frame(piece, data), reply);
}

StatusCode write_piece(DeviceHandle handle, const PagedPiece& piece, const uint8_t* data) {
  ReplyFrame reply;
  // The repeated unit is the whole pair, so each data frame follows a fresh announcement that was
  // accepted.
  return with_resends(handle, kWriteResends, reply, [&](ReplyFrame& into) { return write_piece_once(handle, piece, data, into); });
}

StatusCode read_status_byte(DeviceHandle handle, uint8_t& value) {
  const RequestFrame request = card_request(kStatusCommand);
  // Each exchange overwrites `value`, so the caller gets the last of the four answers; the first
  // failure ends the loop.
  for (int i = 0; i < kStatusExchanges; ++i) {
    const StatusCode result = link::with_serial_timeouts(handle, kStatusTimeouts, [&] {
      return link::exchange(handle, request, {&value, 1});
    });
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

}  // namespace

StatusCode read(DeviceHandle handle, int32_t block, int32_t offset, int32_t count, uint8_t* out) {
  const StatusCode checked =
      link::run_checks(kReadChecks, {block, offset, count}, block_target(block, kBlockBytes - 1));
  if (checked != status::kOk) return checked;
  // The cast is sound because the checks have refused counts below 1. For block 3, offset 1000 and
  // count 100, the pieces are 24 bytes at the end of block 3 and 76 from the start of block 4.
  return for_each_paged_piece(kBlockBytes, block, offset, static_cast<uint32_t>(count), kToPageEnd,
                              [&](const PagedPiece& piece) { return read_piece(handle, piece, out); });
}

// Offset 1024 sends an empty first piece (count 0, data frame 66 66)
// before the next block's bytes: the card is addressed as the command
// frames say, and such a piece changes nothing.
StatusCode write(DeviceHandle handle, int32_t block, int32_t offset, int32_t count, const uint8_t* data) {
  const StatusCode checked = link::run_checks(kWriteChecks, {block, offset, count}, block_target(block, kBlockBytes));
  if (checked != status::kOk) return checked;
  // kWriteChecks sets no minimum count, so 0 and negative values get this far. They must stop
  // before the cast below, which would turn -1 into 4294967295.
  if (count <= 0) return status::kOk;
  // Block 5, offset 1024 and count 10 send the empty piece to block 5, then 10 bytes to block 6
  // from offset 0. The empty piece takes nothing from `data`, so the position there still starts
  // at 0.
  if (offset == kBlockBytes) {
    const StatusCode empty = write_piece(handle, PagedPiece{block, offset, 0, 0}, data);
    if (empty != status::kOk) return empty;
    ++block;
    offset = 0;
  }
  return for_each_paged_piece(kBlockBytes, block, offset, static_cast<uint32_t>(count), kToPageEnd,
                              [&](const PagedPiece& piece) { return write_piece(handle, piece, data); });
}

// Sent without with_resends, unlike the read and write pieces, so a failure goes straight to the
// caller.
StatusCode erase_all(DeviceHandle handle) {
  return link::with_serial_timeouts(handle, kEraseTimeouts, [&] {
    ReplyFrame reply;
    return link::transact(handle, card_request(kEraseCommand), reply);
  });
}

StatusCode probe(DeviceHandle handle) {
  for (int read = 0; read < kProbeReads; ++read) {
    uint8_t value = 0;
    const StatusCode result = read_status_byte(handle, value);
    // A failed read ends the probe at once; only a wrong value leads to another try. With four
    // exchanges per read, a probe makes at most 12.
    if (result != status::kOk) return result;
    if (value == kCardPresent) return status::kOk;
  }
  return status::kNotThisCard;
}

}  // namespace yurn::cards::ssf1101
