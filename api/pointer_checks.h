// SPDX-License-Identifier: MIT
// The pointer checks every export makes before anything else: a buffer or
// result pointer that the call would read or write must not be NULL.
#pragma once

#include <cstdint>

namespace yurn::api {

// A result pointer (or a zero-terminated text): always used.
constexpr bool missing(const void* pointer) { return pointer == nullptr; }

// A buffer of `units` units: used only when the call moves at least one;
// for a count of 0 or less the call's own checks decide.
constexpr bool missing(const void* buffer, int64_t units) { return buffer == nullptr && units > 0; }

}  // namespace yurn::api
