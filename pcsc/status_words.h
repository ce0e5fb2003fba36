// SPDX-License-Identifier: MIT
// The status words the driver answers the storage-card commands with, and
// the one table that turns the library's codes into them.
#pragma once

#include <cstdint>
#include <optional>

#include "util/status.h"

namespace yurn::pcsc {

inline constexpr uint16_t kSwOk = 0x9000;
inline constexpr uint16_t kSwWrongLength = 0x6700;
inline constexpr uint16_t kSwProtected = 0x6982;
inline constexpr uint16_t kSwCodeBlocked = 0x6983;
inline constexpr uint16_t kSwMemoryFailure = 0x6581;
inline constexpr uint16_t kSwNotFound = 0x6A82;
inline constexpr uint16_t kSwFunctionNotSupported = 0x6A81;
inline constexpr uint16_t kSwWrongData = 0x6A80;
inline constexpr uint16_t kSwWrongParameters = 0x6A86;
inline constexpr uint16_t kSwClassNotSupported = 0x6E00;
inline constexpr uint16_t kSwInstructionNotSupported = 0x6D00;
// The card refused an authentication answer.
inline constexpr uint16_t kSwVerificationFailed = 0x6300;
// 63 Cx: the code was wrong, x attempts are left.
inline constexpr uint16_t kSwWrongCodeBase = 0x63C0;

// The status word a library code answers with; nullopt when the card or the
// reader is gone, which fails the transmission itself instead.
std::optional<uint16_t> status_word_of(StatusCode code);

}  // namespace yurn::pcsc
