// SPDX-License-Identifier: MIT
// yurn-sim as a program: its options, the console on standard input, card
// images, the log, and a clean stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"
#include "sim_process.h"
#include "yurn_32.h"

namespace {

// Meant for command lines that end by themselves, such as help or a refused option, since the
// result includes the exit code; serving simulators are run through SimProcess instead.
ProgramRun yurn_sim(const std::string& arguments) { return run_program(YURN_SIM_PATH, arguments); }

TEST(SimProgram, HelpVersionAndABadCard) {
  ProgramRun run = yurn_sim("--help");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("--reader-version TEXT"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("sle4442: code FF FF FF, 3 attempts"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("insert CARD [IMAGE], remove, fault"), std::string::npos) << run.out;
  run = yurn_sim("--version");
  EXPECT_EQ(run.exit_code, 0);
  // Searching backwards from position 0 can match only there, so this tests for a prefix; what
  // follows the opening bracket is left open.
  EXPECT_EQ(run.out.rfind("yurn-sim " YURN_PROJECT_VERSION_TEXT " (", 0), 0u) << run.out;
  run = yurn_sim("--card sle9999");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("no card model named 'sle9999'; cards: 2042, 93c46,"), std::string::npos) << run.err;
  run = yurn_sim("--answer-time 300");  // a paced line's setting alone
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("--answer-time requires --pace"), std::string::npos) << run.err;
  run = yurn_sim("--fault sideways");
  EXPECT_EQ(run.exit_code, 2);
  // The start and the end of the list of kinds are checked separately, so kinds may be added in
  // between without changing the test.
  EXPECT_NE(run.err.find("bad fault 'sideways' (kinds: silent,"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(", other-data)"), std::string::npos) << run.err;
  run = yurn_sim("--baud 14400");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("the reader has no speed 14400 (1200 .. 115200)"), std::string::npos) << run.err;
}

TEST(SimProgram, TheLinkIsRemovedOnEachStopSignal) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const std::string link = scratch_path("reader-link");
    SimProcess sim({"--link", link});
    ASSERT_FALSE(sim.device().empty());
    // is_symlink looks at the link itself and does not follow it, so the check after the stop
    // would also catch a link left dangling.
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(sim.stop(signal_number), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
  }
}

