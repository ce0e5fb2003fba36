// SPDX-License-Identifier: MIT
#include "cards/cpu/sam.h"

#include <algorithm>

#include "link/exchange.h"

namespace yurn::cards::cpu {

namespace {

// Makes a single attempt, unlike reset() for the main contact, which tries up to four times.
StatusCode reset_once(DeviceHandle handle, uint8_t card_type, int16_t* count, uint8_t* answer) {
  const auto request = link::RequestFrame::make(kCommandReset, card_type, link::AddressField::none());
  link::ReplyFrame reply;
  const StatusCode result = link::transact(handle, request, reply);
  if (result != status::kOk) return result;
  // Keeps the low byte only, so a reply length of 300 (0x12C) copies 44 bytes. At most 255 bytes
  // are written, which is the room the answer buffer must offer.
  const uint16_t copied = reply.length() & 0xFF;
  std::copy_n(reply.data().begin(), copied, answer);
  *count = static_cast<int16_t>(copied);
  return status::kOk;
}

}  // namespace

StatusCode reset_sam(DeviceHandle handle, int16_t* count, uint8_t* answer) {
  return reset_slot(handle, kFirstSamSlot, count, answer);
}

StatusCode reset_slot(DeviceHandle handle, uint8_t slot, int16_t* count, uint8_t* answer) {
  // Has to come before the count is cleared, which writes through the pointer. reset_sam relies on
  // this check too.
  if (count == nullptr || answer == nullptr) return status::kNullBuffer;
  *count = 0;
  uint8_t card_type = 0;
  const StatusCode bad_slot = card_type_for_slot(slot, card_type);
  if (bad_slot != status::kOk) return bad_slot;
  return reset_once(handle, card_type, count, answer);
}

StatusCode select_sam(DeviceHandle handle, uint8_t selection) {
  const uint8_t payload[1] = {selection};
  // The request carries the first SAM's card-type byte whatever the selection; the choice travels
  // only in the payload.
  return link::exchange(handle,
                        link::RequestFrame::make(kCommandSelectSam, kFirstSam, link::AddressField::none(), payload));
}

StatusCode slot_block_exchange(DeviceHandle handle, uint8_t slot, int16_t n, const uint8_t* block, int16_t* len_out,
                               uint8_t* out) {
  // The result pointer is always used; the buffers only for a length above 0.
  if (len_out == nullptr || (n > 0 && (block == nullptr || out == nullptr))) return status::kNullBuffer;
  uint8_t card_type = 0;
  const StatusCode bad_slot = card_type_for_slot(slot, card_type);
  if (bad_slot != status::kOk) return bad_slot;
  Response response;
  const StatusCode result =
      block_exchange(handle, {card_type, FirstCheck::kWholeFrame}, n, block, out, &response);
  if (result == status::kOk) *len_out = response.len_byte;
  return result;
}

}  // namespace yurn::cards::cpu
