// SPDX-License-Identifier: MIT
// The yurn command line on the flash cards (a byte of the chip or
// PAGE:OFFSET, a whole chip in several calls, progress and Ctrl-C, the
// whole-card erase) and the speed command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "program_run.h"
#include "sim_process.h"
#include "yurn_32.h"

namespace {

// Runs the command line as a separate process against a virtual flash card and judges it by exit
// code, standard output and the request frames that -v prints on standard error. Table-driven
// tests hand their cases to expect_cli_cases; the others start the program themselves and search
// the text. Tests that need a card to outlast one run name an --image file, and the interrupt test
// talks to a SimProcess over a device so that it can watch the log while the read is still going.
constexpr int kInterrupted = 130;
constexpr long kAt45d041Bytes = 2048 * 264;

// Searches again one character after the start of each match, so overlapping matches count too.
// The part must not be empty: an empty one would match at each position of the text.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Builds the piece of a message around a status number, such as ": -144 (" for -144. The colon and
// the bracket pin both ends of the number, so a longer number that contains it does not match.
std::string code(int status) { return ": " + std::to_string(status) + " ("; }

TEST(CliFlash, ChecksBeforeTheCardIsTouched) {
  // Most rows name no --sim, as the command line is refused before a reader is needed. The upper
  // limit of a count is what is left of the chip: 511:1000 on the ssf1101 is 511 * 1024 + 1000 =
  // 524264, which leaves 24 of 524288 bytes, and 540671 is the last byte of the at45d041, which
  // leaves 1.
  const CliCase cases[] = {
      {"read --help", 0, "ssf1101", ""},
      {"read at45d041 2048:0 1", kCliUsage, "", "page 2048 is outside 0..2047 (at45d041)"},
      {"read at45d041 0:264 1", kCliUsage, "", "offset 264 is outside 0..263 (at45d041)"},
      {"read ssf1101 512:0 1", kCliUsage, "", "block 512 is outside 0..511 (ssf1101)"},
      {"read ssf1101 524288 1", kCliUsage, "", "address 524288 is outside 0..524287 (ssf1101)"},
      {"read ssf1101 511:1000 25", kCliUsage, "", "count 25 is outside 1..24"},
      {"read at45d041 540671 2", kCliUsage, "", "count 2 is outside 1..1"},
      {"write at45d041 0 AA --code 00", kCliUsage, "", "the at45d041 has no code to present"},
      {"erase ssf1101 0 1", kCliUsage, "", "the ssf1101 is erased whole: erase ssf1101 takes no ADDR COUNT"},
      {"erase at45d041", kCliUsage, "", "the at45d041 has no erase"},
      {"erase at88sc101", kCliUsage, "", "erase at88sc101 needs ADDR and COUNT"},
      {"erase nosuch", kCliUsage, "", "no card named 'nosuch'; cards: reader,"},
      // The library's probe finds no flash chip behind the reader.
      {"--sim sle4442 read at45d041 0 1", kCliFailure, "", "reading at45d041 after 0 bytes" + code(YURN_READ_FAILED)},
  };
  expect_cli_cases(cases);
}

TEST(CliFlash, AByteOfTheChipAndPageOffsetNameTheSamePlace) {
  // The byte and page_offset fields must name the same place, since both are run against the same
  // summary and the same requests.
  struct PlaceCase {
    const char* card;
    const char* byte;
    const char* page_offset;
    const char* count;
    const char* summary;
    std::vector<const char*> reads;  // the read requests, in order
  };
  // Reads are split at page ends and into smaller pieces. On the at45d041, 5 * 264 + 200 = 1520,
  // and 300 bytes go as 64 (0x40) to the end of page 5, then 144 (0x90) and 92 (0x5C) from page 6.
  // On the ssf1101, 3 * 1024 + 1000 = 4072, and 100 bytes go as 24 and 76. The last byte of a
  // frame is the exclusive-or of those before it, so it has to be worked out again when a field
  // changes.
  const PlaceCase cases[] = {
      {"at45d041", "1520", "5:200", "300", "read 300 bytes of at45d041 at 1520 (page 5, offset 200)",
       {">> AA 61 00 07 6E 00 05 00 C8 00 40 2F", ">> AA 61 00 07 6E 00 06 00 00 00 90 34",
        ">> AA 61 00 07 6E 00 06 00 90 00 5C 68"}},
      {"ssf1101", "4072", "3:1000", "100", "read 100 bytes of ssf1101 at 4072 (block 3, offset 1000)",
       {">> AA 61 00 07 6F 00 03 03 E8 00 18 53", ">> AA 61 00 07 6F 00 04 00 00 00 4C EB"}},
  };
  for (const PlaceCase& c : cases) {
    for (const char* address : {c.byte, c.page_offset}) {
      SCOPED_TRACE(std::string(c.card) + " " + address);
      const ProgramRun run =
          run_yurn(std::string("--sim ") + c.card + " -v read " + c.card + " " + address + " " + c.count);
      EXPECT_EQ(run.exit_code, 0) << run.err;
      EXPECT_NE(run.err.find(c.summary), std::string::npos) << run.err;
      // Each search starts at the previous match, so the requests must appear in the listed order.
      // This relies on the frames of a row being different: two equal ones in succession would
      // both match at the same place.
      size_t after = 0;
      for (const char* read : c.reads) {
        after = run.err.find(read, after);
        ASSERT_NE(after, std::string::npos) << read << "\n" << run.err;
      }
      // The search above proves that the listed requests are there; the count proves that no
      // others were sent.
      EXPECT_EQ(occurrences(run.err, ">> AA 61 "), c.reads.size()) << run.err;
    }
  }
}

TEST(CliFlash, WritesAreReadBackAndTheEraseLeavesFF) {
  const std::string card = "--sim ssf1101 --image " + scratch_path("ssf1101.bin") + " ";
  ProgramRun run = run_yurn(card + "write ssf1101 1023 'AA BB'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("wrote 2 bytes to ssf1101 at 1023 (block 0, offset 1023), read back and compared"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run_yurn(card + "read ssf1101 1:0 1").out, "00000400: bb                                       .\n");
  run = run_yurn(card + "erase ssf1101");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("erased the whole ssf1101 (524288 bytes)"), std::string::npos) << run.err;
  EXPECT_EQ(run_yurn(card + "read ssf1101 1023 2").out, "000003ff: ffff                                     ..\n");

  run = run_yurn("--sim at45d041 write at45d041 2047:263 5A");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("wrote 1 byte to at45d041 at 540671 (page 2047, offset 263)"), std::string::npos)
      << run.err;
}

