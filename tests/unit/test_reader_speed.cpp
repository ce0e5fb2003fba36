// SPDX-License-Identifier: MIT
// The reader's speed and handshake variant: set_baud's new byte, the speed
// hunts of chk_baud and auto_init against a virtual reader that answers
// only at its own speed, and Init_45's variants.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim_fixture.h"
#include "util/status.h"

namespace yurn::testing {
namespace {

using sim::Fault;

constexpr int16_t kParallelBase = 888;
const Bytes kReadConfig = hex("AA B7 00 07 80 00 00 01 80 00 01 1A");

class ReaderSpeedTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    reader.check_speed = true;
  }
  uint8_t& config() { return reader.memory[sim::kConfigAddress]; }
  uint32_t elapsed_since(uint32_t start) const { return os.now() - start; }
  size_t requests_with_command(uint8_t command) const {
    size_t n = 0;
    for (const Bytes& frame : frames()) n += frame.size() > 1 && frame[1] == command ? 1 : 0;
    return n;
  }
};

TEST_F(ReaderSpeedTest, SetBaudWritesTheNewConfigurationByteThenWaits) {
  struct Case {
    int32_t speed;
    const char* write;
  };
  const Case cases[] = {
      {14, "AA B1 00 06 80 00 00 00 00 34 A9"},      // not a speed: 9600's code
      {115200, "AA B1 00 06 80 00 00 00 00 39 A4"},  // code 9
      {1, "AA B1 00 06 80 00 00 00 00 F5 68"},       // byte-wide: high bits set
      {0, "AA B1 00 06 80 00 00 00 00 05 98"},       // nibble: high bits cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    reader.check_speed = false;
    config() = 0x35;
    reader.clear_requests();
    const uint32_t start = os.now();
    EXPECT_EQ(set_baud(handle, c.speed), status::kOk);
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(frames()[0], kReadConfig);
    EXPECT_EQ(frames()[1], hex(c.write));
    EXPECT_GE(elapsed_since(start), 2000u);
  }
  // A refused write returns its status without the wait.
  reader.inject(Fault{.kind = Fault::Kind::kStatus, .status = 0x21, .after = 1});
  const uint32_t start = os.now();
  EXPECT_EQ(set_baud(handle, 9600), -0x21);
  EXPECT_LT(elapsed_since(start), 2000u);
}

TEST_F(ReaderSpeedTest, ChkBaudFindsTheReadersSpeed) {
  const int open_before = os.open_port_count();
  config() = 0x06;  // 28800
  EXPECT_EQ(chk_baud(0), 28800);
  config() = 0x04;
  EXPECT_EQ(chk_baud(100), 9600);  // port 100 is COM1, as every open takes it
  EXPECT_EQ(os.opened_names().back(), "COM1");
  EXPECT_EQ(os.open_port_count(), open_before);
}

TEST_F(ReaderSpeedTest, ChkBaudWithoutAnAnsweringReader) {
  const int open_before = os.open_port_count();
  const size_t opens_before = os.opened_names().size();
  const size_t speeds_before = os.speeds_set().size();
  reader.inject(Fault{.kind = Fault::Kind::kSilent, .times = -1});
  EXPECT_EQ(chk_baud(0), status::kOutOfReach);
  EXPECT_EQ(os.opened_names().size(), opens_before + 9);
  const std::vector<uint32_t> tried(os.speeds_set().begin() + static_cast<std::ptrdiff_t>(speeds_before),
                                    os.speeds_set().end());
  EXPECT_EQ(tried, (std::vector<uint32_t>{9600, 115200, 38400, 57600, 19200, 28800, 4800, 2400, 1200}));
  EXPECT_EQ(os.open_port_count(), open_before);
  reader.clear_faults();
  reader.check_speed = false;
  reader.inject(Fault{.kind = Fault::Kind::kStatus, .status = 0x83, .times = -1});
  EXPECT_EQ(chk_baud(0), status::kReaderStatus83);
  EXPECT_EQ(os.open_port_count(), open_before);
}

TEST_F(ReaderSpeedTest, ChkBaudOnAParallelPortNamesTheVariant) {
  os.attach_parallel(kParallelBase);
  config() = 0x09;  // nibble
  EXPECT_EQ(chk_baud(kParallelBase), 0);
  config() = 0xF9;  // byte-wide
  const uint32_t start = os.now();
  EXPECT_EQ(chk_baud(kParallelBase), 1);
  EXPECT_GE(elapsed_since(start), 2000u);
}

