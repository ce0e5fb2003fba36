// SPDX-License-Identifier: MIT
// A memory operation as a family states it: the transfer, the zone map its
// arguments are held against, and the argument checks in the family's own
// order, each with the code it returns. One function runs the checks;
// nothing is sent unless all of them pass.
//
// Address-first (the families so far) and count-first orders are both just
// lists; so is a zone check whose failure code is the row's own, or a bound
// check that reports a bad address.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/transfer.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// What one zone of a memory map allows.
struct ZoneLimits {
  // Absolute address of the zone's relative address 0.
  int32_t base = 0;
  // Zone-relative start addresses, and a run of them that is refused.
  Span starts{};
  Span barred{};
  // A count reaches at most end - address.
  int32_t end = 0;
};

inline constexpr size_t kMaxZones = 9;

// The zones a call may name, by number from 0.
struct ZoneMap {
  std::array<ZoneLimits, kMaxZones> zones{};
  size_t count = 0;

  constexpr const ZoneLimits* find(int32_t zone) const {
    return zone >= 0 && static_cast<size_t>(zone) < count ? &zones[static_cast<size_t>(zone)] : nullptr;
  }
};

// A memory without zones: starts 0..last_start, counts up to end - address.
constexpr ZoneMap flat_memory(int32_t last_start, int32_t end, Span barred = {}) {
  return ZoneMap{{ZoneLimits{0, {0, last_start}, barred, end}}, 1};
}

// A memory of `size` units, every one of them a start address.
constexpr ZoneMap flat_memory(int32_t size) { return flat_memory(size - 1, size); }

enum class Rule : uint8_t {
  kCountAtLeastOne,   // count (or length) >= 1
  kZoneKnown,         // the zone (or code or key number) names something
  kAddressInRange,    // among the zone's start addresses and not barred
  kCountWithinBound,  // count <= end - address
  kLengthEquals,      // length == Check::length
  kCountUpTo,         // 0 <= count <= Check::length (a count that travels in a byte)
  kAddressNotNegative,
  kLengthOfTarget,    // length == the named code's or key's own length; a
                      // target that is not known is left to kZoneKnown
};

struct Check {
  Rule rule;
  StatusCode code;
  int32_t length = 0;  // kLengthEquals and kCountUpTo only
};

// A call's arguments. Calls without a zone pass 0; code and key calls pass
// their number as the zone and their length as the count.
struct Arguments {
  int32_t zone = 0;
  int32_t address = 0;
  int32_t count = 0;
};

// What the call's zone argument names: a zone of a memory map, or a code
// or key of a card; nothing when `known` is false.
struct Target {
  bool known = false;
  ZoneLimits zone{};
  int32_t length = 0;  // a code's or key's bytes (kLengthOfTarget)
};

// The code of the first check that fails, in the list's order; 0 when all pass.
StatusCode run_checks(std::span<const Check> checks, const Arguments& args, const Target& target);

// A length argument that has exactly one valid value (-143 otherwise).
constexpr StatusCode check_length(int32_t length, int32_t expected) {
  return length == expected ? status::kOk : status::kBadLength;
}

// Address, then count at least one, then count within the bound.
inline constexpr std::array kAddressFirst{
    Check{Rule::kAddressInRange, status::kBadAddress},
    Check{Rule::kCountAtLeastOne, status::kBadLength},
    Check{Rule::kCountWithinBound, status::kBadLength},
};

struct CheckedTransfer {
  Transfer transfer{};
  ZoneMap zones{};
  std::span<const Check> checks = kAddressFirst;
  // The absolute addresses (zone base + address) whose bytes are codes,
  // keys or passwords: each piece that reaches one carries a secret, and
  // the trace masks its frames.
  std::span<const Span> secret_bytes{};
};

// Runs the checks, then the transfer at the zone's base + address.
StatusCode checked_read(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args, uint8_t* out);
StatusCode checked_write(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args,
                         const uint8_t* data);
StatusCode checked_erase(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args);

}  // namespace yurn::link
