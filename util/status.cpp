// SPDX-License-Identifier: MIT
#include "util/status.h"

#include <array>
#include <cstddef>

namespace yurn::status {

namespace {

constexpr char kReaderStatusPrefix[] = "reader status 0x";
// sizeof counts the literal's closing zero byte, so 1 comes off: 17 - 1 = 16 characters.
constexpr std::size_t kPrefixLength = sizeof kReaderStatusPrefix - 1;
// "reader status 0xNN" and its zero byte.
constexpr std::size_t kReaderStatusTextSize = kPrefixLength + 3;
// One text for each value a status byte can take, 0 to 255; text() uses the same number as its
// lower bound, so the two stay in step.
constexpr int kReaderStatusCount = 256;

using ReaderStatusText = std::array<char, kReaderStatusTextSize>;

// Needs a value of at most 255, since the high digit is picked by value >> 4 and only 0 to 15
// select a hex digit.
constexpr ReaderStatusText reader_status_text(unsigned value) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  // The braces zero the whole array, and the last element, which nothing below writes, ends the
  // string.
  ReaderStatusText text{};
  for (std::size_t i = 0; i < kPrefixLength; ++i) text[i] = kReaderStatusPrefix[i];
  // For 0x94 the high nibble gives '9' and the low one '4'.
  text[kPrefixLength] = kHexDigits[value >> 4];
  text[kPrefixLength + 1] = kHexDigits[value & 0x0F];
  return text;
}

// Every reader status's text built once, at compile time: the texts stay
// valid for the life of the process and no call overwrites another's.
constexpr std::array<ReaderStatusText, kReaderStatusCount> kReaderStatusTexts = [] {
  std::array<ReaderStatusText, kReaderStatusCount> texts{};
  // The index is the status byte itself, so text() can look up -code directly.
  for (int value = 0; value < kReaderStatusCount; ++value) texts[value] = reader_status_text(value);
  return texts;
}();

}  // namespace

// Named codes are matched first, so -134 reads "no card in the reader" although the table also
// holds an entry for 0x86.
const char* text(int32_t code) {
  switch (code) {
    case kOk: return "success";
    case kHidSendFailed: return "HID send failed";
    case kHidReportMismatch: return "HID report mismatch";
    case kHidTimeout: return "HID reply time-out";
    case kHidNoHandle: return "HID transfer without a device handle";
    case kReadFailed: return "read failed";
    case kWriteFailed: return "write failed or read-back differs";
    case kReaderStatus83: return "reader status 0x83 (a reader is answering)";
    case kTimeout: return "reply time-out";
    case kNotThisCard: return "not this card";
    case kNoCard86: return "no card in the reader";
    case kNoCard89: return "no card in the reader";
    case kValueTooSmall: return "value too small";
    case kNoLink: return "no link to the reader";
    case kBadCheckByte: return "bad check byte";
    case kOutOfReach: return "out of reach";
    case kBadStartByte: return "bad start byte";
    case kBadLength: return "bad length";
    case kBadAddress: return "bad address";
    case kReaderBusy94: return "reader busy";
    case kPortBusy: return "port busy";
    case kNullBuffer: return "null buffer";
    case kBadSlot: return "bad slot";
    case kScriptFailed: return "script failed";
    default: break;
  }
  // Both bounds are tested before the negation, which keeps the index within 1 to 255 and never
  // negates the smallest int32_t. For example, -130 gives index 130, "reader status 0x82", while
  // -256 and unnamed positive codes fall through to "unknown code".
  if (code < 0 && code > -kReaderStatusCount) return kReaderStatusTexts[-code].data();
  return "unknown code";
}

}  // namespace yurn::status
