// SPDX-License-Identifier: MIT
// Command bytes that the AT88SC security cards share, and the checks
// their code and key calls make in common.
#pragma once

#include <array>
#include <cstdint>

#include "link/checked_transfer.h"
#include "util/status.h"

namespace yurn::cards::at88sc {

inline constexpr uint8_t kRead = 0x61;
inline constexpr uint8_t kWrite = 0x60;
// A write into bytes that were just erased: only codes and keys use it.
inline constexpr uint8_t kWriteErased = 0x66;
inline constexpr uint8_t kErase = 0x76;
inline constexpr uint8_t kPresentCode = 0x64;
inline constexpr uint8_t kPresentEraseKey = 0x68;
inline constexpr uint8_t kFuseEmulation = 0x80;
inline constexpr uint8_t kPersonalise = 0x73;

// The identification bytes at address 0 that every probe reads.
inline constexpr int32_t kIdBytes = 2;

// A call that takes one exact length.
template <int32_t kLength>
inline constexpr std::array kLengthIs{link::Check{link::Rule::kLengthEquals, status::kBadLength, kLength}};

// A code, key or zone number that names nothing is a bad address.
inline constexpr std::array kNumberKnown{link::Check{link::Rule::kZoneKnown, status::kBadAddress}};

}  // namespace yurn::cards::at88sc
