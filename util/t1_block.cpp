// SPDX-License-Identifier: MIT
#include "util/t1_block.h"

namespace yurn::t1 {

namespace {

// Y(i) in the high nibble of T0 and of every TD: which of TA TB TC TD follow.
constexpr uint8_t kTaPresent = 0x10;
constexpr uint8_t kTbPresent = 0x20;
constexpr uint8_t kTcPresent = 0x40;
constexpr uint8_t kTdPresent = 0x80;
constexpr uint8_t kProtocolMask = 0x0F;
constexpr uint8_t kT1 = 1;
// TS and T0 come before the first interface byte.
constexpr size_t kFirstInterfaceByte = 2;
// TA1 and TA2 are global bytes: the IFSC is TA(3) or later.
constexpr int kFirstSpecificGroup = 3;

}  // namespace

uint8_t ifsc_from_answer_to_reset(std::span<const uint8_t> atr) {
  if (atr.size() < kFirstInterfaceByte) return kDefaultFieldSize;
  uint8_t indicator = atr[1];  // T0, then each TD in turn
  size_t at = kFirstInterfaceByte;
  bool t1_announced = false;
  for (int group = 1;; ++group) {
    // The bytes of group i: TA(i) TB(i) TC(i) TD(i), each if announced.
    if (indicator & kTaPresent) {
      if (at >= atr.size()) return kDefaultFieldSize;
      if (t1_announced) return valid_field_size(atr[at]) ? atr[at] : kDefaultFieldSize;
      ++at;
    }
    if (t1_announced) return kDefaultFieldSize;  // the T=1 group has no TA
    if (indicator & kTbPresent) ++at;
    if (indicator & kTcPresent) ++at;
    if (!(indicator & kTdPresent) || at >= atr.size()) return kDefaultFieldSize;
    indicator = atr[at++];
    t1_announced = (indicator & kProtocolMask) == kT1 && group + 1 >= kFirstSpecificGroup;
  }
}

}  // namespace yurn::t1
