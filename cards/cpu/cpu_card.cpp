// SPDX-License-Identifier: MIT
#include "cards/cpu/cpu_card.h"

#include <algorithm>

#include "link/exchange.h"
#include "link/late_reply_guard.h"

namespace yurn::cards::cpu {

namespace {

// Up to `attempts` exchanges of the same request; the last result counts.
StatusCode transact_attempts(DeviceHandle handle, const link::RequestFrame& request, link::ReplyFrame& reply,
                             int attempts) {
  const link::ResendScope scope;
  StatusCode result = status::kOk;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    result = link::transact(handle, request, reply);
    if (result == status::kOk) break;
  }
  return result;
}

}  // namespace

StatusCode reset(DeviceHandle handle, uint8_t* answer, uint16_t* copied) {
  if (answer == nullptr) return status::kNullBuffer;
  const auto request = link::RequestFrame::make(kCommandReset, kMainContact, link::AddressField::none());
  link::ReplyFrame reply;
  const StatusCode result = transact_attempts(handle, request, reply, kResetAttempts);
  if (result != status::kOk) return result;
  // Checked before the copy, so a refused answer leaves the caller's buffer untouched: 300 bytes
  // pass, 301 do not.
  if (reply.length() > kMaxAnswerToReset) return status::kBadLength;
  std::copy(reply.data().begin(), reply.data().end(), answer);
  if (copied != nullptr) *copied = reply.length();
  return status::kOk;
}

StatusCode set_card_baud(DeviceHandle handle, uint8_t slot, uint8_t code) {
  uint8_t card_type = 0;
  // A slot outside the range is refused before anything is sent. Slot 5 gives card-type byte 0x25;
  // slot 6 gives kBadSlot.
  const StatusCode bad_slot = card_type_for_slot(slot, card_type);
  if (bad_slot != status::kOk) return bad_slot;
  const uint8_t payload[1] = {code};
  return link::exchange(handle,
                        link::RequestFrame::make(kCommandSpeedCode, card_type, link::AddressField::none(), payload));
}

}  // namespace yurn::cards::cpu
