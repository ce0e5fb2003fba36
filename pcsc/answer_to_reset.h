// SPDX-License-Identifier: MIT
// Where a card's answer to reset ends, from its own structure: the reader
// hands over its whole reply, which may carry more than the answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace yurn::pcsc {

// The answer's length (TS, T0, the interface bytes, the historical bytes,
// TCK when a protocol other than T=0 is offered); nullopt when the bytes
// end before it does.
std::optional<size_t> answer_to_reset_length(std::span<const uint8_t> bytes);

}  // namespace yurn::pcsc
