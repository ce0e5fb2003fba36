// SPDX-License-Identifier: MIT
// The yurn subcommands of the cipher-authenticated cards: the cipher on its
// known answer, the answer to reset, zones and the configuration area by
// ZONE:ADDR and config:ADDR, and passwords, against the virtual cards.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "sim_process.h"

namespace {

// Runs the commands for the cipher-authenticated cards, one process per call, and compares exit
// codes and printed text. Each run names its virtual card with --sim and starts it afresh, so no
// test relies on what another wrote. Results are expected on standard output, while reports of
// writes, passwords and failures are expected on standard error.
ProgramRun yurn(const std::string& arguments) { return run_program(YURN_CLI_PATH, arguments); }

constexpr int kUsage = 2;
constexpr int kFailure = 1;

// The three blocks are 8 bytes each; the first is quoted because it has spaces, the others show
// that hex without spaces is taken too.
TEST(CliAuth, CipherPrintsBothResults) {
  const ProgramRun run = yurn("cipher '01 02 03 04 05 06 07 08' 1112131415161718 2122232425262728");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "out1: 0F 4C C4 3C E8 AD A7 6E\nout2: 97 0E 88 E6 CB 75 80 BB\n");
}

TEST(CliAuth, ResetPrintsTheAnswerToReset) {
  ProgramRun run = yurn("--sim at88sc1608 reset at88sc1608");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "2C AA 55 A0\n");
  run = yurn("--sim at88sc153 reset at88sc153");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "2C AA 55 A1\n");
}

TEST(CliAuth, ArgumentsThatNameNothingAreUsageErrors) {
  struct UsageCase {
    const char* arguments;
    const char* on_stderr;
  };
  const UsageCase cases[] = {
      {"cipher 00 0000000000000000 0000000000000000", "block A: 8 bytes wanted, 1 given"},
      {"cipher 0000000000000000 0000000000000000 XY", "block C:"},
      {"reset sle4442", "no card named 'sle4442'; cards: at88sc1608, at88sc153"},
      {"read-zone at88sc153 12 1", "'12' is not ZONE:ADDR or config:ADDR"},
      {"read-zone at88sc153 conf:1 1", "'conf:1' is not ZONE:ADDR or config:ADDR"},
      {"read-zone at88sc1608 1:40000 1", "address 40000 is outside 0..32767"},
      {"write-zone at88sc1608 0:0 ABC", "the data: an odd number of hex digits"},
      {"present at88sc153 0 x FFFFFF", "'x' is neither w (write) nor r (read)"},
      {"present at88sc153 8 w FFFFFF", "the password set: '8' is not 0..7"},
      {"present at88sc153 FFFFFF", "present at88sc153 takes N w|r HEX"},
      {"present at88sc153 --erase-key 1 FFFF", "the at88sc153 has passwords, no erase keys"},
      {"present at88sc153 0 w FFFF", "the password: 3 bytes wanted, 2 given"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The reader holds an at88sc153 even where the case names another card; exit code 2 shows that
    // the arguments were refused, not the card.
    const ProgramRun run = yurn(std::string("--sim at88sc153 ") + c.arguments);
    EXPECT_EQ(run.exit_code, kUsage) << run.all();
    EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  }
}

TEST(CliAuth, ZonesAndTheConfigurationAreaAreReadAndWrittenBack) {
  // Ten bytes from 250 end at 259, so the write crosses address 256, where the address no longer
  // fits in one byte.
  ProgramRun run = yurn("--sim at88sc1608 write-zone at88sc1608 0:250 '01 02 03 04 05 06 07 08 09 0A'");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_NE(run.err.find("wrote 10 bytes to the at88sc1608 zone 0 at 250, read back and compared"), std::string::npos)
      << run.err;
  // 0x40 is given in hex and shown as 00000040; this new run reads FF throughout.
  run = yurn("--sim at88sc1608 read-zone at88sc1608 config:0x40 8");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "00000040: ffff ffff ffff ffff                      ........\n");
  run = yurn("--sim at88sc153 write-zone at88sc153 config:24 5A");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_NE(run.err.find("wrote 1 byte to the at88sc153 configuration at 24"), std::string::npos) << run.err;
}

// A password written through the configuration area, and its read-back,
// are secrets like a presented one: masked in the trace unless asked for.
TEST(CliAuth, PasswordsWrittenAsConfigurationAreMaskedInTheTrace) {
  const std::string write = "--sim at88sc1608 -v write-zone at88sc1608 config:0x41 'A1 B2 C3'";
  const struct {
    const char* environment;
    bool shown;
  } cases[] = {{"", false}, {"YURN_TRACE_SECRETS=1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const ProgramRun run = run_program(YURN_CLI_PATH, write, "", c.environment);
    EXPECT_EQ(run.exit_code, 0) << run.all();
    EXPECT_EQ(run.err.find("A1 B2 C3") != std::string::npos, c.shown) << run.err;
    EXPECT_EQ(run.err.find(" ** ** **") != std::string::npos, !c.shown) << run.err;
  }
}

TEST(CliAuth, TheLibrarysRefusalIsReportedWithItsCode) {
  // The arguments are well formed, so this is a failure (1), not a usage error (2): the library's
  // -144 appears in the message and nothing reaches standard output.
  const ProgramRun run = yurn("--sim at88sc153 read-zone at88sc153 3:0 1");
  EXPECT_EQ(run.exit_code, kFailure) << run.all();
  EXPECT_NE(run.err.find("reading the at88sc153 zone 3 at 0: -144"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(CliAuth, PresentingAPasswordSaysTheAttemptsLeft) {
  ProgramRun run = yurn("--sim at88sc153 present at88sc153 1 r 112233");
  EXPECT_EQ(run.exit_code, kFailure) << run.all();
  EXPECT_NE(run.err.find("password refused, 7 attempts left"), std::string::npos) << run.err;
  run = yurn("--sim at88sc1608 present at88sc1608 7 w 'FF FF FF'");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_NE(run.err.find("the at88sc1608 accepted the write password of set 7"), std::string::npos) << run.err;
}

// The card stays in yurn-sim between runs: every wrong password costs an
// attempt until the password is locked, right or wrong.
TEST(CliAuth, AWrongPasswordCostsAnAttemptUntilThePasswordIsLocked) {
  SimProcess sim({"--card", "at88sc1608"});
  ASSERT_FALSE(sim.device().empty());
  const std::string on_card = "-q --device " + sim.device() + " ";
  for (int left = 7; left >= 1; --left) {
    const ProgramRun run = yurn(on_card + "present at88sc1608 2 w 000000");
    EXPECT_EQ(run.exit_code, kFailure);
    const std::string words = "password refused, " + std::to_string(left) + (left == 1 ? " attempt" : " attempts");
    EXPECT_NE(run.err.find(words + " left"), std::string::npos) << run.err;
  }
  ProgramRun run;
  for (const char* password : {"000000", "FFFFFF"}) {
    run = yurn(on_card + "present at88sc1608 2 w " + password);
    EXPECT_EQ(run.exit_code, kFailure);
    EXPECT_NE(run.err.find("the card is locked (no attempts left at that password)"), std::string::npos) << run.err;
  }
  run = yurn(on_card + "counters at88sc1608");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_NE(run.out.find("set 1 read attempts: 8\nset 2 write attempts: 0\nset 2 read attempts: 8\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
