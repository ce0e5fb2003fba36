// SPDX-License-Identifier: MIT
// Whole-request sends over real termios, against yurn-sim --pace on a
// pseudo-terminal: the same frames and results as byte by byte, through
// the library and through the CLI's --burst. A pty carries bytes at once,
// so this proves the protocol, not a real line's timing (the paced reader
// takes the bytes at the line's rate all the same).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "program_run.h"
#include "sim_process.h"
#include "yurn_32.h"

namespace {

constexpr int16_t kModes[] = {YURN_SEND_BYTEWISE, YURN_SEND_WHOLE};

struct Session {
  std::vector<int16_t> results;
  std::array<uint8_t, 200> card{};
  std::array<uint8_t, 384> memory{};
  std::vector<std::string> frames;
};

// Reads and writes in several pieces each, on a fresh paced reader.
Session run_session(int16_t mode) {
  Session s;
  SimProcess sim({"--card", "sle4442", "--pace"});
  if (sim.device().empty()) return s;
  const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
  if (handle <= 0) return s;
  std::array<uint8_t, 384> written{};
  for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<uint8_t>(i * 11 + 2);
  s.results = {
      ic_send_mode(handle, mode),
      srd_4442(handle, 0, static_cast<int16_t>(s.card.size()), s.card.data()),
      swr_eeprom(handle, 0, static_cast<int16_t>(written.size()), written.data()),
      srd_eeprom(handle, 0, static_cast<int16_t>(s.memory.size()), s.memory.data()),
      ic_exit(handle),
  };
  EXPECT_EQ(s.memory, written);
  s.frames = sim.logged_frames();
  return s;
}

TEST(PtyBurst, WholeRequestsPutTheSameFramesOnThePacedLine) {
  const Session bytewise = run_session(YURN_SEND_BYTEWISE);
  const Session whole = run_session(YURN_SEND_WHOLE);
  EXPECT_EQ(bytewise.results, (std::vector<int16_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(whole.results, bytewise.results);
  EXPECT_EQ(whole.card, bytewise.card);
  EXPECT_EQ(whole.memory, bytewise.memory);
  ASSERT_GE(bytewise.frames.size(), 8u);
  EXPECT_EQ(bytewise.frames[0], "AA 61 00 07 79 00 00 00 00 00 90 25");
  EXPECT_EQ(whole.frames, bytewise.frames);
}

TEST(PtyBurst, TheModeOfAClosedHandleIsGone) {
  SimProcess sim({"--pace"});
  ASSERT_FALSE(sim.device().empty());
  const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
  ASSERT_GT(handle, 0);
  ASSERT_EQ(ic_send_mode(handle, YURN_SEND_WHOLE), 0);
  ASSERT_EQ(ic_exit(handle), 0);
  for (const int16_t mode : kModes) EXPECT_EQ(ic_send_mode(handle, mode), YURN_NO_LINK);
  EXPECT_EQ(ic_send_mode(-1, YURN_SEND_WHOLE), YURN_NO_LINK);
}

ProgramRun yurn(const std::string& arguments) { return run_program(YURN_CLI_PATH, arguments, "", ""); }

TEST(PtyBurst, TheCliReadsAndWritesAlikeWithBurst) {
  std::string data;
  for (int i = 0; i < 300; ++i) data += "0123456789ABCDEF"[i % 16], data += "A5C3"[i % 4];
  std::string outputs[2];
  std::vector<std::string> frames[2];
  for (const bool burst : {false, true}) {
    SCOPED_TRACE(burst);
    SimProcess sim({"--card", "at24c64", "--pace"});
    ASSERT_FALSE(sim.device().empty());
    const std::string global = "-q --device " + sim.device() + (burst ? " --burst" : "");
    const ProgramRun write = yurn(global + " write at24c64 7000 " + data);
    EXPECT_EQ(write.exit_code, 0) << write.all();
    const ProgramRun read = yurn(global + " read at24c64 7000 300");
    EXPECT_EQ(read.exit_code, 0) << read.all();
    outputs[burst] = read.out;
    frames[burst] = sim.logged_frames();
  }
  EXPECT_NE(outputs[false].find("00001b58: "), std::string::npos) << outputs[false];
  EXPECT_EQ(outputs[true], outputs[false]);
  EXPECT_GE(frames[false].size(), 6u);
  EXPECT_EQ(frames[true], frames[false]);
}

TEST(PtyBurst, BurstNeedsASerialPort) {
  const ProgramRun lpt = yurn("--burst --lpt 0x378 info");
  EXPECT_EQ(lpt.exit_code, 2) << lpt.all();
  EXPECT_NE(lpt.err.find("excludes"), std::string::npos) << lpt.err;
  const ProgramRun hid = yurn("--sim --link hid --burst info");
  EXPECT_EQ(hid.exit_code, 1) << hid.all();
  EXPECT_NE(hid.err.find("yurn: --burst: cannot send whole requests over the hid link: -136 (no link to the reader)"),
            std::string::npos)
      << hid.err;
  // The virtual reader's own serial port takes it.
  const ProgramRun serial = yurn("--sim sle4442 -q --burst read sle4442 0 16");
  EXPECT_EQ(serial.exit_code, 0) << serial.all();
  EXPECT_NE(serial.out.find("00000000: "), std::string::npos) << serial.out;
}

}  // namespace
