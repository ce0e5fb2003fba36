// SPDX-License-Identifier: MIT
#include "cards/memory/at45d041.h"

#include <algorithm>
#include <array>
#include <span>

#include "cards/memory/paged_pieces.h"
#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/late_reply_guard.h"
#include "link/timing.h"
#include "state/process_values.h"

namespace yurn::cards::at45d041 {

namespace {

using link::Check;
using link::ReplyFrame;
using link::RequestFrame;
using link::Rule;

inline constexpr uint8_t kCardType = 0x6E;
inline constexpr uint8_t kReadCommand = 0x61;
inline constexpr uint8_t kWriteCommand = 0x60;
inline constexpr uint8_t kStatusCommand = 0x77;

// A whole page from offset 0 therefore takes two exchanges, 144 bytes and then 120.
inline constexpr uint32_t kPiecewiseLimit = 144;
// Counts the first send as well, unlike the figures in Resends, which count only what follows it.
inline constexpr int kWholePageAttempts = 4;
inline constexpr int kStatusExchanges = 4;
inline constexpr int kProbeReads = 3;

// The count is looked at before the page.
inline constexpr std::array kChecks{
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kZoneKnown, status::kBadAddress},
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountWithinBound, status::kBadLength},
};

// The page takes the place of a zone. Offsets run to 263, and the limit on the count comes from
// the pages left up to the chip's end, so a transfer may cross pages: for page 2046 that limit is
// (2048 - 2046) * 264 = 528.
StatusCode check_arguments(int32_t page, int32_t offset, int32_t count) {
  return link::run_checks(kChecks, link::Arguments{page, offset, count},
                          page_target(kPages, kPageBytes, page, kPageBytes - 1));
}

// A piece stays inside one 264-byte page, so its length fits the 16-bit count.
RequestFrame read_request(const PagedPiece& piece) {
  return RequestFrame::with_count(kReadCommand, kCardType, piece.address(), static_cast<uint16_t>(piece.bytes));
}

RequestFrame write_request(const PagedPiece& piece, const uint8_t* data) {
  return RequestFrame::make(kWriteCommand, kCardType, piece.address(), {data + piece.position, piece.bytes});
}

// Piecewise: a link failure waits and resends (10 times), and so does a
// busy write (3 times, a count of its own); any other status ends the call.
constexpr Resends kReadResends{.link_failures = 10};
constexpr Resends kWriteResends{.link_failures = 10, .statuses = 3};

StatusCode piecewise_exchange(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply,
                              const Resends& resends) {
  return with_resends(handle, resends, reply, [&](ReplyFrame& into) { return link::transact(handle, request, into); });
}

// Whole page: any failure, a status too, is retried at once; the fourth
// failure is returned.
StatusCode whole_page_exchange(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply) {
  const link::ResendScope scope;
  StatusCode result = status::kOk;
  for (int attempt = 0; attempt < kWholePageAttempts; ++attempt) {
    result = link::transact(handle, request, reply);
    if (result == status::kOk) return result;
  }
  return result;
}

// Header and data of two replies.
bool same_reply(const ReplyFrame& first, const ReplyFrame& second) {
  const size_t compared = link::kReplyHeaderSize + first.length();
  // The length test stands first, so bytes are compared only when both replies cover the same
  // span.
  return first.length() == second.length() && std::equal(first.raw(), first.raw() + compared, second.raw());
}

// 300 bytes from page 5, offset 200 become 64 bytes to the end of page 5, then 144 and 92 bytes
// from page 6, stored at positions 0, 64 and 208 of out. When a later piece fails, the earlier
// ones are already in out.
StatusCode read_piecewise(DeviceHandle handle, int32_t page, int32_t offset, uint32_t count, uint8_t* out) {
  return for_each_paged_piece(kPageBytes, page, offset, count, kPiecewiseLimit, [&](const PagedPiece& piece) {
    ReplyFrame reply;
    const StatusCode result = piecewise_exchange(handle, read_request(piece), reply, kReadResends);
    return result == status::kOk ? copy_piece(reply, piece, out) : result;
  });
}

// The first failing piece ends the call. Pieces before it have been written and are not undone, so
// after a failure the card may hold a mix of old and new data. Nothing is read back to confirm the
// write.
StatusCode write_piecewise(DeviceHandle handle, int32_t page, int32_t offset, uint32_t count, const uint8_t* data) {
  return for_each_paged_piece(kPageBytes, page, offset, count, kPiecewiseLimit, [&](const PagedPiece& piece) {
    ReplyFrame reply;
    return piecewise_exchange(handle, write_request(piece, data), reply, kWriteResends);
  });
}

