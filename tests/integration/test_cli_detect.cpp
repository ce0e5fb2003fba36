// SPDX-License-Identifier: MIT
// yurn detect against the virtual reader in the process and on a
// pseudo-terminal: the card's number and name, or none recognised.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "sim_process.h"

namespace {

constexpr int kFailure = 1;

struct DetectCase {
  const char* arguments;
  int exit_code;
  const char* out;
};

TEST(CliDetect, PrintsTheNumberAndNameOfTheCard) {
  const DetectCase cases[] = {
      {"--sim sle4442 detect", 0, "21 SLE4442\n"},
      {"--sim at24c02 detect", 0, "2 AT24C02\n"},
      {"--sim 93c46a detect", 0, "60 93C46A\n"},
      {"--sim at88sc1604b detect", 0, "53 AT88SC1604B\n"},
      {"--sim cpu detect", kFailure, "0 no card recognised\n"},
      {"--sim detect", kFailure, "0 no card recognised\n"},
  };
  for (const DetectCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = run_program(YURN_CLI_PATH, c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.all();
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(CliDetect, WorksOverASerialDevice) {
  SimProcess sim({"--card", "sle4428"});
  ASSERT_FALSE(sim.device().empty());
  const ProgramRun run = run_program(YURN_CLI_PATH, "-q --device " + sim.device() + " detect");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "31 SLE4428\n");
}

}  // namespace
