// SPDX-License-Identifier: MIT
#include "util/status.h"

#include <cstdio>

namespace yurn::status {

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
  if (code < 0 && code >= -255) {
    // One buffer per thread keeps the function safe to call from anywhere.
    thread_local char buffer[32];
    std::snprintf(buffer, sizeof buffer, "reader status 0x%02X", static_cast<unsigned>(-code));
    return buffer;
  }
  return "unknown code";
}

}  // namespace yurn::status
