// SPDX-License-Identifier: MIT
// Cutting a transfer on a memory of equal pages (flash pages, blocks) that
// is addressed by page and offset: no piece crosses a page's end, and none
// is longer than the mode's limit. The flash families share it, each with
// its own exchange per piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/frame.h"
#include "link/late_reply_guard.h"
#include "link/timing.h"
#include "util/status.h"

namespace yurn::cards {

// A limit that lets a piece run to the page's end.
inline constexpr uint32_t kToPageEnd = std::numeric_limits<uint32_t>::max();

struct PagedPiece {
  int32_t page = 0;
  int32_t offset = 0;
  uint32_t bytes = 0;
  size_t position = 0;  // bytes of the transfer before it

  // Page in bytes 5 (high) and 6, offset in bytes 7 (high) and 8.
  link::AddressField address() const {
    return link::AddressField::of(static_cast<uint8_t>(page >> 8), static_cast<uint8_t>(page & 0xFF),
                                  static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset & 0xFF));
  }
};

// Runs send for each piece in order until one fails. A piece is the
// smallest of the bytes outstanding, the bytes left in its page and limit;
// a piece that ends its page moves the next one to offset 0 of the next.
template <class Send>
StatusCode for_each_paged_piece(int32_t page_bytes, int32_t page, int32_t offset, uint32_t count, uint32_t limit,
                                Send send) {
  for (size_t done = 0; done < count;) {
    const uint32_t left_in_page = static_cast<uint32_t>(page_bytes - offset);
    const uint32_t bytes = std::min({static_cast<uint32_t>(count - done), left_in_page, limit});
    const StatusCode result = send(PagedPiece{page, offset, bytes, done});
    if (result != status::kOk) return result;
    done += bytes;
    offset += static_cast<int32_t>(bytes);
    if (offset == page_bytes) {
      ++page;
      offset = 0;
    }
  }
  return status::kOk;
}

// What a page argument names for the argument checks: offsets
// 0..last_offset of an existing page, a count reaching at most the chip's
// end.
inline link::Target page_target(int32_t pages, int32_t page_bytes, int32_t page, int32_t last_offset) {
  if (page < 0 || page >= pages) return {};
  return {true, link::ZoneLimits{0, {0, last_offset}, {}, (pages - page) * page_bytes}};
}

// A piece's data from its reply, at its place in the caller's buffer; a
// reply with fewer bytes is a failed read.
inline StatusCode copy_piece(const link::ReplyFrame& reply, const PagedPiece& piece, uint8_t* out) {
  if (reply.length() < piece.bytes) return status::kReadFailed;
  std::copy_n(reply.data().begin(), piece.bytes, out + piece.position);
  return status::kOk;
}

// How a flash card resends a piece: after a link failure, and after the
// statuses it retries (the busy status 0x94 only, or any), each with a
// count of its own and kResendWaitMs before every resend. The failure
// after the last resend is returned (for the busy status: -148).
inline constexpr int32_t kResendWaitMs = 300;

struct Resends {
  int link_failures = 0;
  int statuses = 0;
  bool any_status = false;
};

// attempt(reply) runs the piece's exchanges once into `reply`. A link the
// system gave up on (a hung-up line) ends the resends at once: no link.
template <class Attempt>
StatusCode with_resends(DeviceHandle handle, const Resends& resends, link::ReplyFrame& reply, Attempt attempt) {
  const link::ResendScope scope;
  int link_failures = 0;
  int statuses = 0;
  for (;;) {
    const StatusCode result = attempt(reply);
    if (result == status::kOk) return result;
    if (!reply.checked()) {
      if (link::link_lost(handle)) return status::kNoLink;
      if (link_failures++ == resends.link_failures) return result;
    } else if (resends.any_status || reply.status() == status::kResendStatus) {
      if (statuses++ == resends.statuses) return result;
    } else {
      return result;
    }
    link::delay_ms(kResendWaitMs);
  }
}

}  // namespace yurn::cards
