// SPDX-License-Identifier: MIT
// The POSIX platform touches only descriptors it opened, ends a read on a
// hung-up line, waits out a byte's line time for an empty transmitter, and
// keeps its table of descriptors sound when two threads drive two readers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "link/serial.h"
#include "platform/platform.h"
#include "platform/posix/posix_platform.h"
#include "session/session.h"
#include "state/process_values.h"
#include "util/status.h"

namespace {

using yurn::platform::native;
using yurn::platform::OpenStatus;
using yurn::platform::OsHandle;
namespace status = yurn::status;

// A pseudo-terminal whose slave the platform opens as a serial port.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    path = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
  // Opens the slave with the session's read and write limits.
  OsHandle open_port() const {
    const auto opened = native().serial_open(path);
    if (opened.status != OpenStatus::kOpened) return -1;
    yurn::platform::SerialTimeouts t;
    t.read_interval = 200;
    t.read_total_per_byte = 150;
    t.write_total_constant = 200;
    native().serial_set_timeouts(opened.handle, t);
    yurn::platform::SerialLineState line;
    native().serial_get_state(opened.handle, line);
    line.binary = true;
    line.out_xon_xoff = false;
    line.in_xon_xoff = false;
    native().serial_set_state(opened.handle, line);
    return opened.handle;
  }
  int master = -1;
  std::string path;
};

