// SPDX-License-Identifier: MIT
// A reply that arrives after its receive gave up is never taken as the
// answer to the next request, and a line that answered in time costs no
// extra wait.
#include <algorithm>
#include <array>

#include "link/late_reply_guard.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

using sim::Fault;

class LateReplyTest : public SimFixture {
 protected:
  uint32_t timed_snr(std::array<uint8_t, 16>& out, StatusCode& result) {
    const uint32_t start = os.now();
    result = srd_snr(handle, static_cast<int16_t>(out.size()), out.data());
    return os.now() - start;
  }
  bool is_serial_number(const std::array<uint8_t, 16>& out) const {
    return std::equal(out.begin(), out.end(), reader.memory.begin() + sim::kSerialNumberAddress);
  }
};

TEST_F(LateReplyTest, LateReplyIsDiscardedBeforeTheNextRequest) {
  // Memory that differs from the serial number, so stale bytes would show.
  std::fill(reader.memory.begin(), reader.memory.begin() + 16, 0xE7);
  reader.inject(Fault{.kind = Fault::Kind::kLateFirstByte, .delay_ms = 2500});
  std::array<uint8_t, 16> memory{};
  ASSERT_EQ(srd_eeprom(handle, 0, 16, memory.data()), status::kTimeout);

  std::array<uint8_t, 16> serial{};
  StatusCode result = 0;
  const uint32_t took = timed_snr(serial, result);
  EXPECT_EQ(result, status::kOk);
  EXPECT_TRUE(is_serial_number(serial));
  EXPECT_EQ(reader.requests().size(), 2u);
  // The settling is bounded, and the reply to the new request came in full.
  EXPECT_GE(took, link::kQuietMs);
  EXPECT_LE(took, link::kSettleLimitMs + 2000u);
  EXPECT_TRUE(reader.outgoing().empty());
}

TEST_F(LateReplyTest, AnswerInTimeAddsNoWaitToTheNextRequest) {
  std::array<uint8_t, 16> serial{};
  StatusCode result = 0;
  const uint32_t first = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  // A reader status is a reply that came whole: nothing to settle after it.
  reader.inject(Fault{.kind = Fault::Kind::kStatus, .status = sim::kStatusBusy});
  EXPECT_EQ(timed_snr(serial, result), first);
  EXPECT_EQ(result, status::from_reader_status(sim::kStatusBusy));
  EXPECT_EQ(timed_snr(serial, result), first);
  EXPECT_EQ(result, status::kOk);
}

TEST_F(LateReplyTest, SettlingAfterAFailureHappensOnce) {
  reader.inject(Fault{.kind = Fault::Kind::kSilent});
  std::array<uint8_t, 16> serial{};
  std::array<uint8_t, 16> memory{};
  StatusCode result = 0;
  EXPECT_EQ(srd_eeprom(handle, 0, 16, memory.data()), status::kTimeout);
  const uint32_t settled = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  const uint32_t plain = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  EXPECT_GE(settled, plain + link::kQuietMs);
}

// A card family's retry resends the failed request at once (its own timing
// holds); the request after it settles, in case an answer is still coming.
TEST_F(LateReplyTest, AResendOfTheFailedRequestGoesAtOnceAndTheNextOtherRequestSettles) {
  reader.inject(Fault{.kind = Fault::Kind::kSilent});
  std::array<uint8_t, 16> serial{};
  StatusCode result = 0;
  EXPECT_EQ(srd_snr(handle, 16, serial.data()), status::kTimeout);
  const uint32_t resent = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  const uint32_t plain = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  EXPECT_EQ(resent, plain);

  std::array<uint8_t, 16> memory{};
  const uint32_t start = os.now();
  ASSERT_EQ(srd_eeprom(handle, 0, 16, memory.data()), status::kOk);
  EXPECT_GE(os.now() - start, link::kQuietMs);
}

// A line that, once it starts, never stops sending: a byte every 10 ms.
class ChatteringPlatform : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  bool chattering = false;
  platform::Transfer serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) override {
    if (!chattering) return SimPlatform::serial_read(port, bytes, count);
    set_now(now() + 10 * count);
    std::fill(bytes, bytes + count, 0xEE);
    return {true, count};
  }
};

TEST(LateReplySettling, ALineThatNeverFallsQuietDelaysTheNextRequestByTheLimitOnly) {
  reset_process_values();
  sim::VirtualReader reader;
  ChatteringPlatform os{reader};
  platform::install(&os);
  const int32_t handle = ic_init(0, 115200);
  ASSERT_GT(handle, 0);
  reader.inject(Fault{.kind = Fault::Kind::kSilent});
  std::array<uint8_t, 16> serial{};
  std::array<uint8_t, 16> memory{};
  EXPECT_EQ(srd_eeprom(handle, 0, 16, memory.data()), status::kTimeout);

  os.chattering = true;
  const uint32_t start = os.now();
  // The request goes out after the limit; its reply is the chatter.
  EXPECT_EQ(srd_snr(handle, 16, serial.data()), status::kBadStartByte);
  EXPECT_GE(os.now() - start, link::kSettleLimitMs);
  EXPECT_LE(os.now() - start, link::kSettleLimitMs + 20u);
  EXPECT_EQ(reader.requests().size(), 2u);
  platform::install(nullptr);
  reset_process_values();
}

}  // namespace
}  // namespace yurn::testing
