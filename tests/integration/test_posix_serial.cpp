// SPDX-License-Identifier: MIT
// The POSIX serial port on a real pseudo-terminal: read limits as the
// Windows time-outs define them, exclusive opens, names of COM ports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_platform.h"

namespace {

using yurn::platform::native;
using yurn::platform::OpenStatus;
using yurn::platform::SerialTimeouts;

// Opens a pseudo-terminal for each test and lets the platform drive its slave side as a serial
// port, while the test plays the reader on the master side. SetUp configures the line and its time
// limits as a session would, so the tests start from an open port. The device name test needs no
// port and stands outside the fixture.
class PosixSerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // A failed assertion here skips the test body, but TearDown still runs; the -1 defaults let it
    // tell what was opened.
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    // The slave cannot be opened until it has been granted and unlocked, so both calls come before
    // serial_open.
    ASSERT_EQ(unlockpt(master), 0);
    path = ptsname(master);
    const auto opened = native().serial_open(path);
    ASSERT_EQ(opened.status, OpenStatus::kOpened);
    port = opened.handle;
    yurn::platform::SerialLineState line;
    // The state is read first so that the fields not set below keep the values the port reported.
    ASSERT_TRUE(native().serial_get_state(port, line));
    // The session's line: 8N1, binary, no software flow control, at a
    // speed that has no B constant.
    line.baud = 28800;
    line.binary = true;
    line.out_xon_xoff = false;
    line.in_xon_xoff = false;
    ASSERT_TRUE(native().serial_set_state(port, line));
    SerialTimeouts t;
    t.read_interval = 200;
    t.read_total_per_byte = 150;
    t.write_total_constant = 200;
    ASSERT_TRUE(native().serial_set_timeouts(port, t));
  }
  void TearDown() override {
    // The port is closed before the master, since closing the master hangs up the slave.
    if (port > 0) native().close_handle(port);
    close(master);
  }
  int master = -1;
  int port = -1;
  std::string path;
};

TEST_F(PosixSerialTest, LineSettingsTakeAnySpeed) {
  yurn::platform::SerialLineState line;
  ASSERT_TRUE(native().serial_get_state(port, line));
  EXPECT_EQ(line.baud, 28800u);
  EXPECT_EQ(line.data_bits, 8);
  EXPECT_FALSE(line.out_xon_xoff);
}

// The three bytes are queued before the read begins, so the 8-byte read gets a short answer.
// Running into the interval is not a failure: ok stays true and count tells how much came. The
// buffer starts zeroed, so it is the count, not got[1], that shows the 0x00 arrived.
TEST_F(PosixSerialTest, BlockReadEndsAtTheIntervalOnceBytesFlow) {
  const uint8_t sent[3] = {0x55, 0x00, 0x01};
  ASSERT_EQ(write(master, sent, sizeof sent), 3);
  std::array<uint8_t, 8> got{};
  const auto start = std::chrono::steady_clock::now();
  const auto read = native().serial_read(port, got.data(), 8);
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.count, 3u);
  EXPECT_EQ(got[0], 0x55);
  EXPECT_EQ(got[2], 0x01);
  // The 200 ms interval ends it, well before the 1200 ms total.
  EXPECT_LT(spent, std::chrono::milliseconds(1000));
}

TEST_F(PosixSerialTest, WritesReachTheOtherEnd) {
  const uint8_t byte = 0xAA;
  const auto written = native().serial_write(port, &byte, 1);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.count, 1u);
  native().serial_wait_tx_empty(port);
  uint8_t got = 0;
  // A read on the master blocks until a byte is there, so the test needs no polling.
  ASSERT_EQ(read(master, &got, 1), 1);
  EXPECT_EQ(got, 0xAA);
}

// The fixture already holds the port open. The refusal has a status of its own, distinct from the
// kFailed of a path that does not exist.
TEST_F(PosixSerialTest, SecondOpenIsAccessDenied) {
  EXPECT_EQ(native().serial_open(path).status, OpenStatus::kAccessDenied);
}

TEST(PosixDeviceNames, ComNamesMapToTtyS) {
  using yurn::platform::posix::device_path;
  EXPECT_EQ(device_path("COM1"), "/dev/ttyS0");
  EXPECT_EQ(device_path("\\\\.\\COM12"), "/dev/ttyS11");
  EXPECT_EQ(device_path("COM0"), "COM0");
  EXPECT_EQ(device_path("COM1x"), "COM1x");
  EXPECT_EQ(device_path("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(native().serial_open("/nonexistent/tty").status, OpenStatus::kFailed);
}

}  // namespace
