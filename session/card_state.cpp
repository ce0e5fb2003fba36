// SPDX-License-Identifier: MIT
#include "session/card_state.h"

#include "link/exchange.h"
#include "link/late_reply_guard.h"

namespace yurn::session {

namespace {

// Asks the reader for its card-state byte in up to three attempts and folds that byte into the
// range 0..3. The two no-card statuses count as a good answer with state 0, not as a failure.
bool is_no_card_status(uint8_t reader_status) {
  return reader_status == status::kNoCardStatusA || reader_status == status::kNoCardStatusB;
}

}  // namespace

StatusCode read_card_state_byte(DeviceHandle handle, CardStateRetry retry, uint8_t& state) {
  const auto request = link::RequestFrame::make(kCommandCardState, link::kReaderTarget, link::AddressField::none());
  const link::ResendScope scope;
  StatusCode result = status::kOk;
  for (int attempt = 0; attempt < kCardStateAttempts; ++attempt) {
    link::ReplyFrame reply;
    result = link::transact(handle, request, reply);
    if (result == status::kOk) {
      // The state byte must have come with the reply.
      if (reply.length() < 1) return status::kReadFailed;
      state = reply.data()[0];
      return status::kOk;
    }
    // A link failure is always tried again.
    if (!reply.checked()) continue;
    if (is_no_card_status(reply.status())) {
      state = 0;
      return status::kOk;
    }
    if (retry == CardStateRetry::kLinkFailuresOnly) return result;
  }
  return result;
}

int16_t card_state_number(uint8_t state) { return state <= 3 ? state : 1; }

}  // namespace yurn::session
