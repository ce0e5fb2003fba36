// SPDX-License-Identifier: MIT
#include "pcsc/status_words.h"

#include <array>

namespace yurn::pcsc {
namespace {

// 0 marks a code after which there is no card (or no reader) to answer.
constexpr uint16_t kNoAnswer = 0;

struct CodeRow {
  StatusCode code;
  uint16_t status_word;
};

constexpr std::array kCodes{
    CodeRow{status::kOk, kSwOk},
    CodeRow{status::kBadAddress, kSwNotFound},
    CodeRow{status::kBadLength, kSwWrongLength},
    // A verified write whose bytes did not stick: protected memory.
    CodeRow{status::kWriteFailed, kSwProtected},
    CodeRow{status::kNoCard86, kNoAnswer},
    CodeRow{status::kNoCard89, kNoAnswer},
    CodeRow{status::kTimeout, kNoAnswer},
    CodeRow{status::kNoLink, kNoAnswer},
    CodeRow{status::kBadCheckByte, kNoAnswer},
    CodeRow{status::kBadStartByte, kNoAnswer},
    CodeRow{status::kPortBusy, kNoAnswer},
    CodeRow{status::kHidSendFailed, kNoAnswer},
    CodeRow{status::kHidReportMismatch, kNoAnswer},
    CodeRow{status::kHidTimeout, kNoAnswer},
    CodeRow{status::kHidNoHandle, kNoAnswer},
};

}  // namespace

std::optional<uint16_t> status_word_of(StatusCode code) {
  for (const CodeRow& row : kCodes) {
    if (row.code != code) continue;
    if (row.status_word == kNoAnswer) return std::nullopt;
    return row.status_word;
  }
  // Any other refusal (a failed read, a reader status) is the memory's.
  return kSwMemoryFailure;
}

}  // namespace yurn::pcsc
