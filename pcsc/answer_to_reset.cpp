// SPDX-License-Identifier: MIT
#include "pcsc/answer_to_reset.h"

namespace yurn::pcsc {
namespace {

constexpr size_t kFormatByte = 1;  // T0, after TS
constexpr uint8_t kHistoricalCount = 0x0F;
constexpr uint8_t kProtocol = 0x0F;
constexpr uint8_t kTdPresent = 0x80;

// TA, TB, TC, TD present: bits 4 to 7 of T0 or of a TD.
size_t interface_bytes(uint8_t indicator) {
  size_t count = 0;
  for (uint8_t bit = 0x10; bit != 0; bit = static_cast<uint8_t>(bit << 1)) {
    if ((indicator & bit) != 0) ++count;
  }
  return count;
}

}  // namespace

std::optional<size_t> answer_to_reset_length(std::span<const uint8_t> bytes) {
  if (bytes.size() <= kFormatByte) return std::nullopt;
  const size_t historical = bytes[kFormatByte] & kHistoricalCount;
  size_t at = kFormatByte;  // the byte whose high bits announce the next group
  bool check_byte = false;
  for (;;) {
    const uint8_t indicator = bytes[at];
    const size_t next = at + interface_bytes(indicator);
    if ((indicator & kTdPresent) == 0) {
      at = next;
      break;
    }
    if (next >= bytes.size()) return std::nullopt;
    // Any protocol but T=0 announced: the answer ends in TCK.
    if ((bytes[next] & kProtocol) != 0) check_byte = true;
    at = next;
  }
  const size_t length = at + 1 + historical + (check_byte ? 1 : 0);
  if (length > bytes.size()) return std::nullopt;
  return length;
}

}  // namespace yurn::pcsc
