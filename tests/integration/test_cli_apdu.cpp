// SPDX-License-Identifier: MIT
// yurn apdu over T=1 as the protocol unit runs it: a command longer than
// the card's IFSC and a response longer than one block go chained, a card
// that asks for more time gets it, and a batch file stops at its first
// failing status word unless --keep-going. Against yurn-sim on a
// pseudo-terminal (the blocks as they crossed the line) and the virtual
// reader in the process (the card's file afterwards).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "program_run.h"
#include "sim_process.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The card's file as the image gives it: 600 bytes, i * 7.
constexpr size_t kFileSize = 600;
constexpr size_t kWritten = 200;
constexpr size_t kRead = 256;

std::string spaced(const Bytes& bytes) {
  std::string text;
  char pair[4];
  for (const uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", b);
    text += pair;
  }
  return text;
}

Bytes original_file() {
  Bytes file(kFileSize);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  return file;
}

Bytes new_data() {
  Bytes data(kWritten);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xA0 + i);
  return data;
}

std::string file_image(const std::string& name) {
  const std::string path = scratch_path(name);
  const Bytes file = original_file();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                               static_cast<std::streamsize>(file.size()));
  return path;
}

// UPDATE BINARY of 200 bytes at 0 (a 205-byte command), then READ BINARY of 256 bytes.
const std::string kUpdate = "'00 D6 00 00 C8 " + spaced(new_data()) + "'";
constexpr char kRead256[] = "'00 B0 00 00 00'";

std::string expected_output() {
  Bytes read = new_data();
  const Bytes file = original_file();
  read.insert(read.end(), file.begin() + kWritten, file.begin() + kRead);
  return "SW1 SW2: 90 00 (success)\n" + spaced(read) + "\nSW1 SW2: 90 00 (success)\n";
}

// The PCB of each T=1 block the host sent (byte 10 of an AA 21 frame).
std::vector<uint8_t> sent_pcbs(const std::vector<std::string>& frames) {
  std::vector<uint8_t> pcbs;
  for (const std::string& frame : frames) {
    if (frame.rfind("AA 21 ", 0) != 0 || frame.size() < 32) continue;
    pcbs.push_back(static_cast<uint8_t>(std::stoi(frame.substr(30, 2), nullptr, 16)));
  }
  return pcbs;
}

constexpr uint8_t kMoreBit = 0x20;
constexpr uint8_t kNotInformation = 0x80;
constexpr uint8_t kKindMask = 0xC0;
constexpr uint8_t kReceiveReady = 0x80;
constexpr uint8_t kWtxResponse = 0xE3;

class CliApdu : public testing::TestWithParam<const char*> {};

TEST_P(CliApdu, ChainsALongCommandAndALongResponseThroughTheLine) {
  const std::string card = GetParam();
  SimProcess sim({"--card", card, "--image", file_image(card + "-pty.bin")});
  ASSERT_FALSE(sim.device().empty());
  const ProgramRun run = run_yurn("-q --device " + sim.device() + " apdu " + kUpdate + " " + kRead256);
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, expected_output());

  const std::vector<uint8_t> pcbs = sent_pcbs(sim.logged_frames());
  size_t chained = 0, acknowledgements = 0, wtx = 0;
  for (const uint8_t pcb : pcbs) {
    if ((pcb & kNotInformation) == 0 && (pcb & kMoreBit) != 0) ++chained;
    if ((pcb & kKindMask) == kReceiveReady) ++acknowledgements;
    if (pcb == kWtxResponse) ++wtx;
  }
  // 205 bytes in information fields of at most the card's IFSC (32): 6 chained blocks and a last one;
  // 258 response bytes in blocks of at most our IFSD (251): the host asks once for the second.
  EXPECT_EQ(chained, 6u);
  EXPECT_GE(acknowledgements, 1u);
  // The cpu-wtx card asks for more time before each of its answers.
  if (card == "cpu-wtx") {
    EXPECT_GE(wtx, 2u);
  } else {
    EXPECT_EQ(wtx, 0u);
  }
}

