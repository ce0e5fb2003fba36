// SPDX-License-Identifier: MIT
// The link as a test parameter: a fixture opens its session over serial,
// HID or either parallel-port variant, all wired to the same virtual
// reader, so one test body checks that every link carries the same frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "link/transport.h"
#include "sim/sim_platform.h"
#include "util/status.h"

namespace yurn::testing {

enum class TestLink { kSerial, kHid, kParallelNibble, kParallelByte };

inline constexpr TestLink kEveryLink[] = {TestLink::kSerial, TestLink::kHid, TestLink::kParallelNibble,
                                          TestLink::kParallelByte};

// The base address the parallel-port reader is attached at.
inline constexpr int16_t kTestParallelBase = 888;

// Makes the link's reader reachable on the platform and opens a session
// over it: the session's handle, or the failure ic_init gave.
int32_t open_over(TestLink link, sim::SimPlatform& os);

// The transport a session on this link must use.
const link::Transport& transport_of(TestLink link);

// The code a reader that never answers gives on this link.
StatusCode silence_code(TestLink link);

// "Serial", "Hid", "ParallelNibble", "ParallelByte": the test name suffix.
std::string link_name(const ::testing::TestParamInfo<TestLink>& info);

// Fixture (a SimFixture) with its session opened over the test's link.
template <class Fixture>
class OverEveryLink : public Fixture, public ::testing::WithParamInterface<TestLink> {
 protected:
  int32_t open_session() override { return open_over(GetParam(), this->os); }
  TestLink link() const { return GetParam(); }
};

}  // namespace yurn::testing
