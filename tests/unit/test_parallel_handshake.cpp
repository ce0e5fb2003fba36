// SPDX-License-Identifier: MIT
// The parallel-port handshake register by register: the exact sequences of
// a request and a reply in each variant, the first reply byte's triple
// writes and reads, and every phase's time limit.
#include <memory>
#include <string>

#include "handshake_port.h"
#include "link/parallel.h"
#include "link/transport.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// Drives the parallel transport against a HandshakePort installed as the platform, and compares
// the port's log of register accesses with exact sequences. A log entry is W or R, the register's
// offset from the base, and the value in hex: "W2=24" writes 0x24 to the control register. The
// handle passed to transport_for picks the nibble or the byte variant. Each case begins with
// fresh_port, so its log holds only its own operation.
constexpr uint16_t kBase = 888;
constexpr int32_t kNibble = 6666;
constexpr int32_t kByte = 8888;
// The reply every receive below reads: status 0x12, no data.
const char kReply[] = "55 12 00 00 47";

// A fresh port per case, opened as a session opens it.
class ParallelHandshakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_process_values();
    // The nibble cases run under this value too, so the handle and not the process value decides
    // the variant of a transfer.
    process_values().link_kind = static_cast<int32_t>(LinkKind::kByte);
    fresh_port();
  }
  void TearDown() override {
    // The installed pointer does not own the port, so it is withdrawn before the fixture's members
    // are destroyed.
    platform::install(nullptr);
    reset_process_values();
  }
  void fresh_port() {
    // The assignment below destroys the previous port, so it must be uninstalled first or the
    // platform would point at a dead object.
    platform::install(nullptr);
    port = std::make_unique<HandshakePort>(reader, kBase);
    port->reply = hex(kReply);
    platform::install(port.get());
    ASSERT_TRUE(link::parallel_open(kBase));
    // Drops the writes made by opening, so that expected logs start with the operation under test.
    port->clear_log();
  }
  StatusCode receive(int32_t handle, link::ReplyWait wait = link::ReplyWait::kOrdinary) {
    return link::transport_for(handle).receive(handle, reply, wait);
  }
  StatusCode send(int32_t handle, const Bytes& bytes) {
    return link::transport_for(handle).send(handle, static_cast<int16_t>(bytes.size()), bytes.data());
  }

  // Declared before the port, and so destroyed after it: the port is built on this reader.
  sim::VirtualReader reader;
  std::unique_ptr<HandshakePort> port;
  link::ReplyFrame reply;
};

TEST_F(ParallelHandshakeTest, OpenWritesIdleControlAndData) {
  // Opened a second time because fresh_port has already cleared the log of the first.
  ASSERT_TRUE(link::parallel_open(kBase));
  EXPECT_EQ(port->log(), "W2=24 W0=FF");
}

TEST_F(ParallelHandshakeTest, ARequestGoesOutByteByByteTheSameInBothVariants) {
  struct SendCase {
    Bytes request;
    const char* log;
  };
  // Even an empty request writes the two opening values. Each byte then waits for 80, puts its
  // data out, raises control from 0D to 0F, waits for 00 and returns to 0D. The doubled W2=0D
  // between bytes is the end of one and the start of the next.
  const SendCase cases[] = {
      {{}, "W2=0D W0=FF"},
      {{0xA5}, "W2=0D W0=FF W2=0D R1=80 W0=A5 W2=0F R1=00 W2=0D"},
      {{0xA5, 0x3C},
       "W2=0D W0=FF W2=0D R1=80 W0=A5 W2=0F R1=00 W2=0D W2=0D R1=80 W0=3C W2=0F R1=00 W2=0D"},
  };
  for (const int32_t handle : {kNibble, kByte}) {
    for (const SendCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << handle << " sending " << c.request.size() << " bytes");
      fresh_port();
      EXPECT_EQ(send(handle, c.request), status::kOk);
      EXPECT_EQ(port->log(), c.log);
      EXPECT_EQ(port->latched, c.request);
    }
  }
}