// The line pulled and put back: the old pseudo-terminal fails the session
// on it, the link names a new one, and a new session works.
TEST(SimProgram, UnplugAndPlugReplaceThePseudoTerminalUnderTheLink) {
  const std::string link = scratch_path("replug-link");
  SimProcess sim({"--link", link, "--card", "sle4442"}, /*console=*/true);
  ASSERT_FALSE(sim.device().empty());
  const int32_t before = ic_init_dev(link.c_str(), 115200);
  ASSERT_GT(before, 0);
  uint8_t bytes[4] = {};
  ASSERT_EQ(srd_4442(before, 0, 4, bytes), 0);
  // The answer line is awaited before anything is checked: the command is carried out in another
  // process, and without the wait the checks would race with it.
  sim.send("unplug");
  EXPECT_EQ(sim.next_output_line(), "ok unplugged");
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  // The old handle is deliberately still open here and stays so until the end, so the new session
  // has to work beside a dead one.
  EXPECT_NE(srd_4442(before, 0, 4, bytes), 0);
  EXPECT_LT(ic_init_dev(link.c_str(), 115200), 0);
  sim.send("plug");
  const std::string plugged = sim.next_output_line();
  // Only the start is fixed, because the system picks the number of the new pseudo-terminal.
  EXPECT_EQ(plugged.rfind("ok plugged /dev/pts/", 0), 0u) << plugged;
  ASSERT_TRUE(std::filesystem::is_symlink(link));
  const int32_t after = ic_init_dev(link.c_str(), 115200);
  ASSERT_GT(after, 0);
  EXPECT_EQ(srd_4442(after, 0, 4, bytes), 0);
  // 0xA2 is the first byte of a new sle4442 card, so the new terminal leads to the card and not
  // just to a reader that answers.
  EXPECT_EQ(bytes[0], 0xA2);
  ic_exit(before);
  ic_exit(after);
  EXPECT_EQ(sim.stop(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

TEST(SimProgram, TheLogHasEachRequestAndItsReplyWithTheirTimes) {
  SimProcess sim({"--reader-version", "RDV-LOG 1.00 ABCDE"});
  const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
  ASSERT_GT(handle, 0);
  uint8_t version[18];
  ASSERT_EQ(srd_ver(handle, 18, version), 0);
  ic_exit(handle);
  // The two lines must be adjacent, but others may surround them. 0x12 = 18 appears as the length
  // asked for in the request and as the length in the reply, followed by the 18 characters of the
  // version text; the reply's last byte may be any value.
  const std::regex lines(
      "\\d\\d:\\d\\d:\\d\\d\\.\\d{3} > AA B0 00 07 80 00 00 00 00 00 12 8F\n"
      "\\d\\d:\\d\\d:\\d\\d\\.\\d{3} < 55 00 00 12 52 44 56 2D 4C 4F 47 20 31 2E 30 30 20 41 42 43 44 45 [0-9A-F]{2}\n");
  EXPECT_TRUE(std::regex_search(sim.raw_log(), lines)) << sim.raw_log();
}

TEST(SimProgram, ConsoleCommandsChangeTheCardWhileItServes) {
  const std::string image = scratch_path("console.bin");
  SimProcess sim({}, /*console=*/true);
  const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
  ASSERT_GT(handle, 0);
  uint8_t bytes[4] = {};
  EXPECT_NE(srd_24c02(handle, 0, 4, bytes), 0);  // no card yet

  // The image path given with the card is where the later "save" writes, as that command names no
  // file.
  sim.send("insert at24c02 " + image);
  EXPECT_EQ(sim.next_output_line(), "ok inserted at24c02");
  const uint8_t data[] = {0x12, 0x34};
  ASSERT_EQ(swr_24c02(handle, 0, 2, data), 0);
  sim.send("save");
  EXPECT_EQ(sim.next_output_line(), "ok saved " + image);
  // The third byte was never written and still reads 0xFF, so the image holds the whole card's
  // content and not just the bytes changed.
  EXPECT_EQ(file_text(image).substr(0, 3), "\x12\x34\xFF");

  // A reader status with no meaning of its own, passed on as -status.
  constexpr int kInjectedStatus = 0x99;
  // The fault is set before the card is removed, and the next read must return it: 0x99 = 153 goes
  // out as "status:0:153" and comes back as -153, not as the code for a missing card.
  sim.send("fault status:0:" + std::to_string(kInjectedStatus));
  EXPECT_EQ(sim.next_output_line(), "ok fault");
  sim.send("remove");
  EXPECT_EQ(sim.next_output_line(), "ok removed");
  sim.close_console();  // the end of the console leaves it serving
  EXPECT_EQ(srd_24c02(handle, 0, 4, bytes), -kInjectedStatus);
  // Starts at 1 so that the 0 expected below has to be written by the call. That the call succeeds
  // also shows the injected status was used up by the read before it.
  int16_t state = 1;
  EXPECT_EQ(get_status(handle, &state), 0);
  EXPECT_EQ(state, 0);
  ic_exit(handle);
}

TEST(SimProgram, AnImageIsLoadedAtStartAndSavedAtTheEnd) {
  const std::string image = scratch_path("start.bin");
  {
    SimProcess sim({"--card", "sle4442", "--image", image});
    const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
    ASSERT_GT(handle, 0);
    const uint8_t code[] = {0xFF, 0xFF, 0xFF};
    // The card takes writes only after its code has been presented; FF FF FF is the code the
    // program's help names for a new sle4442.
    ASSERT_EQ(csc_4442(handle, 3, code), 0);
    const uint8_t data[] = {0xC0, 0xDE};
    ASSERT_EQ(swr_4442(handle, 100, 2, data), 0);
    ic_exit(handle);
    // The image is saved when the program ends, so the first simulator must have stopped before
    // the second one loads the same file.
    EXPECT_EQ(sim.stop(SIGTERM), 0);
  }
  SimProcess again({"--card", "sle4442", "--image", image});
  const int32_t handle = ic_init_dev(again.device().c_str(), 115200);
  ASSERT_GT(handle, 0);
  uint8_t back[2] = {};
  // No code is presented in this session, as reading the card does not need it.
  ASSERT_EQ(srd_4442(handle, 100, 2, back), 0);
  EXPECT_EQ(back[0], 0xC0);
  EXPECT_EQ(back[1], 0xDE);
  ic_exit(handle);
}

// A paced line changes when bytes come, never which: the same requests,
// the same data, with and without the reader's own answer time.
TEST(SimProgram, APacedLineCarriesTheSameFramesAndData) {
  // The first entry, with no pacing, is the reference that the two paced runs are compared with.
  const std::vector<std::vector<std::string>> lines = {{}, {"--pace"}, {"--pace", "--answer-time", "300"}};
  std::vector<std::vector<std::string>> frames;
  std::vector<std::vector<uint8_t>> data;
  for (const auto& line : lines) {
    std::vector<std::string> arguments = {"--card", "sle4442"};
    arguments.insert(arguments.end(), line.begin(), line.end());
    SimProcess sim(arguments);
    const int32_t handle = ic_init_dev(sim.device().c_str(), 115200);
    ASSERT_GT(handle, 0);
    std::vector<uint8_t> read(256);
    ASSERT_EQ(srd_4442(handle, 0, 256, read.data()), 0);
    ic_exit(handle);
    frames.push_back(sim.logged_frames());
    data.push_back(read);
  }
  // Without this, three empty logs would compare equal and the test would prove nothing about the
  // frames.
  ASSERT_FALSE(frames[0].empty());
  for (size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i], frames[0]);
    EXPECT_EQ(data[i], data[0]);
  }
}

}  // namespace