bool descriptor_open(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// A descriptor the platform never opened: the write end of a pipe, whose
// read end shows whether anything reached it.
struct ForeignPipe {
  ForeignPipe() {
    if (pipe(ends) == 0) fcntl(ends[0], F_SETFL, O_NONBLOCK);
  }
  ~ForeignPipe() {
    close(ends[0]);
    close(ends[1]);
  }
  bool received_nothing() const {
    uint8_t byte = 0;
    return read(ends[0], &byte, 1) < 0 && errno == EAGAIN;
  }
  int ends[2] = {-1, -1};
};

TEST(PosixHandles, AForeignDescriptorIsNeitherWrittenNorClosed) {
  ForeignPipe foreign;
  const OsHandle handle = foreign.ends[1];
  ASSERT_GE(handle, 0);
  const uint8_t frame[3] = {0xAA, 0xB0, 0x00};
  auto& os = native();
  EXPECT_FALSE(os.serial_write(handle, frame, sizeof frame).ok);
  EXPECT_FALSE(os.serial_wait_tx_empty(handle));
  uint8_t got = 0;
  EXPECT_FALSE(os.serial_read(handle, &got, 1).ok);
  EXPECT_FALSE(os.hid_set_feature(handle, frame, sizeof frame));
  EXPECT_FALSE(os.close_handle(handle));
  for (const int32_t link_kind : {1, 2}) {
    yurn::process_values().link_kind = link_kind;
    EXPECT_EQ(yurn::session::ic_exit(handle), status::kNoLink) << link_kind;
  }
  yurn::reset_process_values();
  EXPECT_TRUE(foreign.received_nothing());
  EXPECT_TRUE(descriptor_open(handle));
}

TEST(PosixHandles, AClosedPortsNumberReusedByAnotherFileIsLeftAlone) {
  Pty pty;
  const OsHandle port = pty.open_port();
  ASSERT_GT(port, 0);
  ASSERT_TRUE(native().close_handle(port));
  // The next descriptor the process opens takes the freed number.
  ForeignPipe reuser;
  ASSERT_TRUE(reuser.ends[0] == port || reuser.ends[1] == port);
  const uint8_t byte = 0xAA;
  EXPECT_FALSE(native().serial_write(port, &byte, 1).ok);
  EXPECT_FALSE(native().close_handle(port));
  EXPECT_TRUE(descriptor_open(port));
}

TEST(PosixHandles, ClosingHandleZeroFailsAndKeepsStandardInput) {
  yurn::reset_process_values();
  const bool stdin_was_open = descriptor_open(STDIN_FILENO);
  EXPECT_EQ(yurn::session::ic_exit(0), status::kNoLink);
  EXPECT_EQ(descriptor_open(STDIN_FILENO), stdin_was_open);
}

// With standard input closed, the next file opened would get descriptor 0,
// which the library reads as "no device".
TEST(PosixHandles, AHidDeviceIsNeverOpenedAsDescriptorZero) {
  const int saved_stdin = dup(STDIN_FILENO);
  ASSERT_GE(saved_stdin, 0);
  ASSERT_EQ(close(STDIN_FILENO), 0);
  const OsHandle device = native().hid_open("/dev/null");
  const bool zero_left_free = !descriptor_open(STDIN_FILENO);
  ASSERT_EQ(dup2(saved_stdin, STDIN_FILENO), STDIN_FILENO);
  close(saved_stdin);
  EXPECT_GT(device, 0);
  EXPECT_TRUE(zero_left_free);
  EXPECT_TRUE(native().close_handle(device));
  // Ending a HID session on handle 0 closes nothing.
  yurn::process_values().link_kind = 1;
  EXPECT_EQ(yurn::session::ic_exit(0), status::kNoLink);
  yurn::reset_process_values();
  EXPECT_TRUE(descriptor_open(STDIN_FILENO));
}

TEST(PosixHandles, AHungUpLineFailsTheReadAndEveryLaterCall) {
  Pty pty;
  const OsHandle port = pty.open_port();
  ASSERT_GT(port, 0);
  if (ioctl(port, TIOCVHANGUP) != 0) GTEST_SKIP() << "hang-up needs CAP_SYS_ADMIN";
  uint8_t got = 0;
  EXPECT_FALSE(native().serial_read(port, &got, 1).ok);
  EXPECT_FALSE(native().serial_read(port, &got, 4).ok);
  EXPECT_FALSE(native().serial_write(port, &got, 1).ok);
  EXPECT_FALSE(native().serial_wait_tx_empty(port));
  // The link's one-byte read returns its code rather than waiting out its limit.
  EXPECT_EQ(yurn::link::serial_read_byte(port, &got, 2000), status::kReadFailed);
  native().close_handle(port);
}

// A pseudo-terminal hands a byte on at once and shows no shift register:
// the wait still lasts the byte's own line time.
TEST(PosixHandles, TheWaitAfterAByteLastsItsLineTime) {
  Pty pty;
  const OsHandle port = pty.open_port();
  ASSERT_GT(port, 0);
  yurn::platform::SerialLineState line;
  ASSERT_TRUE(native().serial_get_state(port, line));
  line.baud = 1200;  // 8.3 ms a byte in 8N1
  ASSERT_TRUE(native().serial_set_state(port, line));
  const uint8_t byte = 0x55;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(native().serial_write(port, &byte, 1).count, 1u);
  EXPECT_TRUE(native().serial_wait_tx_empty(port));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(8333));
  native().close_handle(port);
}

// Each thread opens, uses and closes its own reader again and again, so
// the table of descriptors sees inserts, finds and erases from both.
void drive_reader(const Pty& pty, std::atomic<int>& failures) {
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    const OsHandle port = pty.open_port();
    if (port <= 0) {
      ++failures;
      continue;
    }
    const uint8_t sent = static_cast<uint8_t>(round);
    uint8_t echoed = 0;
    uint8_t got = 0;
    if (native().serial_write(port, &sent, 1).count != 1 || !native().serial_wait_tx_empty(port) ||
        read(pty.master, &echoed, 1) != 1 || write(pty.master, &echoed, 1) != 1 ||
        native().serial_read(port, &got, 1).count != 1 || got != sent) {
      ++failures;
    }
    if (!native().close_handle(port)) ++failures;
  }
}

TEST(PosixTwoReaders, TwoThreadsEachDriveTheirOwnPort) {
  Pty first;
  Pty second;
  ASSERT_FALSE(first.path.empty());
  ASSERT_FALSE(second.path.empty());
  std::atomic<int> failures{0};
  std::thread a(drive_reader, std::cref(first), std::ref(failures));
  std::thread b(drive_reader, std::cref(second), std::ref(failures));
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