// A nibble travels in the status register as 0x80 plus the half shifted left by 3: 7 gives 0x80 +
// 0x38 = 0xB8, and 4 gives 0xA0. It takes two handshakes per byte, low half first, where the byte
// variant takes one and reads the data register.
TEST_F(ParallelHandshakeTest, AReplyComesInNibblesOrWholeBytes) {
  struct ReceiveCase {
    int32_t handle;
    std::string log;
  };
  // The first byte: every control value written three times, every level
  // and every value read three times; the later bytes once each.
  const ReceiveCase cases[] = {
      {kNibble,
       "W2=26 W2=26 W2=26 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 W2=24 W2=24 W2=24 R1=00 R1=00 R1=00 "
       "W2=26 W2=26 W2=26 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 W2=24 W2=24 W2=24 R1=00 R1=00 R1=00 "
       // 0x12: low half 2 (0x90), then high half 1 (0x88)
       "W2=26 R1=90 R1=90 W2=24 R1=00 W2=26 R1=88 R1=88 W2=24 R1=00 "
       "W2=26 R1=80 R1=80 W2=24 R1=00 W2=26 R1=80 R1=80 W2=24 R1=00 "
       "W2=26 R1=80 R1=80 W2=24 R1=00 W2=26 R1=80 R1=80 W2=24 R1=00 "
       // 0x47: low half 7 (0xB8), then high half 4 (0xA0)
       "W2=26 R1=B8 R1=B8 W2=24 R1=00 W2=26 R1=A0 R1=A0 W2=24 R1=00"},
      {kByte,
       "W2=27 W2=27 W2=27 R1=80 R1=80 R1=80 R0=55 R0=55 R0=55 W2=25 W2=25 W2=25 R1=00 R1=00 R1=00 "
       "W2=27 R1=80 R0=12 W2=25 R1=00 "
       "W2=27 R1=80 R0=00 W2=25 R1=00 "
       "W2=27 R1=80 R0=00 W2=25 R1=00 "
       "W2=27 R1=80 R0=47 W2=25 R1=00"},
  };
  for (const ReceiveCase& c : cases) {
    SCOPED_TRACE(c.handle);
    fresh_port();
    ASSERT_EQ(receive(c.handle), status::kOk);
    EXPECT_EQ(Bytes(reply.raw(), reply.raw() + reply.size()), hex(kReply));
    EXPECT_EQ(port->log(), c.log);
  }
}

TEST_F(ParallelHandshakeTest, ShortGlitchesOfTheReadyLineInTheFirstWaitAreRiddenOut) {
  struct GlitchCase {
    int32_t handle;
    // Status values the port returns first, one per read, before it behaves normally. One or two
    // ready readings followed by a low one do not count; the wait needs three in a row and starts
    // over.
    Bytes glitches;
    const char* log_start;
  };
  const GlitchCase cases[] = {
      {kNibble, {0xF8, 0x00, 0x00, 0x00},
       "W2=26 W2=26 W2=26 R1=F8 R1=00 R1=00 R1=00 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 W2=24"},
      {kNibble, {0xF8, 0xF8, 0x00, 0x00, 0x00},
       "W2=26 W2=26 W2=26 R1=F8 R1=F8 R1=00 R1=00 R1=00 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 R1=A8 W2=24"},
      {kByte, {0x80, 0x00, 0x00, 0x00},
       "W2=27 W2=27 W2=27 R1=80 R1=00 R1=00 R1=00 R1=80 R1=80 R1=80 R0=55 R0=55 R0=55 W2=25"},
      {kByte, {0x80, 0x80, 0x00}, "W2=27 W2=27 W2=27 R1=80 R1=80 R1=00 R1=80 R1=80 R1=80 R0=55 R0=55 R0=55 W2=25"},
  };
  for (const GlitchCase& c : cases) {
    SCOPED_TRACE(c.log_start);
    fresh_port();
    port->status_glitches.assign(c.glitches.begin(), c.glitches.end());
    ASSERT_EQ(receive(c.handle), status::kOk);
    EXPECT_EQ(Bytes(reply.raw(), reply.raw() + reply.size()), hex(kReply));
    // Only the start is compared, because the glitches touch nothing after the first wait.
    EXPECT_EQ(port->log().substr(0, std::string(c.log_start).size()), c.log_start);
  }
}

