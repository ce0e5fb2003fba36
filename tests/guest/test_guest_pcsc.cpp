// SPDX-License-Identifier: MIT
// The PC/SC driver in a real pcscd inside the guest, on the FTDI adapter
// of root-hub port 4: the card answers, then the adapter is pulled. The
// reader then reports the loss, the connection fails, and pcscd goes on
// running without spinning on the dead line.
#include <gtest/gtest.h>
#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guest_env.h"

namespace {

constexpr int kPcscUsbPort = 4;
// pcscd appends the two numbers to the configured FRIENDLYNAME, so this must change together with
// the name SetUp writes.
constexpr char kReaderName[] = "YURN_32 guest reader 00 00";
constexpr char kSocket[] = "/run/pcscd/pcscd.comm";

// User and system time of a process, in clock ticks (/proc/PID/stat).
long process_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or parentheses, so fields
  // are counted from the last one. A process that is gone gives no text and -1.
  const size_t end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) return -1;
  std::istringstream fields(text.substr(end_of_name + 2));
  std::string field;
  long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// kill alone would still succeed on a child that has exited but was not reaped; waitpid returns 0
// only while the child has not ended.
bool running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0 && kill(pid, 0) == 0; }

class PcscdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string node = guest::usb_tty_at_port(kPcscUsbPort);
    ASSERT_FALSE(node.empty());
    mkdir("/tmp/reader.conf.d", 0755);
    // The temporary stream closes at the end of this statement, so the configuration is complete
    // before the fork.
    std::ofstream("/tmp/reader.conf.d/yurn") << "FRIENDLYNAME \"YURN_32 guest reader\"\nDEVICENAME " << node
                                             << ":115200\nLIBPATH /bin/libifd_yurn.so\n";
    daemon = fork();
    if (daemon == 0) {
      // Its messages stay out of the console the host reads.
      const int log = open("/tmp/pcscd.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      // With -f pcscd stays in the foreground, so the forked pid remains the daemon's own for the
      // tick counts and for SIGTERM.
      execl("/bin/pcscd", "pcscd", "-f", "-c", "/tmp/reader.conf.d", static_cast<char*>(nullptr));
      _exit(127);
    }
    struct stat st {};
    // Waits up to 10 s (200 times 50 ms) for the socket. If it never appears, the assertion on the
    // context below reports it.
    for (int i = 0; i < 200 && stat(kSocket, &st) != 0; ++i) usleep(50'000);
    ASSERT_EQ(SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context), SCARD_S_SUCCESS);
  }
  // Runs after a failed SetUp too, hence the guards. The context is released while the daemon can
  // still answer.
  void TearDown() override {
    if (context != 0) SCardReleaseContext(context);
    if (daemon > 0) {
      kill(daemon, SIGTERM);
      waitpid(daemon, nullptr, 0);
    }
  }
  pid_t daemon = -1;
  SCARDCONTEXT context = 0;
};

TEST_F(PcscdTest, ThePulledAdapterIsReportedAndPcscdGoesOn) {
  SCARDHANDLE card = 0;
  DWORD protocol = 0;
  ASSERT_EQ(SCardConnect(context, kReaderName, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card,
                         &protocol),
            SCARD_S_SUCCESS);
  // The header passed to SCardTransmit has to match the protocol that the connect settled on.
  const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
  // READ BINARY of 4 bytes at offset 0; the reply is those 4 bytes and the status 90 00, 6 in all.
  const BYTE read[] = {0xFF, 0xB0, 0x00, 0x00, 0x04};
  BYTE reply[258] = {};
  // Holds the buffer's capacity going in and the reply's length coming out, so it is set again
  // before the second transmit.
  DWORD length = sizeof reply;
  ASSERT_EQ(SCardTransmit(card, pci, read, sizeof read, nullptr, reply, &length), SCARD_S_SUCCESS);
  ASSERT_EQ(length, 6u);
  EXPECT_EQ(std::vector<BYTE>(reply, reply + 6), (std::vector<BYTE>{0xA2, 0x13, 0x10, 0x91, 0x90, 0x00}));

  SCARD_READERSTATE state{};
  state.szReader = kReaderName;
  // With UNAWARE and a zero timeout the call returns the present state at once: the proof that the
  // card was seen before the pull.
  state.dwCurrentState = SCARD_STATE_UNAWARE;
  ASSERT_EQ(SCardGetStatusChange(context, 0, &state, 1), SCARD_S_SUCCESS);
  ASSERT_NE(state.dwEventState & SCARD_STATE_PRESENT, 0u);

  guest::tell_host("pull " + std::to_string(kPcscUsbPort));
  // Handing the last seen state back makes the next call block until something differs from it,
  // instead of returning at once.
  state.dwCurrentState = state.dwEventState;
  const DWORD lost = SCARD_STATE_EMPTY | SCARD_STATE_MUTE | SCARD_STATE_UNAVAILABLE | SCARD_STATE_UNKNOWN;
  // At most ten waits of 1 s. A change that is not a loss only updates the state and the wait goes
  // on.
  for (int i = 0; i < 10 && (state.dwEventState & lost) == 0; ++i) {
    SCardGetStatusChange(context, 1000, &state, 1);
    state.dwCurrentState = state.dwEventState;
  }
  std::printf("@@guest measure pcscd: reader state 0x%lx after the pull\n",
              static_cast<unsigned long>(state.dwEventState));
  EXPECT_NE(state.dwEventState & lost, 0u) << "the reader still reports its card";
  length = sizeof reply;
  EXPECT_NE(SCardTransmit(card, pci, read, sizeof read, nullptr, reply, &length), SCARD_S_SUCCESS);
  SCardDisconnect(card, SCARD_LEAVE_CARD);

  // Two seconds of pcscd's polling of the dead line.
  const long before = process_ticks(daemon);
  // The loss has been awaited by now, so the sample covers pcscd's steady behaviour and not its
  // handling of the removal.
  sleep(2);
  const long used = process_ticks(daemon) - before;
  const long ticks_per_s = sysconf(_SC_CLK_TCK);
  std::printf("@@guest measure pcscd: %ld of %ld ticks in 2 s after the pull\n", used, 2 * ticks_per_s);
  EXPECT_TRUE(running(daemon)) << "pcscd did not survive the pull";
  // A tenth of one processor: at 100 ticks per second the limit is 20 of 200 ticks, while a busy
  // loop would come near 200.
  EXPECT_LT(used, 2 * ticks_per_s / 10);

  // Restores the adapter, so that the port has its node again when the test ends.
  guest::tell_host("plug " + std::to_string(kPcscUsbPort));
  EXPECT_FALSE(guest::wait_for_usb_tty(kPcscUsbPort, 15'000).empty()) << "the adapter did not come back";
}

}  // namespace
