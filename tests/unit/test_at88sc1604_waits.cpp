// SPDX-License-Identifier: MIT
// How long the AT88SC1604 family waits for a reply: the 1604B's and
// 1604C's writes and erases up to 8000 ms for the first byte, every other
// request (their code writes, and all of the 1604's) the ordinary 2000 ms.
#include <cstdint>
#include <functional>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using sim::SecurityCard;

class At88sc1604WaitTest : public At88scTest<SecurityCard::k1604B> {
 protected:
  // A fresh card, and the late replies of the last case long arrived; a
  // fresh session on the port, so that its first request does not first
  // settle the line after the last case's failure.
  void next_case(SecurityCard model) {
    os.set_now(os.now() + 10000);
    ASSERT_EQ(ic_exit(handle), status::kOk);
    handle = ic_init(0, 115200);
    ASSERT_GT(handle, 0);
    reader.clear_faults();
    use(model).set_slow_reply_ms(0);
  }
  // The elapsed virtual time of a call.
  uint32_t timed(const std::function<int16_t(int32_t)>& run, int16_t& result) {
    const uint32_t start = os.now();
    result = run(handle);
    return os.now() - start;
  }
};

const uint8_t kData[2] = {0x12, 0x34};
uint8_t g_out[2];

struct WaitCase {
  const char* call;
  SecurityCard card;
  std::function<int16_t(int32_t)> run;
  int late_request;  // which request of the call answers late
  int16_t expected;
};

TEST_F(At88sc1604WaitTest, AReplyFiveSecondsLateIsWaitedForOnlyAfterSlowRequests) {
  const WaitCase cases[] = {
      {"swr_1604b", SecurityCard::k1604B, [](int32_t h) { return swr_1604b(h, 1, 0, 2, kData); }, 0, status::kOk},
      {"ser_1604b", SecurityCard::k1604B, [](int32_t h) { return ser_1604b(h, 1, 0, 2); }, 0, status::kOk},
      {"swr_1604c", SecurityCard::k1604C, [](int32_t h) { return swr_1604c(h, 2, 0, 2, kData); }, 0, status::kOk},
      {"ser_1604c", SecurityCard::k1604C, [](int32_t h) { return ser_1604c(h, 2, 0, 2); }, 0, status::kOk},
      {"the write of clrpr_1604b", SecurityCard::k1604B, [](int32_t h) { return clrpr_1604b(h, 1); }, 1,
       status::kOk},
      {"the erase of wsc_1604c", SecurityCard::k1604C, [](int32_t h) { return wsc_1604c(h, 0, 2, kData); }, 0,
       status::kOk},
      {"swr_1604", SecurityCard::k1604, [](int32_t h) { return swr_1604(h, 1, 0, 2, kData); }, 0, status::kTimeout},
      {"ser_1604", SecurityCard::k1604, [](int32_t h) { return ser_1604(h, 1, 0, 2); }, 0, status::kTimeout},
      {"the 0x66 of wsc_1604b", SecurityCard::k1604B, [](int32_t h) { return wsc_1604b(h, 3, 2, kData); }, 1,
       status::kTimeout},
      {"srd_1604b", SecurityCard::k1604B, [](int32_t h) { return srd_1604b(h, 0, 0, 2, g_out); }, 0,
       status::kTimeout},
      {"csc_1604c", SecurityCard::k1604C, [](int32_t h) { return csc_1604c(h, 0, 2, kData); }, 0, status::kTimeout},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.call);
    next_case(c.card);
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kLateFirstByte, .delay_ms = 5000, .after = c.late_request});
    EXPECT_EQ(c.run(handle), c.expected);
  }
}

struct LimitCase {
  const char* call;
  SecurityCard card;
  std::function<int16_t(int32_t)> run;
  int silent_request;  // which request of the call gets no reply
  uint32_t limit_ms;
};

TEST_F(At88sc1604WaitTest, TheVirtualClockShowsBothLimits) {
  const LimitCase cases[] = {
      {"swr_1604b", SecurityCard::k1604B, [](int32_t h) { return swr_1604b(h, 1, 0, 2, kData); }, 0, 8000},
      {"ser_1604c", SecurityCard::k1604C, [](int32_t h) { return ser_1604c(h, 1, 0, 2); }, 0, 8000},
      {"swr_1604", SecurityCard::k1604, [](int32_t h) { return swr_1604(h, 1, 0, 2, kData); }, 0, 2000},
      {"the 0x66 of wesc_1604b", SecurityCard::k1604B, [](int32_t h) { return wesc_1604b(h, 1, 2, kData); }, 1,
       2000},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.call);
    next_case(c.card);
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kSilent, .after = c.silent_request});
    int16_t result = 0;
    const uint32_t elapsed = timed(c.run, result);
    EXPECT_EQ(result, status::kTimeout);
    // The wait, and little else: the two limits lie far apart.
    EXPECT_GE(elapsed, c.limit_ms);
    EXPECT_LT(elapsed, c.limit_ms + 500);
  }
}

// The models of the slow variants answer their writes and erases 3 s late
// unless told otherwise; the 1604 and every code write answer at once.
TEST_F(At88sc1604WaitTest, TheSlowModelsAnswerLate) {
  int16_t result = 0;
  EXPECT_GE(timed([](int32_t h) { return swr_1604b(h, 1, 0, 2, kData); }, result), 3000u);
  EXPECT_EQ(result, status::kOk);
  EXPECT_GE(timed([](int32_t h) { return ser_1604b(h, 1, 0, 2); }, result), 3000u);
  EXPECT_EQ(result, status::kOk);
  card().set_slow_reply_ms(6000);
  EXPECT_GE(timed([](int32_t h) { return ser_1604b(h, 1, 0, 2); }, result), 6000u);
  EXPECT_EQ(result, status::kOk);
  card().set_slow_reply_ms(0);
  EXPECT_LT(timed([](int32_t h) { return ser_1604b(h, 1, 0, 2); }, result), 100u);

  use(SecurityCard::k1604C);
  uint8_t out[2] = {};
  EXPECT_LT(timed([&](int32_t h) { return srd_1604c(h, 0, 0, 2, out); }, result), 100u);
  EXPECT_EQ(result, status::kOk);
  use(SecurityCard::k1604);
  EXPECT_LT(timed([](int32_t h) { return swr_1604(h, 1, 0, 2, kData); }, result), 100u);
  EXPECT_EQ(result, status::kOk);
}

}  // namespace
}  // namespace yurn::testing
