// SPDX-License-Identifier: MIT
// The T=1 block's fields, shared by the host side that drives a card and
// the virtual card that answers it: NAD PCB LEN INF EDC, the PCB's bits
// for the three kinds of block, and the information field sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace yurn::t1 {

// NAD, PCB, LEN before the information field; the EDC after it.
inline constexpr size_t kNadOffset = 0;
inline constexpr size_t kPcbOffset = 1;
inline constexpr size_t kLenOffset = 2;
inline constexpr size_t kPrologue = 3;
inline constexpr size_t kEpilogue = 1;
inline constexpr size_t kOverhead = kPrologue + kEpilogue;

// PCB: the kind in the top two bits (an I-block's top bit is 0).
inline constexpr uint8_t kKindMask = 0xC0;
inline constexpr uint8_t kInformationKindBit = 0x80;
inline constexpr uint8_t kReceiveReadyKind = 0x80;
inline constexpr uint8_t kSupervisoryKind = 0xC0;
// I-block: the send-sequence number N(S) and the more-data bit M.
inline constexpr uint8_t kSequenceBit = 0x40;
inline constexpr uint8_t kMoreDataBit = 0x20;
// R-block: the receive-sequence number N(R) and the error code.
inline constexpr uint8_t kReceiveSequenceBit = 0x10;
inline constexpr uint8_t kErrorMask = 0x0F;
inline constexpr uint8_t kNoError = 0x00;
inline constexpr uint8_t kEdcError = 0x01;
inline constexpr uint8_t kOtherError = 0x02;
// S-block: a request, or its response with this bit set.
inline constexpr uint8_t kResponseBit = 0x20;
inline constexpr uint8_t kResynchRequest = 0xC0;
inline constexpr uint8_t kIfsRequest = 0xC1;
inline constexpr uint8_t kAbortRequest = 0xC2;
inline constexpr uint8_t kWtxRequest = 0xC3;

// The information field size each side assumes until told otherwise, and
// the range a size may take (0 and 255 are reserved).
inline constexpr uint8_t kDefaultFieldSize = 32;
inline constexpr uint8_t kSmallestFieldSize = 1;
inline constexpr uint8_t kLargestFieldSize = 254;

constexpr bool valid_field_size(unsigned size) { return size >= kSmallestFieldSize && size <= kLargestFieldSize; }

constexpr uint8_t sequence_bit(uint8_t sequence) { return sequence != 0 ? kSequenceBit : uint8_t{0}; }
constexpr uint8_t receive_sequence_bit(uint8_t sequence) { return sequence != 0 ? kReceiveSequenceBit : uint8_t{0}; }

// The card's IFSC: TA(i) (i >= 3) after the first TD(i-1) announcing
// T=1, when the answer to reset has one and it is a valid size; else 32.
uint8_t ifsc_from_answer_to_reset(std::span<const uint8_t> atr);

}  // namespace yurn::t1
