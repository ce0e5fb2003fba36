// SPDX-License-Identifier: MIT
#include "cards/memory/sle_common.h"

#include <array>
#include <bit>
#include <span>

#include "link/checked_transfer.h"
#include "link/exchange.h"
#include "link/trace.h"

namespace yurn::cards::sle {

// Carries out the two code-related requests that need no card address. Card type, command and
// sizes come from the caller, so one body serves several card families, and nothing is kept
// between calls. Inputs are settled before sending, and results are stored only after success.
StatusCode send_code(DeviceHandle handle, uint8_t card_type, uint8_t command, int32_t expected, int32_t length,
                     const uint8_t* code) {
  const link::SecretExchanges secret_exchanges;
  const StatusCode checked = link::check_length(length, expected);
  if (checked != status::kOk) return checked;
  const std::span<const uint8_t> payload(code, static_cast<size_t>(expected));
  return link::exchange(handle, link::RequestFrame::make(command, card_type, link::AddressField::none(), payload));
}

StatusCode read_counter_command(DeviceHandle handle, uint8_t card_type, uint8_t command, uint16_t count_field,
                                int16_t* counter) {
  // Only the first reply byte matters, whatever count_field asks for: 0x07 there gives a counter
  // of 3.
  std::array<uint8_t, 1> first{};
  const auto request = link::RequestFrame::with_count(command, card_type, link::AddressField::none(), count_field);
  const StatusCode result = link::exchange(handle, request, first);
  if (result != status::kOk) return result;
  *counter = static_cast<int16_t>(std::popcount(first[0]));
  return status::kOk;
}

}  // namespace yurn::cards::sle
