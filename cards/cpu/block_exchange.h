// SPDX-License-Identifier: MIT
// The two ways a block reaches a card in a CPU or SAM slot: the T=1
// exchange, which reacts to a 0x6C status word by re-sending the command
// with the length the card asked for, and the pass-through exchange, which
// looks at nothing. Both send AA 21 00 L type 00 00 00 00, the block and a
// check byte, and count up to three failures over the whole call.
#pragma once

#include <cstdint>

#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::cpu {

// The length byte of the request holds n + 5, so 250 is the longest block.
inline constexpr int16_t kMaxBlockLength = 250;
// The block calls count the response by the low byte of the reply's
// length: a longer response is refused (kBadLength) with nothing copied.
inline constexpr uint16_t kMaxResponseLength = 255;
// Failed transmissions a block call takes before it gives up, counted over
// the whole call.
inline constexpr int kBlockFailuresAllowed = 3;
// Re-sends after 0x6C answers in one call: a card that keeps asking for
// another length gets its last answer handed back instead of a call that
// never ends.
inline constexpr int kMaxLengthResends = 3;

// What the check byte of the first transmission covers. Re-sends after a
// 0x6C answer always use the header-only byte.
enum class FirstCheck : uint8_t {
  kHeader,      // the nine header bytes
  kWholeFrame,  // header and block
};

// How one export addresses its card: a row of the members table.
struct BlockTarget {
  uint8_t card_type = 0;
  FirstCheck first_check = FirstCheck::kHeader;
};

// What a successful exchange put in the output.
struct Response {
  // Bytes copied: the reply's length, at most kMaxResponseLength.
  uint16_t copied = 0;
  // The response block's LEN byte, or 0 if the reply was too short to hold one.
  uint8_t len_byte = 0;
  // The block went again after a 0x6C answer: the card has counted one
  // more information block than the caller sent.
  bool length_resent = false;
};

// Sends the n-byte T=1 block (n from 1 to 250, else kBadLength with nothing
// sent; NULL buffers with n above 0: kNullBuffer) and copies the card's
// response to out. The block may be the output
// buffer: nothing is written to out before the call has succeeded.
StatusCode block_exchange(DeviceHandle handle, BlockTarget target, int16_t n, const uint8_t* block,
                          uint8_t* out, Response* response = nullptr);

// Sends n bytes (1 to 250) with the header-only check byte and copies the
// reply's data to out, uninspected.
StatusCode raw_exchange(DeviceHandle handle, uint8_t card_type, int16_t n, const uint8_t* bytes,
                        uint8_t* out, Response* response = nullptr);

}  // namespace yurn::cards::cpu
