// SPDX-License-Identifier: MIT
// The trace masks the frames of every call that reaches a code, key or
// password, whichever call carries it: configuration reads and writes, and
// plain memory reads and writes of cards whose codes lie in their memory.
// The same card's calls that stay clear of them are shown.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "link/trace.h"
#include "sim/card_catalog.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

void collect(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

using Call = std::function<int16_t(int32_t handle, uint8_t* buffer)>;

struct AreaCase {
  const char* card;
  const char* what;
  Call reaching;  // reaches a secret's bytes
  Call clear;     // the same kind of call beside them
};

const uint8_t kBytes[16] = {0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61};

const AreaCase kCases[] = {
    {"sle4428", "memory read over the code",
     [](int32_t h, uint8_t* b) { return srd_4428(h, 1016, 8, b); },
     [](int32_t h, uint8_t* b) { return srd_4428(h, 1000, 16, b); }},
    {"sle4404", "memory read over code and key",
     [](int32_t h, uint8_t* b) { return srd_4404(h, 6, 4, b); },
     [](int32_t h, uint8_t* b) { return srd_4404(h, 0, 8, b); }},
    {"sle4404", "memory write over the key",
     [](int32_t h, uint8_t*) { return swr_4404(h, 43, 1, kBytes); },
     [](int32_t h, uint8_t*) { return swr_4404(h, 20, 1, kBytes); }},
    {"sle4406", "memory read over the code",
     [](int32_t h, uint8_t* b) { return srd_4406(h, 12, 1, b); },
     [](int32_t h, uint8_t* b) { return srd_4406(h, 0, 9, b); }},
    {"at88sc101", "memory read over the erase key",
     [](int32_t h, uint8_t* b) { return srd_101(h, 148, 4, b); },
     [](int32_t h, uint8_t* b) { return srd_101(h, 0, 10, b); }},
    {"at88sc102", "zone read over the code",
     [](int32_t h, uint8_t* b) { return srd_102(h, 0, 0, 12, b); },
     [](int32_t h, uint8_t* b) { return srd_102(h, 0, 0, 10, b); }},
    {"at88sc102", "zone 1 read over its erase key",
     [](int32_t h, uint8_t* b) { return srd_102(h, 1, 60, 8, b); },
     [](int32_t h, uint8_t* b) { return srd_102(h, 1, 0, 8, b); }},
    {"at88sc1604", "zone read over the codes",
     [](int32_t h, uint8_t* b) { return srd_1604(h, 0, 8, 4, b); },
     [](int32_t h, uint8_t* b) { return srd_1604(h, 0, 0, 8, b); }},
    {"at88sc1608", "configuration read over password set 0",
     [](int32_t h, uint8_t* b) { return srdconfig_1608(h, 0x40, 8, b); },
     [](int32_t h, uint8_t* b) { return srdconfig_1608(h, 0x10, 8, b); }},
    {"at88sc1608", "configuration write of a password",
     [](int32_t h, uint8_t*) { return swrconfig_1608(h, 0x41, 3, kBytes); },
     [](int32_t h, uint8_t*) { return swrconfig_1608(h, 0x10, 1, kBytes); }},
    {"at88sc153", "configuration read over the passwords",
     [](int32_t h, uint8_t* b) { return srdconfig_153(h, 0x30, 16, b); },
     [](int32_t h, uint8_t* b) { return srdconfig_153(h, 0x0C, 3, b); }},
    {"at88sc153", "configuration write of a password",
     [](int32_t h, uint8_t*) { return swrconfig_153(h, 0x39, 3, kBytes); },
     [](int32_t h, uint8_t*) { return swrconfig_153(h, 0x18, 1, kBytes); }},
};

class TraceSecretAreaTest : public SimFixture {
 protected:
  void TearDown() override {
    link::set_trace(nullptr, nullptr);
    SimFixture::TearDown();
  }

  // Whether the call's trace masks anything; it must have sent a payload.
  bool masks(const Call& call, bool show_secrets) {
    std::vector<std::string> lines;
    link::set_trace(collect, &lines, show_secrets);
    std::array<uint8_t, 64> buffer{};
    call(handle, buffer.data());
    link::set_trace(nullptr, nullptr);
    EXPECT_GE(lines.size(), 2u);
    for (const std::string& line : lines) {
      if (line.find(" **") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TraceSecretAreaTest, CallsThatReachASecretAreMaskedUnlessShown) {
  for (const AreaCase& c : kCases) {
    SCOPED_TRACE(std::string(c.card) + ": " + c.what);
    insert(sim::make_card(c.card));
    EXPECT_TRUE(masks(c.reaching, false));
    EXPECT_FALSE(masks(c.reaching, true));
    EXPECT_FALSE(masks(c.clear, false));
  }
}

// A transfer in pieces masks the pieces that reach a secret, not the rest.
TEST_F(TraceSecretAreaTest, OnlyThePiecesThatReachASecretAreMasked) {
  insert(sim::make_card("sle4428"));
  std::vector<std::string> lines;
  link::set_trace(collect, &lines);
  std::array<uint8_t, 1024> memory{};
  ASSERT_EQ(srd_4428(handle, 0, 1024, memory.data()), 0);
  link::set_trace(nullptr, nullptr);
  ASSERT_GE(lines.size(), 4u);  // more than one piece
  EXPECT_EQ(lines[1].find(" **"), std::string::npos) << lines[1];
  EXPECT_NE(lines.back().find(" **"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace yurn::testing
