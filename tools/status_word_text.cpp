// SPDX-License-Identifier: MIT
#include "tools/status_word_text.h"

#include <array>
#include <cstdio>

namespace yurn::cli {

namespace {

struct Meaning {
  uint16_t word;
  const char* text;
};

constexpr std::array kWords{
    Meaning{0x9000, "success"},
    Meaning{0x6281, "part of the data may be corrupted"},
    Meaning{0x6282, "end of file before Le bytes"},
    Meaning{0x6283, "selected file deactivated"},
    Meaning{0x6400, "execution error"},
    Meaning{0x6581, "memory failure"},
    Meaning{0x6700, "wrong length"},
    Meaning{0x6881, "logical channel not supported"},
    Meaning{0x6882, "secure messaging not supported"},
    Meaning{0x6981, "command incompatible with the file structure"},
    Meaning{0x6982, "security status not satisfied"},
    Meaning{0x6983, "authentication method blocked"},
    Meaning{0x6984, "reference data not usable"},
    Meaning{0x6985, "conditions of use not satisfied"},
    Meaning{0x6986, "command not allowed (no current file)"},
    Meaning{0x6A80, "incorrect data"},
    Meaning{0x6A81, "function not supported"},
    Meaning{0x6A82, "file or application not found"},
    Meaning{0x6A83, "record not found"},
    Meaning{0x6A84, "not enough memory"},
    Meaning{0x6A86, "incorrect P1 P2"},
    Meaning{0x6A88, "referenced data not found"},
    Meaning{0x6B00, "wrong parameters P1 P2"},
    Meaning{0x6D00, "instruction not supported"},
    Meaning{0x6E00, "class not supported"},
    Meaning{0x6F00, "no precise diagnosis"},
};

constexpr uint8_t kMoreBytes = 0x61;
constexpr uint8_t kWrongLe = 0x6C;
constexpr uint8_t kWarning = 0x62;
constexpr uint8_t kVerifyWarning = 0x63;
constexpr uint8_t kCounterMask = 0xF0;
constexpr uint8_t kCounterMarker = 0xC0;
constexpr uint16_t kSuccess = 0x9000;

std::string with_byte(const char* text, uint8_t value) {
  char out[64];
  std::snprintf(out, sizeof out, text, value);
  return out;
}

}  // namespace

std::string status_word_meaning(uint8_t sw1, uint8_t sw2) {
  const auto word = static_cast<uint16_t>(sw1 << 8 | sw2);
  for (const Meaning& m : kWords) {
    if (m.word == word) return m.text;
  }
  if (sw1 == kMoreBytes) return with_byte("%d more bytes to fetch (GET RESPONSE)", sw2);
  if (sw1 == kWrongLe) return with_byte("wrong length: Le %d expected", sw2);
  if (sw1 == kVerifyWarning && (sw2 & kCounterMask) == kCounterMarker) {
    return with_byte("verification failed, %d tries left", sw2 & static_cast<uint8_t>(~kCounterMask));
  }
  if (sw1 == kWarning || sw1 == kVerifyWarning) return "warning";
  return "error";
}

bool status_word_succeeded(uint8_t sw1, uint8_t sw2) {
  return static_cast<uint16_t>(sw1 << 8 | sw2) == kSuccess || sw1 == kMoreBytes;
}

}  // namespace yurn::cli
