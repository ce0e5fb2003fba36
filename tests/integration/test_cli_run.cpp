// SPDX-License-Identifier: MIT
// yurn run as a user meets it: a script with an include, a repeat group
// and output files against the virtual reader, and the report of a
// failing statement. Each run is in a directory of its own (the runner's
// temporary files have fixed names).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "sim_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFailure = 1;
constexpr int kUsage = 2;

class CliRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/yurn-run-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory = name;
  }
  void TearDown() override {
    for (const char* temporary : {"ins.ins", "data.tmp", "data.tmq"}) {
      EXPECT_FALSE(fs::exists(directory / temporary)) << temporary;
    }
    fs::remove_all(directory);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(directory / name, std::ios::binary) << text;
  }
  ProgramRun yurn(const std::string& arguments) {
    return run_program(YURN_CLI_PATH, arguments, "", "cd '" + directory.string() + "' &&");
  }

  fs::path directory;
};

TEST_F(CliRun, AScriptWithAnIncludeAGroupAndOutputFilesPrintsOk) {
  write("name.bin", "YURN");
  write("script.txt",
        "csc_4442(h, 3) {0xFF 0xFF 0xFF}\n"
        "swr_4442(h, 32, 0) { <name.bin>, (0x2D)*3, \"!\" }\n"
        "srd_4442(h, 32, 8, \"card.bin/wb\") {}\n"
        "rsct_4442(h, \"tries.bin/wb\") {}\n");
  const ProgramRun run = yurn("--sim sle4442 run script.txt");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "OK\n");
  EXPECT_EQ(file_text((directory / "card.bin").string()), "YURN---!");
  EXPECT_EQ(file_text((directory / "tries.bin").string()), std::string("\x03\x00", 2));
}

TEST_F(CliRun, AFailingStatementIsReportedWithItsIndexCodeAndText) {
  write("script.txt",
        "srd_4442(h, 0, 4, \"a.bin/wb\") {}\n"
        "swr_4442(h, 300, 1) {5}\n"
        "srd_4442(h, 0, 4, \"b.bin/wb\") {}\n");
  const ProgramRun run = yurn("--sim sle4442 run script.txt");
  EXPECT_EQ(run.exit_code, kFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "yurn: statement 1: -144 (bad address)\n  swr_4442(h, 300, 1) {5}\n");
  EXPECT_TRUE(fs::exists(directory / "a.bin"));
  EXPECT_FALSE(fs::exists(directory / "b.bin"));
}

TEST_F(CliRun, AMalformedScriptFailsWithTheRunnersCode) {
  write("script.txt", "turn_on(h) {}\nswr_4442(h, 0, 1) {(1) 2}\n");
  const ProgramRun run = yurn("--sim sle4442 run script.txt");
  EXPECT_EQ(run.exit_code, kFailure);
  EXPECT_NE(run.err.find("254 (script failed)"), std::string::npos) << run.err;
}

// The runner's own failures name the statement the run stopped in, not
// the first one; a script that stops before any statement names none.
TEST_F(CliRun, TheRunnersOwnFailuresNameTheStatementTheyStoppedIn) {
  const struct {
    const char* script;
    const char* err;
  } cases[] = {
      {"turn_on(h) {}\nswr_4442(h, 0, 1) {(1) 2}\nturn_off(h) {}\n",
       "yurn: statement 1: 254 (script failed)\n  swr_4442(h, 0, 1) {(1) 2}\n"},
      {"turn_on(h) {}\nturn_off(h) {}\nsrd_4442(h, 0, 4) {}\n",  // a read that names no output
       "yurn: statement 2: 254 (script failed)\n  srd_4442(h, 0, 4) {}\n"},
      {"swr_4442(h, 0xZ1) {1}\nturn_on(h) {}\n", "yurn: statement 0: 254 (script failed)\n  swr_4442(h, 0xZ1) {1}\n"},
      {"turn_on(h) {}\nturn_off(h) {\n", "yurn: 254 (script failed)\n"},  // the last block is not closed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    write("script.txt", c.script);
    const ProgramRun run = yurn("--sim sle4442 run script.txt");
    EXPECT_EQ(run.exit_code, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// Ctrl-C or SIGTERM during a run (a real line to the reader, every reply
// 40 ms late): the statement under way ends, the runner removes its
// temporary files, and the exit code is the shell's for the signal.
TEST_F(CliRun, ASignalEndsTheRunBetweenStatementsAndLeavesNoTemporaryFile) {
  std::string script;
  for (int i = 0; i < 500; ++i) script += "srd_4442(h, 0, 4, \"o.bin\") { (1)*2000 }\n";
  write("script.txt", script);
  const struct {
    const char* signal;
    int exit_code;
  } cases[] = {{"INT", 130}, {"TERM", 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    SimProcess sim({"--card", "sle4442", "--fault", "late-first:0:40:-1"});
    ASSERT_FALSE(sim.device().empty());
    const std::string run_script = "cd " + directory.string() + " && " + YURN_CLI_PATH + " --device " +
                                   sim.device() + " run script.txt";
    const std::string wait_for_reads = "i=0; until [ $(grep -c \" > AA 61 \" " + sim.log_path() +
                                       ") -ge 3 ] || [ $i -ge 600 ]; do sleep 0.05; i=$((i+1)); done";
    const ProgramRun run =
        run_program("sh", "-c '" + run_script + " & " + wait_for_reads + "; kill -" + c.signal + " $!; wait $!'");
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_NE(run.err.find("yurn: interrupted before statement "), std::string::npos) << run.err;
    for (const char* temporary : {"ins.ins", "data.tmp", "data.tmq"}) {
      EXPECT_FALSE(fs::exists(directory / temporary)) << temporary;
    }
    EXPECT_TRUE(fs::exists(directory / "o.bin"));
  }
}

TEST_F(CliRun, AMissingScriptIsAUsageError) {
  const ProgramRun run = yurn("--sim sle4442 run none.txt");
  EXPECT_EQ(run.exit_code, kUsage);
  EXPECT_NE(run.err.find("none.txt"), std::string::npos) << run.err;
}

}  // namespace
