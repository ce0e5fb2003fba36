// SPDX-License-Identifier: MIT
// A reply that arrives after its receive gave up is never taken as the
// answer to the next request, and a line that answered in time costs no
// extra wait.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "link/late_reply_guard.h"
#include "link/serial_speed.h"
#include "sim/cards/flash_models.h"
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

// Setting the port to the speed it already runs at (a speed hunt whose
// first step is the speed the port was opened with) changes nothing on
// the line: the late reply still comes as a frame and must still go.
TEST_F(LateReplyTest, ASpeedSetToTheSameSpeedKeepsTheLateReplyFromAnswering) {
  std::fill(reader.memory.begin(), reader.memory.begin() + 16, 0xE7);
  reader.inject(Fault{.kind = Fault::Kind::kLateFirstByte, .delay_ms = 2500});
  std::array<uint8_t, 16> memory{};
  ASSERT_EQ(srd_eeprom(handle, 0, 16, memory.data()), status::kTimeout);
  ASSERT_EQ(link::set_serial_speed(handle, 115200), status::kOk);

  std::array<uint8_t, 16> serial{};
  StatusCode result = 0;
  timed_snr(serial, result);
  EXPECT_EQ(result, status::kOk);
  EXPECT_TRUE(is_serial_number(serial));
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

// The same request from a later call is no resend: it settles like any
// other, so the late reply to the first call cannot answer it twice.
TEST_F(LateReplyTest, TheSameRequestFromALaterCallSettles) {
  reader.inject(Fault{.kind = Fault::Kind::kSilent});
  std::array<uint8_t, 16> serial{};
  StatusCode result = 0;
  EXPECT_EQ(srd_snr(handle, 16, serial.data()), status::kTimeout);
  const uint32_t again = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  EXPECT_TRUE(is_serial_number(serial));
  const uint32_t plain = timed_snr(serial, result);
  ASSERT_EQ(result, status::kOk);
  EXPECT_GE(again, plain + link::kQuietMs);
}

// Resends inside one call: a card family's retry keeps its own wait, and
// waits past it only for the rest of a reply that had begun.
class LateReplyResendTest : public LateReplyTest {
 protected:
  static constexpr int kProbeRequests = 4;  // the AT45D041 probe's status reads
  static constexpr int16_t kPiece = 16;
  void SetUp() override {
    LateReplyTest::SetUp();
    auto card = std::make_unique<sim::At45d041Model>();
    card_ = card.get();
    insert(std::move(card));
  }
  // A piecewise read whose first piece meets `fault` once; the gap from
  // the faulted request to its resend.
  uint32_t read_with_fault(Fault fault) {
    fault.after = kProbeRequests;
    reader.inject(fault);
    std::array<uint8_t, kPiece> out{};
    EXPECT_EQ(srd_45d041(handle, 0, 0, kPiece, out.data()), status::kOk);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), card_->cells().begin()));
    const std::vector<uint32_t>& times = reader.request_times();
    EXPECT_EQ(times.size(), kProbeRequests + 2u);
    return times.size() == kProbeRequests + 2u ? times.back() - times[kProbeRequests] : 0;
  }
  uint32_t timed_card_state() {
    int16_t state = 0;
    const uint32_t start = os.now();
    EXPECT_EQ(get_status0(handle, &state), status::kOk);
    return os.now() - start;
  }
  sim::At45d041Model* card_ = nullptr;
};

// The next call looks only briefly for a second answer to the resent request.
TEST_F(LateReplyResendTest, AResendKeepsThePartsWaitAndTheNextCallInheritsNoSettling) {
  std::fill(card_->cells().begin(), card_->cells().begin() + kPiece, 0x3C);
  const uint32_t plain = timed_card_state();
  // The read's wait for the first byte or a further byte (rounded up to the
  // end of the read in progress), then the family's 300 ms.
  constexpr uint32_t kRetryWaitMs = 300;
  constexpr uint32_t kReadGranuleMs = 150;
  const struct {
    const char* name;
    Fault fault;
    uint32_t receive_wait_ms;
  } cases[] = {
      {"no reply", {.kind = Fault::Kind::kSilent}, 2000},
      {"reply stopped after two data bytes", {.kind = Fault::Kind::kTruncate, .keep = 6}, 200},
      {"data 420 ms after the header", {.kind = Fault::Kind::kLateByte, .delay_ms = 420, .byte_index = 4}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reader.clear_requests();
    EXPECT_LE(read_with_fault(c.fault), c.receive_wait_ms + kReadGranuleMs + kRetryWaitMs + link::kRestQuietMs);
    EXPECT_LE(timed_card_state(), plain + link::kRestQuietMs);
  }
}

// Each speed the hunts try meets a line that garbles the request: the
// probe's retries go at once, and a new speed needs no settling.
TEST_F(LateReplyTest, SpeedHuntsTakeOnlyTheirOwnWaits) {
  reader.garbles_other_speeds = true;
  ASSERT_TRUE(reader.run_at(1200));
  uint32_t start = os.now();
  EXPECT_EQ(chk_baud(0), 1200);
  // Seven pauses of 500 ms between the nine speeds.
  EXPECT_LT(os.now() - start, 7 * 500 + link::kQuietMs);

  ASSERT_TRUE(reader.run_at(38400));
  start = os.now();
  const int32_t hunted = auto_init(0, 9600);
  EXPECT_GT(hunted, 0);
  // Five probes 100 ms after their speed, and set_baud's 2000 ms.
  EXPECT_LT(os.now() - start, 5 * 100 + 2000 + link::kQuietMs);
  if (hunted > 0) ic_exit(hunted);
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