TEST(CliFlash, AWholeChipGoesInSeveralCalls) {
  const ProgramRun run = run_yurn("--sim at45d041 -v read at45d041 0 540672 -o /dev/null");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Each call probes the chip (four status requests) before its pieces.
  const size_t probes = occurrences(run.err, ">> AA 77 00 05 6E 00 00 00 00 B6") / 4;
  EXPECT_GT(probes, 1u);
  // Each of the 2048 pages of 264 bytes takes two pieces, 144 and 120 bytes, which makes 4096
  // requests with none repeated or left out where calls meet.
  EXPECT_EQ(occurrences(run.err, ">> AA 61 "), 4096u);
  // A call starts where the one before it ended: the 17th page's first piece.
  EXPECT_NE(run.err.find(">> AA 61 00 07 6E 00 10 00 00 00 90 22"), std::string::npos);
  EXPECT_NE(run.err.find(">> AA 61 00 07 6E 07 FF 00 90 00 78 B2"), std::string::npos);  // the last piece
  EXPECT_NE(run.err.find("read 540672 bytes of at45d041 at 0 (page 0, offset 0)"), std::string::npos) << run.err;
}

TEST(CliFlash, AProgressBarOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script (a terminal) is not installed";
  // The script program gives the command a terminal, and what is shown there comes back as its
  // standard output, so the bar is looked for in out and not in err. The command sits in single
  // quotes, so the arguments must not contain any.
  const auto on_terminal = [](const std::string& arguments) {
    const std::string command = std::string(YURN_CLI_PATH) + " " + arguments + " -o /dev/null";
    return run_program("script", "-qec '" + command + "' /dev/null").out;
  };
  const std::string shown = on_terminal("--sim at45d041 read at45d041 0 540672");
  EXPECT_NE(shown.find("reading ["), std::string::npos) << shown;
  EXPECT_NE(shown.find("/540672 bytes "), std::string::npos) << shown;
  // A read of a single page, 264 bytes, shows no bar even on a terminal.
  EXPECT_EQ(on_terminal("--sim at45d041 read at45d041 0 264").find("reading ["), std::string::npos);
}