// Each piece is read twice; data that the two replies disagree on are
// never handed on as a success.
StatusCode read_pages(DeviceHandle handle, int32_t page, int32_t offset, uint32_t count, uint8_t* out) {
  // With no limit but the page's end, 300 bytes from page 5, offset 200 take two pieces, 64 and
  // 236 bytes.
  return for_each_paged_piece(kPageBytes, page, offset, count, kToPageEnd, [&](const PagedPiece& piece) {
    const RequestFrame request = read_request(piece);
    ReplyFrame first;
    ReplyFrame second;
    StatusCode result = whole_page_exchange(handle, request, first);
    // The same request goes out again, with four attempts of its own, so one piece can take up to
    // eight exchanges.
    if (result == status::kOk) result = whole_page_exchange(handle, request, second);
    if (result != status::kOk) return result;
    // A mismatch is not retried. This piece is not copied, though earlier pieces are already in
    // out.
    if (!same_reply(first, second)) return status::kReadFailed;
    return copy_piece(first, piece, out);
  });
}

// Retries send the same bytes to the same page and offset. As in write_piecewise, pieces written
// before a failure stay on the card.
StatusCode write_pages(DeviceHandle handle, int32_t page, int32_t offset, uint32_t count, const uint8_t* data) {
  return for_each_paged_piece(kPageBytes, page, offset, count, kToPageEnd, [&](const PagedPiece& piece) {
    ReplyFrame reply;
    return whole_page_exchange(handle, write_request(piece, data), reply);
  });
}

bool usable_status_byte(uint8_t value) { return value != 0x00 && value != 0xFF; }

}  // namespace

StatusCode read(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, uint8_t* out) {
  // The flag is looked up on each call, and the whole-page path does its own argument checks.
  if (process_values().whole_page_mode) return read_whole_pages(handle, page, offset, count, out);
  if (const StatusCode checked = check_arguments(page, offset, count); checked != status::kOk) return checked;
  // Arguments come first, so a bad one costs no exchange with the card. Any probe failure, a link
  // failure included, reaches the caller as kReadFailed; the probe's own status is dropped.
  if (probe(handle) != status::kOk) return status::kReadFailed;
  return read_piecewise(handle, page, offset, static_cast<uint32_t>(count), out);
}

StatusCode write(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, const uint8_t* data) {
  if (process_values().whole_page_mode) return write_whole_pages(handle, page, offset, count, data);
  if (const StatusCode checked = check_arguments(page, offset, count); checked != status::kOk) return checked;
  // The probe must succeed before any data is sent, so a card that fails it is left unwritten.
  if (probe(handle) != status::kOk) return status::kWriteFailed;
  return write_piecewise(handle, page, offset, static_cast<uint32_t>(count), data);
}

StatusCode read_whole_pages(DeviceHandle handle, int32_t page, int32_t offset, int32_t count, uint8_t* out) {
  if (const StatusCode checked = check_arguments(page, offset, count); checked != status::kOk) return checked;
  return read_pages(handle, page, offset, static_cast<uint32_t>(count), out);
}

StatusCode write_whole_pages(DeviceHandle handle, int32_t page, int32_t offset, int32_t count,
                             const uint8_t* data) {
  if (const StatusCode checked = check_arguments(page, offset, count); checked != status::kOk) return checked;
  return write_pages(handle, page, offset, static_cast<uint32_t>(count), data);
}

// The value is stored only after all four exchanges succeed; on a failure the caller's byte keeps
// its old content. The first three bytes are overwritten unseen, and a failed exchange is not
// repeated here.
StatusCode read_status_register(DeviceHandle handle, uint8_t* value) {
  const RequestFrame request = RequestFrame::make(kStatusCommand, kCardType, link::AddressField::none());
  uint8_t last = 0;
  for (int i = 0; i < kStatusExchanges; ++i) {
    const StatusCode result = link::exchange(handle, request, {&last, 1});
    if (result != status::kOk) return result;
  }
  *value = last;
  return status::kOk;
}

// Every pass costs four exchanges, so a card that gives no usable byte takes 3 * 4 = 12. If the
// first pass gives 0xFF and the second 0x9C, the probe succeeds after eight.
StatusCode probe(DeviceHandle handle) {
  for (int read = 0; read < kProbeReads; ++read) {
    uint8_t value = 0;
    const StatusCode result = read_status_register(handle, &value);
    if (result != status::kOk) return result;
    if (usable_status_byte(value)) return status::kOk;
  }
  return status::kNotThisCard;
}

}  // namespace yurn::cards::at45d041