// What the host writes after the last status read of a failed operation.
std::string writes_after_last_read(const std::string& log) {
  // For "W2=0F R1=00 W2=24" this finds the read and returns "W2=24". A log that ends in a read
  // gives an empty string.
  const size_t last_read = log.rfind(" R");
  const size_t end_of_read = log.find(' ', last_read + 1);
  return end_of_read == std::string::npos ? "" : log.substr(end_of_read + 1);
}

TEST_F(ParallelHandshakeTest, EveryPhaseEndsAtItsLimitWithThePortIdle) {
  enum class Part { kFirstByte, kLaterByte, kWrite };
  struct PhaseCase {
    int32_t handle;
    Part part;
    // Each handshake has two phases, ready and released. A received byte thus takes four in the
    // nibble variant, so its second byte starts at phase 5, and two in the byte variant, where it
    // starts at 3.
    int phase;  // 1-based, counted from the operation's first control write
    link::ReplyWait wait;
    // Only the first phase of a reply depends on the wait: 8000 for kLong, 3000 otherwise. Later
    // phases keep 800 even under kLong.
    uint32_t limit_ms;
  };
  constexpr auto kOrdinary = link::ReplyWait::kOrdinary;
  const PhaseCase cases[] = {
      {kNibble, Part::kFirstByte, 1, kOrdinary, 3000},
      {kNibble, Part::kFirstByte, 1, link::ReplyWait::kLong, 8000},
      {kNibble, Part::kFirstByte, 1, link::ReplyWait::kBulk, 3000},
      {kNibble, Part::kFirstByte, 2, kOrdinary, 800},
      {kNibble, Part::kFirstByte, 3, kOrdinary, 800},
      {kNibble, Part::kFirstByte, 4, link::ReplyWait::kLong, 800},
      {kNibble, Part::kLaterByte, 5, kOrdinary, 800},
      {kNibble, Part::kLaterByte, 6, kOrdinary, 800},
      {kNibble, Part::kLaterByte, 7, link::ReplyWait::kLong, 800},
      {kNibble, Part::kLaterByte, 8, kOrdinary, 800},
      {kNibble, Part::kWrite, 1, kOrdinary, 800},
      {kNibble, Part::kWrite, 2, kOrdinary, 800},
      {kNibble, Part::kWrite, 3, kOrdinary, 800},
      {kByte, Part::kFirstByte, 1, kOrdinary, 3000},
      {kByte, Part::kFirstByte, 1, link::ReplyWait::kLong, 8000},
      {kByte, Part::kFirstByte, 1, link::ReplyWait::kBulk, 3000},
      {kByte, Part::kFirstByte, 2, link::ReplyWait::kLong, 800},
      {kByte, Part::kLaterByte, 3, kOrdinary, 800},
      {kByte, Part::kLaterByte, 4, kOrdinary, 800},
      {kByte, Part::kWrite, 1, kOrdinary, 800},
      {kByte, Part::kWrite, 2, kOrdinary, 800},
      {kByte, Part::kWrite, 4, kOrdinary, 800},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.handle << " part " << static_cast<int>(c.part) << " phase " << c.phase
                                      << " wait " << static_cast<int>(c.wait));
    fresh_port();
    port->stalled_phase = c.phase;
    // Two bytes are sent so that the phases of a second byte exist to be stalled.
    const StatusCode result = c.part == Part::kWrite ? send(c.handle, {0xA5, 0x3C}) : receive(c.handle, c.wait);
    EXPECT_EQ(result, status::kTimeout);
    // Stops the test before the index below could run past the recorded phases.
    ASSERT_GE(port->phase_starts.size(), static_cast<size_t>(c.phase));
    // The time from the start of the stalled phase to the write that puts the port back to idle.
    const uint32_t waited = port->last_control_write() - port->phase_starts[static_cast<size_t>(c.phase - 1)];
    EXPECT_GE(waited, c.limit_ms);
    // Polling may overshoot a little: a limit of 800 accepts 800 to 804 ms.
    EXPECT_LE(waited, c.limit_ms + 4);
    EXPECT_EQ(port->control(), link::kControlIdle);
    // Idle once, or three times in the first byte's handshake.
    EXPECT_EQ(writes_after_last_read(port->log()), c.part == Part::kFirstByte ? "W2=24 W2=24 W2=24" : "W2=24");
  }
}

}  // namespace
}  // namespace yurn::testing
