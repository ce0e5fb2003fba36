// SPDX-License-Identifier: MIT
// A virtual reader on an in-process platform, with a session open on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sim/sim_platform.h"
#include "sim/virtual_reader.h"
#include "state/process_values.h"
#include "util/status.h"
#include "yurn_32.h"

namespace yurn::testing {

using Bytes = std::vector<uint8_t>;

// A virtual reader behind an in-process platform of the test's choosing,
// installed in place of the system's for the test; the process values are
// fresh before and after.
template <typename Platform>
class PlatformFixture : public ::testing::Test {
 public:
  void SetUp() override {
    reset_process_values();
    platform::install(&os);
  }
  void TearDown() override {
    platform::install(nullptr);
    reset_process_values();
  }

  sim::VirtualReader reader;
  Platform os{reader};
};

class SimFixture : public PlatformFixture<sim::SimPlatform> {
 public:
  void SetUp() override {
    PlatformFixture::SetUp();
    handle = open_session();
    ASSERT_GT(handle, 0);
    reader.clear_requests();
  }

  // Opens the session the test runs on; a fixture may choose another link.
  virtual int32_t open_session() { return ic_init(0, 115200); }  // "COM1", wired to the reader

  // Requests the reader received since the last clear.
  const std::vector<Bytes>& frames() const { return reader.requests(); }
  void insert(std::unique_ptr<sim::CardModel> card) { reader.insert_card(std::move(card)); }

  int32_t handle = 0;
};

// One call of an export with its arguments, and the code it must return.
struct CallCase {
  const char* call;
  std::function<int16_t(int32_t)> run;
  int16_t expected;
};

// Each call returns its code and nothing reaches the reader.
inline void expect_refused_before_sending(SimFixture& fixture, std::span<const CallCase> cases) {
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(c.run(fixture.handle), c.expected);
    EXPECT_TRUE(fixture.reader.requests().empty());
    fixture.reader.clear_requests();
  }
}

// The XOR of all of a frame's bytes: 0 when its check byte is right.
inline uint8_t xor_of(const Bytes& frame) {
  uint8_t x = 0;
  for (const uint8_t b : frame) x ^= b;
  return x;
}

// "AA 61 00 07" -> bytes.
inline Bytes hex(const std::string& text) {
  Bytes out;
  int nibble = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else continue;
    if (nibble < 0) nibble = v;
    else { out.push_back(static_cast<uint8_t>(nibble << 4 | v)); nibble = -1; }
  }
  return out;
}

}  // namespace yurn::testing