TEST(CliFlash, CtrlCStopsBetweenCallsAndSaysHowFarItGot) {
  // Every reply 40 ms late: the whole chip would take minutes.
  SimProcess sim({"--card", "at45d041", "--fault", "late-first:0:40:-1"});
  ASSERT_FALSE(sim.device().empty());
  const std::string read = std::string(YURN_CLI_PATH) + " -q --device " + sim.device() + " read at45d041 0 540672";
  // Interrupted once the reader has seen reads beyond the first call's.
  const std::string wait_for_reads = "i=0; until [ $(grep -c \" > AA 61 \" " + sim.log_path() +
                                     ") -ge 40 ] || [ $i -ge 600 ]; do sleep 0.1; i=$((i+1)); done";
  // The read runs in the background so that $! names the process to interrupt, and the final wait
  // passes its exit code on as that of sh. A shell without job control starts background commands
  // with SIGINT ignored, so the stop depends on the program installing a handler of its own.
  const ProgramRun run = run_program("sh", "-c '" + read + " & " + wait_for_reads + "; kill -INT $!; wait $!'");
  // 130 is the shell convention for an end by SIGINT: 128 plus signal number 2.
  EXPECT_EQ(run.exit_code, kInterrupted) << run.err;
  const std::string said = "yurn: interrupted after ";
  const size_t at = run.err.find(said);
  ASSERT_NE(at, std::string::npos) << run.err;
  // The number follows the phrase directly; stol stops at the first character that is not a digit
  // and throws if there is none.
  const long done = std::stol(run.err.substr(at + said.size()));
  EXPECT_GT(done, 0);
  EXPECT_LT(done, kAt45d041Bytes);
  EXPECT_NE(run.err.find(" bytes of 540672 bytes"), std::string::npos) << run.err;
  // Asking rfind to look no further than position 0 makes this a test of the beginning: the bytes
  // read before the interrupt are still printed, from address 0.
  EXPECT_EQ(run.out.rfind("00000000: ffff", 0), 0u) << run.out;
}

TEST(CliSpeed, FindsTheReadersSpeedOrBringsItToB) {
  const CliCase cases[] = {
      // The virtual reader runs at 115200: chk_baud's 9600 goes unanswered.
      {"--sim speed", 0, "115200\n", "the reader on port 0 answers at 115200 bit/s"},
      {"--sim -v speed 9600", 0, "", ">> AA B1 00 06 80 00 00 00 00 04 99"},
      {"--sim speed 9600", 0, "", "the reader on port 0 now runs at 9600 bit/s; the next commands take --baud 9600"},
      // auto_init finds the reader's speed whatever --baud says.
      {"--sim --baud 9600 -v speed 57600", 0, "", ">> AA B1 00 06 80 00 00 00 00 08 95"},
      // The hunt runs on the port the other commands would open: here the
      // virtual parallel port, whose reader is set to the nibble variant.
      {"--sim --link lpt-nibble speed", 0, "nibble\n", "the parallel-port reader at 888 takes the nibble variant (0)"},
      {"--sim --link lpt-byte speed 9600", kCliUsage, "", "the parallel port at 888 has no line speed"},
      {"speed 1000", kCliUsage, "", "speed 1000 is not one the reader takes (1200, 2400,"},
      {"--device /dev/null speed", kCliFailure, "", "no speed at which a reader on /dev/null answers: -136"},
  };
  expect_cli_cases(cases);
}

// A USB-serial reader is known by its device: the same hunts on it.
TEST(CliSpeed, WorksOnADeviceByPath) {
  SimProcess sim({"--baud", "9600"});
  ASSERT_FALSE(sim.device().empty());
  const std::string device = "--device " + sim.device() + " ";
  ProgramRun run = run_yurn(device + "speed");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "9600\n");
  EXPECT_NE(run.err.find("the reader on " + sim.device() + " answers at 9600 bit/s"), std::string::npos) << run.err;

  run = run_yurn(device + "speed 115200");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("the reader on " + sim.device() + " now runs at 115200 bit/s"), std::string::npos)
      << run.err;
  run = run_yurn(device + "--baud 115200 info");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("reader version:"), std::string::npos) << run.out;
}

}  // namespace