// A parallel port the process may not use gives the open's own failure:
// nothing goes out on any link (its code is no handle to send on), and no
// second variant is tried after the pause.
TEST_F(ReaderSpeedTest, ChkBaudOnAParallelPortWithoutAccess) {
  const uint32_t start = os.now();
  EXPECT_EQ(chk_baud(kParallelBase), status::kNoLink);
  EXPECT_TRUE(frames().empty());
  EXPECT_LT(elapsed_since(start), 2000u);
}

TEST_F(ReaderSpeedTest, AutoInitAtTheRightSpeedLeavesTheReaderAlone) {
  const int32_t plain = ic_init(0, 115200);
  ASSERT_GT(plain, 0);
  const size_t session_requests = frames().size();
  ic_exit(plain);
  reader.clear_requests();
  const int32_t found = auto_init(0, 115200);
  ASSERT_GT(found, 0);
  EXPECT_EQ(frames().size(), session_requests + 1);  // one get_status0
  EXPECT_EQ(requests_with_command(0xB1), 0u);
  ic_exit(found);
}

TEST_F(ReaderSpeedTest, AutoInitBringsReaderAndHostToTheRequestedSpeed) {
  config() = 0x05;  // 19200
  const int32_t found = auto_init(0, 115200);
  ASSERT_GT(found, 0);
  EXPECT_EQ(config(), 0x09);
  EXPECT_EQ(os.port(found)->line.baud, 115200u);
  ic_exit(found);
}

TEST_F(ReaderSpeedTest, AutoInitFailures) {
  const int open_before = os.open_port_count();
  config() = 0x03;  // 4800: not among the speeds hunted
  EXPECT_EQ(auto_init(0, 115200), status::kOutOfReach);
  EXPECT_EQ(os.open_port_count(), open_before);
  // Speed 0 cannot be set on a port: a failed state write, the port closed.
  config() = 0x09;
  EXPECT_EQ(auto_init(0, 0), status::kNoLink);
  EXPECT_EQ(os.open_port_count(), open_before);
}

TEST_F(ReaderSpeedTest, AutoInitOnTheParallelReaderMakesNoSerialCall) {
  reader.check_speed = false;
  os.attach_parallel(kParallelBase);
  const size_t opens_before = os.opened_names().size();
  const int waits_before = os.wait_tx_empty_calls();
  const size_t speeds_before = os.speeds_set().size();
  const size_t closes_before = os.closes().size();
  reader.inject(Fault{.kind = Fault::Kind::kSilent, .after = 1, .times = -1});
  reader.clear_requests();
  EXPECT_EQ(auto_init(kParallelBase, 1), status::kNoLink);
  EXPECT_GE(frames().size(), 2u);  // opened (the version read), then get_status0 failed
  EXPECT_EQ(os.opened_names().size(), opens_before);
  EXPECT_EQ(os.wait_tx_empty_calls(), waits_before);
  EXPECT_EQ(os.speeds_set().size(), speeds_before);
  EXPECT_EQ(os.closes().size(), closes_before);  // 8888 is no handle of the system's
}

// A HID reader has no line speed to hunt with: its handle is given up,
// and closed, so that the next open finds the reader again.
TEST_F(ReaderSpeedTest, AutoInitOverHidClosesTheHandleItGivesUp) {
  os.hid_devices = {sim::SimPlatform::HidDevice{}};
  reader.check_speed = false;
  reader.inject(Fault{.kind = Fault::Kind::kStatus, .status = 0x21, .times = -1});
  const size_t closes_before = os.closes().size();
  const size_t speeds_before = os.speeds_set().size();
  EXPECT_EQ(auto_init(0, 115200), status::kNoLink);
  ASSERT_EQ(os.closes().size(), closes_before + 1);
  EXPECT_NE(os.closes().back(), handle);  // the HID handle, not the fixture's port
  EXPECT_EQ(os.speeds_set().size(), speeds_before);
}

TEST_F(ReaderSpeedTest, Init45TriesByteWideThenNibble) {
  os.attach_parallel(kParallelBase);
  config() = 0xF9;
  uint32_t start = os.now();
  EXPECT_EQ(Init_45(kParallelBase), 8888);
  EXPECT_LT(elapsed_since(start), 800u);
  reader.nibble_only = true;
  start = os.now();
  EXPECT_EQ(Init_45(kParallelBase), 6666);
  EXPECT_GE(elapsed_since(start), 1600u);
  EXPECT_EQ(config(), 0x0F);
}

TEST_F(ReaderSpeedTest, Init45WithoutAReader) {
  EXPECT_EQ(Init_45(kParallelBase), status::kNoLink);
}

}  // namespace
}  // namespace yurn::testing
