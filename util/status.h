// SPDX-License-Identifier: MIT
// Status codes returned by every export. 0 is success; a reader status byte s
// comes back as -s; the library's own failures are the named codes below.
#pragma once

#include <cstdint>

namespace yurn {

using StatusCode = int16_t;

namespace status {

inline constexpr StatusCode kOk = 0;
inline constexpr StatusCode kHidSendFailed = -1;
inline constexpr StatusCode kHidReportMismatch = -2;
inline constexpr StatusCode kHidTimeout = -17;
inline constexpr StatusCode kHidNoHandle = -18;
inline constexpr StatusCode kReadFailed = -128;
inline constexpr StatusCode kWriteFailed = -129;
inline constexpr StatusCode kReaderStatus83 = -131;
inline constexpr StatusCode kTimeout = -132;
inline constexpr StatusCode kNotThisCard = -133;
// Reader statuses 0x86 and 0x89: no card in the reader.
inline constexpr StatusCode kNoCard86 = -134;
inline constexpr StatusCode kValueTooSmall = -135;
inline constexpr StatusCode kNoLink = -136;
inline constexpr StatusCode kNoCard89 = -137;
inline constexpr StatusCode kBadCheckByte = -138;
inline constexpr StatusCode kOutOfReach = -141;
inline constexpr StatusCode kBadStartByte = -142;
inline constexpr StatusCode kBadLength = -143;
inline constexpr StatusCode kBadAddress = -144;
// Reader status 0x94: the reader is busy and asks for the request again;
// also what a call returns when it stays busy after its repeats.
inline constexpr StatusCode kReaderBusy94 = -148;
inline constexpr StatusCode kPortBusy = -149;
// A buffer or result pointer that the call reads or writes is NULL;
// nothing is sent.
inline constexpr StatusCode kNullBuffer = -150;
inline constexpr StatusCode kBadSlot = -201;
// exp_dis reports its own failures with this positive code.
inline constexpr StatusCode kScriptFailed = 254;

constexpr StatusCode from_reader_status(uint8_t reader_status) {
  return static_cast<StatusCode>(-static_cast<int>(reader_status));
}

// The reader status byte a code of -1..-255 stands for.
constexpr uint8_t reader_status_of(StatusCode code) { return static_cast<uint8_t>(-code); }

// Reader status bytes that some calls interpret rather than return.
inline constexpr uint8_t kReaderBusyStatus = reader_status_of(kReaderStatus83);
inline constexpr uint8_t kNoCardStatusA = reader_status_of(kNoCard86);
inline constexpr uint8_t kNoCardStatusB = reader_status_of(kNoCard89);
// The busy status after which the flash cards resend their request.
inline constexpr uint8_t kResendStatus = reader_status_of(kReaderBusy94);

// A short English text for a code: the library's own codes and the reader
// statuses with a known meaning say it; other reader statuses read
// "reader status 0xNN". Never null; a static string that no later call
// changes (yurn_status_text hands it to C callers).
const char* text(int32_t code);

}  // namespace status
}  // namespace yurn
