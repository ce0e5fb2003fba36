// SPDX-License-Identifier: MIT
// The frames' check byte: the exclusive OR of a run of bytes, from 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yurn {

constexpr uint8_t xor_bytes(const uint8_t* bytes, size_t count) {
  uint8_t check = 0;
  for (size_t i = 0; i < count; ++i) check = static_cast<uint8_t>(check ^ bytes[i]);
  return check;
}

}  // namespace yurn
