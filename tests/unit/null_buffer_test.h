// SPDX-License-Identifier: MIT
// Tables of calls with one pointer NULL: each must return kNullBuffer,
// send nothing and write nothing through its other pointers, which point
// into a zeroed scratch area.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "sim_fixture.h"

namespace yurn::testing {

inline std::array<uint8_t, 512>& null_test_scratch() {
  alignas(8) static std::array<uint8_t, 512> area{};
  return area;
}

// The valid pointers of a call: into the scratch area.
template <class T = uint8_t>
T* scratch() {
  return reinterpret_cast<T*>(null_test_scratch().data());
}

struct NullCase {
  const char* call;
  std::function<int32_t(int32_t)> run;
};

inline void expect_null_refused(SimFixture& fixture, std::span<const NullCase> cases) {
  auto& area = null_test_scratch();
  for (const NullCase& c : cases) {
    SCOPED_TRACE(c.call);
    area.fill(0);
    EXPECT_EQ(c.run(fixture.handle), status::kNullBuffer);
    EXPECT_TRUE(fixture.frames().empty());
    EXPECT_TRUE(std::all_of(area.begin(), area.end(), [](uint8_t b) { return b == 0; }));
    fixture.reader.clear_requests();
  }
}

}  // namespace yurn::testing
