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

#include "link/frame.h"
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

}  // namespace yurn::cards
