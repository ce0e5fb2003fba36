// SPDX-License-Identifier: MIT
// The AT88SC card tests: a session with one of the security card models
// inserted, and a zone map written out as a test table.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "card_test.h"
#include "sim/cards/at88sc_model.h"

namespace yurn::testing {

template <sim::SecurityCard kCard>
using At88scTest = CardTest<sim::SecurityCardModel, kCard>;

// One zone of one column of a zone map as a card's tables state it: its
// base, its last start address, and the end a count may reach from start a
// (count <= end - a).
struct ZoneColumn {
  int16_t zone;
  int32_t base;
  int16_t last_start;
  int32_t end;
};

// A read, write or erase export with its zone, start and count.
using ZonedCall = std::function<int16_t(int32_t handle, int16_t zone, int16_t address, int16_t count)>;

// Holds the call against the column's edges: count 0, a start before the
// first and after the last, the bound and one past it from the first and
// from the last start. A refused call sends nothing; an accepted one starts
// at absolute base + address in bytes 7 and 8 and goes in pieces of 144.
// A last start from which no count is within the bound is refused with
// kBadLength.
inline void expect_zone_edges(SimFixture& fixture, const ZonedCall& call, const ZoneColumn& column) {
  const auto refused = [&](int16_t address, int32_t count, int16_t expected) {
    SCOPED_TRACE(::testing::Message() << "start " << address << ", count " << count);
    EXPECT_EQ(call(fixture.handle, column.zone, address, static_cast<int16_t>(count)), expected);
    EXPECT_TRUE(fixture.frames().empty());
    fixture.reader.clear_requests();
  };
  const auto accepted = [&](int16_t address, int32_t count) {
    SCOPED_TRACE(::testing::Message() << "start " << address << ", count " << count);
    ASSERT_EQ(call(fixture.handle, column.zone, address, static_cast<int16_t>(count)), 0);
    const size_t pieces = static_cast<size_t>((count + 143) / 144);
    ASSERT_EQ(fixture.frames().size(), pieces);
    const int32_t absolute = column.base + address;
    EXPECT_EQ(fixture.frames()[0][7], absolute >> 8);
    EXPECT_EQ(fixture.frames()[0][8], absolute & 0xFF);
    fixture.reader.clear_requests();
  };
  refused(0, 0, status::kBadLength);
  refused(-1, 1, status::kBadAddress);
  refused(static_cast<int16_t>(column.last_start + 1), 1, status::kBadAddress);
  refused(0, column.end + 1, status::kBadLength);
  accepted(0, 1);
  accepted(0, column.end);
  const int32_t from_last = column.end - column.last_start;
  if (from_last >= 1) {
    accepted(column.last_start, from_last);
    refused(column.last_start, from_last + 1, status::kBadLength);
  } else {
    refused(column.last_start, 1, status::kBadLength);
  }
}

}  // namespace yurn::testing
