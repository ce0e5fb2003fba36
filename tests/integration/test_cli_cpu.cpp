// SPDX-License-Identifier: MIT
// yurn atr, apdu and block as a user meets them: against the virtual CPU
// card in the process and against yurn-sim on a pseudo-terminal, with the
// card's answers and the refusals before anything is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_cases.h"
#include "program_run.h"
#include "sim_process.h"

namespace {


// READ BINARY of the card's file, first asking for 0 bytes (answered 6C 10).
constexpr char kReadFile[] = "'00 B0 00 00 00'";
constexpr char kFileLines[] = "59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31\nSW1 SW2: 90 00 (success)\n";

TEST(CliCpu, CommandsAnswerWithTheCardsBytes) {
  const std::string read_twice = std::string("--sim cpu apdu ") + kReadFile + " '00 B0 00 00 04'";
  const std::string read_once = std::string("--sim cpu apdu ") + kReadFile;
  const CliCase cases[] = {
      {"--sim cpu atr", 0, "3B 88 01 59 55 52 4E 43 50 55 31 EE\n", ""},
      {"--sim cpu atr --slot 0", 0, "3B 88 01 59 55 52 4E 43 50 55 31 EE\n", ""},
      // An empty SAM slot answers as the main contact does with no card.
      {"--sim cpu atr --slot 1", kCliFailure, "", "answer to reset: -134"},
      // A SAM fitted in the virtual reader answers in its own slot.
      {"--sim cpu --sam 2:sam atr --slot 2", 0, "3B 88 01 59 55 52 4E 53 41 4D 31 F7\n", ""},
      {read_once, 0, kFileLines, ""},
      {read_twice, 0,
       "59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31\nSW1 SW2: 90 00 (success)\n59 55 52 4E\n"
       "SW1 SW2: 90 00 (success)\n",
       ""},
      {"--sim cpu apdu '00 CA 00 00 00'", kCliFailure, "SW1 SW2: 6D 00 (instruction not supported)\n",
       "the card answered 6D 00; stopped"},
      // Slot 0 through the SAM calls is the main contact.
      {"--sim cpu apdu --slot 0 '00 B0 00 00 04'", 0, "59 55 52 4E\nSW1 SW2: 90 00 (success)\n", ""},
      {"--sim cpu apdu --slot 1 '00 B0 00 00 04'", kCliFailure, "", "answer to reset: -134"},
      // A memory card has no answer to reset to give.
      {"--sim sle4442 atr", kCliFailure, "", "no CPU card in the reader"},
      {"--sim sle4442 apdu '00 B0 00 00 04'", kCliFailure, "", "no CPU card in the reader"},
      {"--sim cpu block '00 00 05 00 B0 00 00 00 B5'", 0, "00 00 02 6C 10 7E\n", ""},
      {"--sim cpu block '00 40 05 00 B0 00 00 00 F5'", 0, "00 82 00 82\n", ""},
  };
  expect_cli_cases(cases, StdoutMatch::kWhole);
}

TEST(CliCpu, BadArgumentsAreRefusedBeforeTheReaderIsOpened) {

  const std::string too_long_block = "--sim cpu block " + std::string(2 * 251, '0');
  const CliCase cases[] = {
      {"--sim cpu atr --slot 6", kCliUsage, "", "--slot: the value 6 is outside 0..5"},
      {"--sim cpu --sam 6:sam atr", kCliUsage, "", "'6:sam' is no SLOT:CARD with a SAM slot 1 to 5"},
      {"--sim cpu --sam 1:nothing atr", kCliUsage, "", "no card model named 'nothing'"},
      {"--sim cpu apdu", kCliUsage, "", "the APDUs as HEX arguments or -f FILE"},
      {"--sim cpu apdu ZZ", kCliUsage, "", "APDU 'ZZ': 'Z' is not a hex digit"},
      {"--sim cpu apdu '00 B0 00'", kCliUsage, "", "4 to 65544 bytes, 3 given"},
      {"--sim cpu apdu -f /nonexistent/apdus", kCliFailure, "", "cannot read /nonexistent/apdus"},
      {too_long_block, kCliUsage, "", "1 to 250 bytes, 251 given"},
      {"--sim cpu block ''", kCliUsage, "", "block '': no bytes"},
  };
  expect_cli_cases(cases, StdoutMatch::kWhole);
}

TEST(CliCpu, ApduThroughASerialPortSendsTheBlocksOfTheWorkedRead) {
  SimProcess sim({"--card", "cpu"});
  ASSERT_FALSE(sim.device().empty());
  const ProgramRun run = run_yurn("-q --device " + sim.device() + " apdu " + kReadFile);
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, kFileLines);
  std::vector<std::string> blocks;
  for (const std::string& frame : sim.logged_frames()) {
    if (frame.rfind("AA 21 ", 0) == 0) blocks.push_back(frame);
  }
  // The IFSD announced after the reset, then the read and its re-send with the Le the card asked for.
  EXPECT_EQ(blocks, (std::vector<std::string>{"AA 21 00 0A 20 00 00 00 00 00 C1 01 FB 3B A1",
                                              "AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 B5 A5",
                                              "AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 10 E5 A5"}));
}

}  // namespace