TEST_P(CliApdu, TheCardKeepsWhatTheLongCommandWrote) {
  const std::string image = file_image(std::string(GetParam()) + "-sim.bin");
  const ProgramRun run = run_yurn(std::string("-q --sim ") + GetParam() + " --image " + image + " apdu " + kUpdate +
                                  " " + kRead256);
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, expected_output());
  const std::string saved = file_text(image);
  ASSERT_EQ(saved.size(), kFileSize);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + kWritten), new_data());
}

INSTANTIATE_TEST_SUITE_P(Cards, CliApdu, testing::Values("cpu", "cpu-wtx"));

// The reader hands back a damaged block (its data inverted) right after the
// card's request for more time: the host asks for the block again with an
// R-block and the command goes through.
TEST(CliApduRecovery, ADamagedAnswerIsAskedForAgain) {
  SimProcess sim({"--card", "cpu-wtx", "--fault", "other-data:3"});
  ASSERT_FALSE(sim.device().empty());
  const ProgramRun run = run_yurn("-q --device " + sim.device() + " apdu '00 B0 00 00 04' '00 B0 00 00 02'");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "59 55 52 4E\nSW1 SW2: 90 00 (success)\n59 55\nSW1 SW2: 90 00 (success)\n");
  const std::vector<uint8_t> pcbs = sent_pcbs(sim.logged_frames());
  EXPECT_NE(std::find_if(pcbs.begin(), pcbs.end(), [](uint8_t pcb) { return (pcb & kKindMask) == kReceiveReady; }),
            pcbs.end());
}

constexpr char kBatch[] =
    "# the application, its file, an instruction it does not know, the file again\n"
    "00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50   # SELECT by name\n"
    "00 B0 00 00 04\n"
    "\n"
    "00 CA 00 00 00\n"
    "00 B0 00 00 02\n";

constexpr char kBatchStart[] =
    "> 00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50\nSW1 SW2: 90 00 (success)\n"
    "> 00 B0 00 00 04\n59 55 52 4E\nSW1 SW2: 90 00 (success)\n"
    "> 00 CA 00 00 00\nSW1 SW2: 6D 00 (instruction not supported)\n";

TEST(CliApduBatch, StopsAtTheFirstFailingStatusWordUnlessToldToGoOn) {
  const std::string batch = scratch_path("apdus.txt");
  std::ofstream(batch) << kBatch;
  for (const char* card : {"cpu", "cpu-wtx"}) {
    SCOPED_TRACE(card);
    const std::string on_card = std::string("-q --sim ") + card + " apdu ";
    ProgramRun run = run_yurn(on_card + "-f " + batch);
    EXPECT_EQ(run.exit_code, kCliFailure) << run.all();
    EXPECT_EQ(run.out, kBatchStart);
    EXPECT_NE(run.err.find(batch + ":5: the card answered 6D 00; stopped"), std::string::npos) << run.err;

    run = run_yurn(on_card + "-f " + batch + " --keep-going");
    EXPECT_EQ(run.exit_code, kCliFailure) << run.all();
    EXPECT_EQ(run.out, std::string(kBatchStart) + "> 00 B0 00 00 02\n59 55\nSW1 SW2: 90 00 (success)\n");
  }
  // From standard input, and the lines that all succeed.
  const ProgramRun run = run_program(YURN_CLI_PATH, "-q --sim cpu apdu -f -", "00 B0 00 00 02 # two bytes\n");
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_EQ(run.out, "> 00 B0 00 00 02\n59 55\nSW1 SW2: 90 00 (success)\n");
}

TEST(CliApduBatch, ABadLineIsRefusedBeforeAnythingIsSent) {
  const std::string batch = scratch_path("bad.txt");
  std::ofstream(batch) << "00 B0 00 00 04\n# fine so far\n00 ZZ\n";
  const CliCase cases[] = {
      {"--sim cpu apdu -f " + batch, kCliUsage, "", batch + ":3: 'Z' is not a hex digit"},
      {"--sim cpu apdu -f " + batch + " '00 B0 00 00 04'", kCliUsage, "", "excludes"},
      {"--sim cpu apdu -f /dev/null", kCliUsage, "", "/dev/null holds no APDU"},
  };
  expect_cli_cases(cases, StdoutMatch::kWhole);
}

}  // namespace
