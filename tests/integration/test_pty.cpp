// SPDX-License-Identifier: MIT
// The shared library over real termios, against yurn-sim on a
// pseudo-terminal. Real waits cost real time here, so the fault cases are
// few; the unit tests cover the rest on the virtual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/virtual_reader.h"
#include "sim_process.h"
#include "yurn_32.h"

namespace {

// Each test's SimProcess is a local of the test body and is destroyed before TearDown runs, so the
// closing ic_exit comes after the simulator object has gone.
class PtyTest : public ::testing::Test {
 protected:
  void open_reader(SimProcess& sim) {
    ASSERT_FALSE(sim.device().empty());
    handle = ic_init_dev(sim.device().c_str(), 115200);
    ASSERT_GT(handle, 0);
  }
  void TearDown() override {
    // A failed open leaves a negative code in the handle, and a test that never opened leaves 0;
    // neither is a session to close.
    if (handle > 0) ic_exit(handle);
  }
  int32_t handle = 0;
};

TEST_F(PtyTest, SessionCallsOverRealTermios) {
  SimProcess sim({"--reader-version", "RDV-PTY 2.00 TEST1"});
  open_reader(sim);

  // The version text set above is exactly 18 characters, so it fills the buffer with no terminator
  // and is compared by length.
  uint8_t version[18] = {};
  ASSERT_EQ(srd_ver(handle, 18, version), 0);
  EXPECT_EQ(std::memcmp(version, "RDV-PTY 2.00 TEST1", 18), 0);

  std::array<uint8_t, 384> data{};
  // Three is odd, so the first 256 values all differ before the pattern repeats: index 86 gives
  // 258, stored as 2.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 3);
  ASSERT_EQ(swr_eeprom(handle, 0, 384, data.data()), 0);
  std::array<uint8_t, 384> back{};
  ASSERT_EQ(srd_eeprom(handle, 0, 384, back.data()), 0);
  EXPECT_EQ(back, data);

  ASSERT_EQ(val_set(handle, 1000), 0);
  ASSERT_EQ(val_inc(handle, 24), 0);
  // 1000 + 24 leaves 1024, one less than is taken here; the refusal must leave the value as it
  // was, which the next read confirms.
  ASSERT_EQ(val_dec(handle, 1025), YURN_VALUE_TOO_SMALL);
  uint32_t value = 0;
  ASSERT_EQ(val_read(handle, &value), 0);
  EXPECT_EQ(value, 1024u);

  // Index 0 asks for the version, 0x12 = 18 bytes. Indexes 4 to 6 read the 384 bytes back: 0x90 =
  // 144 at 0, 144 at 0x0090, and 0x60 = 96 at 0x0120 = 288. The last byte of each of these frames
  // is the XOR of those before it. The write comes between, so splitting it differently would move
  // the reads.
  const auto frames = sim.logged_frames();
  ASSERT_GE(frames.size(), 7u);
  EXPECT_EQ(frames[0], "AA B0 00 07 80 00 00 00 00 00 12 8F");
  EXPECT_EQ(frames[4], "AA B7 00 07 80 00 00 00 00 00 90 0A");
  EXPECT_EQ(frames[5], "AA B7 00 07 80 00 00 00 90 00 90 9A");
  EXPECT_EQ(frames[6], "AA B7 00 07 80 00 00 01 20 00 60 DB");
}

TEST_F(PtyTest, SecondOpenOfTheSameDeviceIsBusy) {
  SimProcess sim;
  open_reader(sim);
  EXPECT_EQ(ic_init_dev(sim.device().c_str(), 115200), YURN_PORT_BUSY);
  EXPECT_EQ(ic_exit(handle), 0);
  // Kept in the fixture's handle again, so that TearDown closes the new session and not the one
  // already ended.
  handle = ic_init_dev(sim.device().c_str(), 115200);
  EXPECT_GT(handle, 0);  // free again after the close
}

TEST_F(PtyTest, FaultsComeBackAsTheirCodes) {
  // The faults are used up in the order given, one by each call below; the third call finds none
  // left and shows that the session survives both.
  SimProcess sim({"--fault", "silent", "--fault", "bad-check:1"});
  open_reader(sim);
  uint8_t version[10];
  EXPECT_EQ(srd_ver(handle, 10, version), YURN_TIMEOUT);
  EXPECT_EQ(srd_ver(handle, 10, version), YURN_BAD_CHECK_BYTE);
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
}

TEST_F(PtyTest, OtherDataInAWellFormedReplyFailsTheWholePageComparison) {
  SimProcess sim({"--card", "at45d041", "--fault", "other-data:1"});
  open_reader(sim);
  uint8_t byte = 0;
  EXPECT_EQ(Read_45(handle, 0, 0, 1, &byte), YURN_READ_FAILED);
  EXPECT_EQ(Read_45(handle, 0, 0, 1, &byte), 0);
  EXPECT_EQ(byte, 0xFF);
}

// Runs the CLI; its exit status goes to `status`.
std::string run_cli(const std::string& arguments, int& status) {
  // The arguments reach the shell unquoted, and error messages are merged into the output so that
  // callers search one text.
  const std::string command = std::string(YURN_CLI_PATH) + " " + arguments + " 2>&1";
  FILE* out = popen(command.c_str(), "r");
  std::string text;
  if (out == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  // A raw wait status, not an exit code: comparing it with 0 works, but other codes need
  // WEXITSTATUS. When popen fails, the caller's value is left alone.
  status = pclose(out);
  return text;
}

TEST(CliTest, ReadsAndWritesVirtualCards) {
  int status = -1;
  std::string text = run_cli("--sim sle4442 read sle4442 0 8", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("00000000: a213 1091 ffff 8115"), std::string::npos) << text;

  // Five bytes from 250 end at 254, inside the chip's 256; in the next case only 256 - 254 = 2
  // fit.
  text = run_cli("--sim at24c02 write at24c02 250 0102030405", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("wrote 5 bytes to at24c02 at 250"), std::string::npos) << text;

  // Past the end of the chip: refused before the card is touched.
  text = run_cli("--sim at24c02 write at24c02 254 010203", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("count 3 is outside 1..2 (at24c02 bytes; 2 from 254)"), std::string::npos) << text;

  // No card in the reader: the reader's status comes back, with its meaning.
  text = run_cli("--sim read sle4442 0 8", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(text.find(std::to_string(YURN_NO_CARD_86) + " (no card in the reader)"), std::string::npos) << text;
}

TEST(PtyCliTest, InfoAgainstADevice) {
  SimProcess sim({"--reader-version", "RDV-PTY 2.00 TEST1"});
  ASSERT_FALSE(sim.device().empty());
  // Unlike in run_cli, standard error is not captured, so the texts below must come on standard
  // output.
  const std::string command = std::string(YURN_CLI_PATH) + " --device " + sim.device() + " info";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  EXPECT_EQ(pclose(out), 0) << text;
  EXPECT_NE(text.find("RDP###DRVSFT-V9.40B"), std::string::npos) << text;
  EXPECT_NE(text.find("RDV-PTY 2.00 TEST1"), std::string::npos) << text;
  EXPECT_NE(text.find("YURNSIM000000001"), std::string::npos) << text;
}

}  // namespace
