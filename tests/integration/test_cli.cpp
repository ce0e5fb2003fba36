// SPDX-License-Identifier: MIT
// The yurn command line as a user meets it: help and errors, the checks
// made before anything reaches the card, writes read back, codes, images,
// the xxd layout both ways, files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "program_run.h"
#include "sim_process.h"

namespace {

// Drives the yurn program through run_program, one process per call, and judges it by its exit
// code, standard output and standard error. A card's contents end with the process, so a test that
// needs them in a later run passes the same --image file, named by scratch_path, to each run. Exit
// code 2 stands for refused arguments, 1 for work that failed and 130 for an interrupted read. Two
// tests need more than a plain run: one borrows a terminal from the script program, the other
// interrupts a read from a SimProcess.
ProgramRun yurn(const std::string& arguments, const std::string& input = "", const std::string& environment = "") {
  return run_program(YURN_CLI_PATH, arguments, input, environment);
}

struct UsageCase {
  const char* arguments;
  int exit_code;
  const char* on_stdout;  // expected on standard output ("" for nothing asked)
  const char* on_stderr;  // expected on standard error
};

constexpr int kUsage = 2;

TEST(Cli, HelpVersionAndUsageErrorsSayWhatAndWhere) {
  const UsageCase cases[] = {
      {"--help", 0, "Usage: yurn [OPTIONS] [SUBCOMMAND]", ""},
      {"read --help", 0, "Usage: yurn read [OPTIONS] CARD ADDR COUNT", ""},
      {"write --help", 0, "-i,--input FILE", ""},
      {"--help-all", 0, "\nwait\n  Wait for a card to be inserted or removed", ""},
      {"help", 0, "Usage: yurn [OPTIONS] [SUBCOMMAND]", ""},
      {"help read", 0, "Usage: yurn read [OPTIONS] CARD ADDR COUNT", ""},
      {"help nosuch", kUsage, "", "help: no command 'nosuch'; commands: info, list,"},
      {"raed sle4442 0 8", kUsage, "", "no command 'raed'; did you mean 'read'?"},
      {"--sim sle4442 detcet", kUsage, "", "no command 'detcet'; did you mean 'detect'?"},
      {"frobnicate", kUsage, "", "no command 'frobnicate'; commands: info, list,"},
      {"--sim info extra", kUsage, "", "The following argument was not expected: extra"},
      {"--port 16 info", 1, "", "cannot open port 16 (/dev/ttyS16"},
      {"read sle4442 0 8 --sim sle4442", 0, "00000000: a213 1091 ffff 8115", "read 8 bytes of sle4442 at 0"},
      {"--version", 0, "yurn " YURN_PROJECT_VERSION_TEXT "\nlibrary version string: RDP###DRVSFT-V9.40B", ""},
      {"--bogus info", kUsage, "", "--bogus"},
      {"", kUsage, "", "a command is needed: info, list, wait, read, write"},
      {"--port 25 info", kUsage, "", "port 25 is not in the library's table"},
      {"--baud 1000 info", kUsage, "", "speed 1000 is not one the reader takes (1200, 2400,"},
      {"--sim --device /dev/null info", kUsage, "", "excludes"},
      {"--port 1 --device /dev/null info", kUsage, "", "excludes"},
      {"--sim nosuch info", kUsage, "", "no card model named 'nosuch'; cards: 2042,"},
      {"--image x.bin info", kUsage, "", "--image requires --sim"},
      {"--sim --image x.bin info", kUsage, "", "--image keeps a card's contents: name the card, --sim CARD"},
      {"read nosuch 0 1", kUsage, "", "no card named 'nosuch'; cards: reader, sle4442,"},
      {"read sle4442 zz 1", kUsage, "", "'zz' is not a number"},
      {"read sle4442 0x 1", kUsage, "", "'0x' is not a number"},
      {"read at24c02 0 300", kUsage, "", "count 300 is outside 1..256 (at24c02 bytes)"},
      {"read 93c46a 64 1", kUsage, "", "address 64 is outside 0..63 (93c46a words)"},
      // Past the card's end: refused before any reader is looked for.
      {"read at24c02 250 10", kUsage, "", "count 10 is outside 1..6 (at24c02 bytes; 6 from 250)"},
      {"write 93c46a 63 AABBCCDD", kUsage, "", "count 2 is outside 1..1 (93c46a words; 1 from 63)"},
      {"write at24c02 0 ABC", kUsage, "", "the data: an odd number of hex digits"},
      {"write 93c46a 0 AABBCC", kUsage, "", "the 93c46a takes whole 2-byte words; 3 bytes given"},
      {"--sim write sle4432 0 AA --code FFFFFF", kUsage, "", "the sle4432 has no code to present"},
      {"--sim write sle4442 0 AA --code FFFF", kUsage, "", "the sle4442 takes a code of 3 bytes in hex"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = yurn(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.all();
    EXPECT_NE(run.out.find(c.on_stdout), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
    if (c.exit_code == 0 && *c.on_stderr == '\0') {
      EXPECT_EQ(run.err, "");
    }
  }
}

// 65536 is 0x10000, whose low 16 bits are 0, so a truncated address would overwrite the start of
// the card. The image file carries the card from the refused write to the read that checks it.
TEST(Cli, AnAddressBeyondTheExportsRangeIsRefusedNotTruncated) {
  const std::string image = scratch_path("at24c64.bin");
  const std::string card = "--sim at24c64 --image " + image + " ";
  ProgramRun run = yurn(card + "write at24c64 65536 'AA BB'");
  EXPECT_EQ(run.exit_code, kUsage);
  EXPECT_NE(run.err.find("address 65536 is outside 0..8191 (at24c64 bytes)"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("wrote"), std::string::npos) << run.err;
  // Address 0, where the truncated value would have landed, is untouched.
  run = yurn(card + "read at24c64 0 2");
  EXPECT_EQ(run.out, "00000000: ffff                                     ..\n");
}

TEST(Cli, AWriteThatDidNotTakeIsAnErrorThatSaysWhere) {
  // No code presented: the card ignores the write.
  ProgramRun run = yurn("--sim sle4442 write sle4442 32 '01 02 03 04'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("the write did not take: byte 32 of sle4442 holds FF, not 01"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("wrote"), std::string::npos) << run.err;

  run = yurn("--sim sle4442 write sle4442 32 '01 02 03 04' --code FFFFFF");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("wrote 4 bytes to sle4442 at 32, read back and compared"), std::string::npos) << run.err;

  run = yurn("--sim sle4442 write sle4442 32 01 --code 010203");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("code refused, 2 attempts left"), std::string::npos) << run.err;
}

TEST(Cli, AnImageKeepsTheCardBetweenRuns) {
  const std::string image = scratch_path("sle4442.bin");
  const std::string card = "--sim sle4442 --image " + image + " ";
  ASSERT_EQ(yurn(card + "write sle4442 0x20 'CA FE' --code FFFFFF").exit_code, 0);
  ASSERT_EQ(yurn(card + "write sle4442 0x20 00 --code 000000").exit_code, 1);  // one attempt spent
  ProgramRun run = yurn(card + "read sle4442 32 2");
  EXPECT_EQ(run.out, "00000020: cafe                                     ..\n");
  run = yurn(card + "write sle4442 34 00 --code 000000");
  EXPECT_NE(run.err.find("code refused, 1 attempt left"), std::string::npos) << run.err;
  EXPECT_EQ(file_text(image).size(), 264u);
}

TEST(Cli, TheDumpReadsBackThroughWriteAndXxd) {
  const std::string source = "--sim at24c02 --image " + scratch_path("source.bin") + " ";
  ASSERT_EQ(yurn(source + "write at24c02 16 '48 65 6C 6C 6F 20 63 61 72 64 0A 00 01 02 03 04 05 06'").exit_code, 0);
  const std::string dump = scratch_path("dump.txt");
  ProgramRun run = yurn(source + "read at24c02 16 18 --hex -o " + dump);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(file_text(dump),
            "00000010: 4865 6c6c 6f20 6361 7264 0a00 0102 0304  Hello card......\n"
            "00000020: 0506                                     ..\n");

  const std::string target = "--sim at24c02 --image " + scratch_path("target.bin") + " ";
  ASSERT_EQ(yurn(target + "write at24c02 16 --hex -i " + dump).exit_code, 0);
  EXPECT_EQ(yurn(target + "read at24c02 16 18").out, file_text(dump));

  // A file holds the bytes themselves, both ways.
  const std::string bytes_file = scratch_path("bytes-out.bin");
  ASSERT_EQ(yurn(source + "read at24c02 16 18 -o " + bytes_file).exit_code, 0);
  EXPECT_EQ(file_text(bytes_file), std::string("Hello card\n\0\x01\x02\x03\x04\x05\x06", 18));
  ASSERT_EQ(yurn(target + "write at24c02 100 -i " + bytes_file).exit_code, 0);
  EXPECT_EQ(yurn(target + "read at24c02 100 18 --raw").out, file_text(bytes_file));
  EXPECT_EQ(yurn(target + "read at24c02 0 1 --raw --hex").exit_code, 2);

  // Standard input and output, and raw bytes.
  ASSERT_EQ(yurn(target + "write at24c02 0 -i -", "de ad be ef\n").exit_code, 0);
  run = yurn(target + "read at24c02 0 4 --raw -o -");
  EXPECT_EQ(run.out, std::string("\xDE\xAD\xBE\xEF"));
  run = yurn(target + "write at24c02 4 --raw -i -", "AB");
  EXPECT_EQ(yurn(target + "read at24c02 4 2").out.substr(10, 4), "4142");

  if (std::system("command -v xxd >/dev/null 2>&1") != 0) GTEST_SKIP() << "xxd is not installed";
  const std::string bytes = scratch_path("bytes.bin");
  ASSERT_EQ(std::system(("xxd -r " + dump + " > " + bytes).c_str()), 0);
  EXPECT_EQ(file_text(bytes).substr(16), std::string("Hello card\n\0\x01\x02\x03\x04\x05\x06", 18));
}

// Address and count are in 2-byte words, so four bytes at 2 are reported as two words at word 2.
TEST(Cli, WordChipsAreCountedInWords) {
  const ProgramRun run = yurn("--sim 93c46a write 93c46a 2 '11 22 33 44'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("wrote 2 words (4 bytes) to 93c46a at word 2"), std::string::npos) << run.err;
}

// A leading zero changes nothing: 010 is reported as 10, where octal would give 8. 0x1F is 31.
TEST(Cli, NumbersAreDecimalOrHexNeverOctal) {
  ProgramRun run = yurn("--sim at24c02 write at24c02 010 AA");
  EXPECT_NE(run.err.find("to at24c02 at 10,"), std::string::npos) << run.err;
  run = yurn("--sim at24c02 write at24c02 0x1F AA");
  EXPECT_NE(run.err.find("to at24c02 at 31,"), std::string::npos) << run.err;
}

// Covers the four paths a user can give: output, input, device and trace file. They are
// well-formed arguments that the system refuses, hence exit code 1 and not the usage code.
TEST(Cli, FileErrorsNameTheFileAndTheSystemsReason) {
  ProgramRun run = yurn("--sim at24c02 read at24c02 0 4 -o /nonexistent/dir/out.txt");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("cannot write /nonexistent/dir/out.txt: No such file or directory"), std::string::npos)
      << run.err;
  run = yurn("--sim at24c02 write at24c02 0 -i /nonexistent/in.txt");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("cannot read /nonexistent/in.txt: No such file or directory"), std::string::npos) << run.err;
  run = yurn("--device /nonexistent/tty info");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("cannot open /nonexistent/tty: No such file or directory"), std::string::npos) << run.err;
  run = yurn("info", "", "YURN_TRACE=/nonexistent/dir/trace.txt");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("cannot write the trace /nonexistent/dir/trace.txt: No such file or directory"),
            std::string::npos)
      << run.err;
}

TEST(Cli, AnEmptyVirtualReaderSaysWhichCardToPutIn) {
  const ProgramRun run = yurn("--sim read sle4428 0 4");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("the virtual reader is empty; --sim sle4428 puts that card in"), std::string::npos)
      << run.err;
  EXPECT_EQ(yurn("--sim at24c02 read sle4428 0 4").err.find("is empty"), std::string::npos);
}

// Without --sim the reader is a real one, found as ic_init finds it; which
// one this machine has is its own (the search itself is a unit test), so
// either answer is right here, and both name themselves.
TEST(Cli, WithoutSimTheReaderIsARealOneFoundOrNone) {
  const ProgramRun run = yurn("info");
  if (run.exit_code == 0) {
    EXPECT_EQ(run.err.rfind("yurn: using ", 0), 0u) << run.err;
    EXPECT_EQ(run.out.find("the virtual reader"), std::string::npos) << run.out;
  } else {
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "yurn: no reader found (try --sim to use the virtual reader)\n");
  }
  // A command that needs no reader looks for none and says nothing of one.
  const ProgramRun cipher = yurn("cipher 0000000000000000 0000000000000000 0000000000000000");
  EXPECT_EQ(cipher.exit_code, 0) << cipher.err;
  EXPECT_EQ(cipher.err, "");
  EXPECT_EQ(yurn("--sim info").err, "");
}

TEST(Cli, ListNamesTheReadersAndWaitGivesUpAtItsTimeout) {
  ProgramRun run = yurn("--sim list");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("HID readers (10c4:82cd):\nUSB-serial bridges (058f:9720):\nserial ports:\n"
                         "  COM1 (port 0): the virtual reader\n"),
            std::string::npos)
      << run.out;
  // The card is in from the start, so the command waits for its removal; nothing removes it, and
  // the one-second timeout ends the run.
  run = yurn("--sim sle4442 wait --timeout 1");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("waiting for a card to be removed"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no card inserted or removed within 1 s"), std::string::npos) << run.err;
}

TEST(Cli, AProgressBarOnlyForLongTransfersOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script (a terminal) is not installed";
  // script gives the CLI a terminal for standard error.
  const auto on_terminal = [](const std::string& arguments) {
    return run_program("script", "-qec '" + std::string(YURN_CLI_PATH) + " " + arguments + " -o /dev/null' /dev/null").out;
  };
  const std::string bar = "reading [";
  std::string shown = on_terminal("--sim at24c64 read at24c64 0 8192");
  EXPECT_NE(shown.find(bar + "#       "), std::string::npos) << shown;
  EXPECT_NE(shown.find("] 4096/8192 bytes "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" KiB/s "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" s left"), std::string::npos) << shown;
  EXPECT_EQ(on_terminal("--sim at24c64 -q read at24c64 0 8192").find(bar), std::string::npos);
  EXPECT_EQ(on_terminal("--sim at24c64 read at24c64 0 1024").find(bar), std::string::npos);  // a few pieces
  EXPECT_EQ(yurn("--sim at24c64 read at24c64 0 8192 -o /dev/null").err.find(bar), std::string::npos);
}

TEST(Cli, CtrlCStopsBetweenPiecesAndSaysHowFarItGot) {
  // Every reply 300 ms late: the 8 KiB read takes many seconds.
  SimProcess sim({"--card", "at24c64", "--fault", "late-first:0:300:-1"});
  ASSERT_FALSE(sim.device().empty());
  const std::string read = std::string(YURN_CLI_PATH) + " -q --device " + sim.device() + " read at24c64 0 8192";
  // The single quotes keep $! from the outer shell, so the inner one fills in the reader's process
  // id. Its wait hands on the exit status of the read: 130, which is 128 plus 2, the number of
  // SIGINT.
  const ProgramRun run = run_program("sh", "-c '" + read + " & sleep 2; kill -INT $!; wait $!'");
  EXPECT_EQ(run.exit_code, 130) << run.err;
  const std::string said = "yurn: interrupted after ";
  const size_t at = run.err.find(said);
  // Must stop the test on failure: the count is cut out relative to this position, which would be
  // meaningless if the text were absent.
  ASSERT_NE(at, std::string::npos) << run.err;
  // stol stops at the first character that is not a digit, so only the count after the message is
  // taken.
  const long done = std::stol(run.err.substr(at + said.size()));
  EXPECT_GT(done, 0);
  EXPECT_LT(done, 8192);
  EXPECT_NE(run.err.find(" bytes of 8192 bytes"), std::string::npos) << run.err;
  // What was read before the stop is still printed.
  EXPECT_EQ(run.out.rfind("00000000: ffff", 0), 0u) << run.out;
}


// -v and YURN_TRACE install the library's frame trace: every request and
// reply shows on standard error, a presented code masked unless
// YURN_TRACE_SECRETS asks for it.
TEST(Cli, TheTraceShowsEveryFrameAndMasksCodes) {
  const std::string write = "--sim sle4442 write sle4442 40 01 --code FFFFFF";
  struct TraceCase {
    const char* how;
    std::string arguments;
    std::string environment;
    bool code_shown;
  };
  // The environment variable for secrets is paired with -v here: it unmasks the code, while -v
  // turns the trace on.
  const TraceCase cases[] = {
      {"-v", "-v " + write, "", false},
      {"YURN_TRACE=1", write, "YURN_TRACE=1", false},
      {"with secrets", "-v " + write, "YURN_TRACE_SECRETS=1", true},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.how);
    const ProgramRun run = yurn(c.arguments, "", c.environment);
    EXPECT_EQ(run.exit_code, 0) << run.all();
    // The write as sent: 00 06 counts the six bytes from 79 to 01, 28 is address 40 in hex, 01 is
    // the data, and 9C is the XOR of all the bytes before it.
    EXPECT_NE(run.err.find(">> AA 60 00 06 79 00 00 00 28 01 9C"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("<< 55 00 00 01 01 55"), std::string::npos) << run.err;
    const bool shown = run.err.find(">> AA 64 00 08 79 00 00 00 00 FF FF FF 40") != std::string::npos;
    // The last byte is masked along with the code, because it is the XOR of the frame: with the
    // rest visible it would give away the XOR of the three code bytes.
    const bool masked = run.err.find(">> AA 64 00 08 79 00 00 00 00 ** ** ** **") != std::string::npos;
    EXPECT_EQ(shown, c.code_shown) << run.err;
    EXPECT_EQ(masked, !c.code_shown) << run.err;
  }
  // Off unless asked for.
  const ProgramRun quiet = yurn(write);
  EXPECT_EQ(quiet.err.find(">> AA"), std::string::npos) << quiet.err;
}

// Names as detection prints them, or in any other case, in both programs.
TEST(Cli, CardNamesAreTakenInAnyCase) {
  ProgramRun run = yurn("--sim SLE4442 read Sle4442 0 2");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "00000000: a213                                     ..\n");
  EXPECT_NE(run.err.find("read 2 bytes of sle4442 at 0"), std::string::npos) << run.err;
  EXPECT_EQ(yurn("--sim sle4442 detect").out, "21 SLE4442\n");

  SimProcess sim({"--card", "SLE4442"});
  ASSERT_FALSE(sim.device().empty());
  run = yurn("--device " + sim.device() + " read SLE4442 0 2");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "00000000: a213                                     ..\n");
}


// A serial device the user may not open: the group to join, not "port
// busy". Made as root (a character device of the serial driver's, group
// dialout) and opened as nobody.
TEST(Cli, APermissionDeniedOpenNamesTheGroupToJoin) {
  if (geteuid() != 0) GTEST_SKIP() << "making the device and changing user take root";
  const std::string device = scratch_path("ttyX");
  const std::string make = "mknod '" + device + "' c 4 64 && chgrp dialout '" + device + "' && chmod 660 '" + device +
                           "' && chmod 755 \"$(dirname '" + device + "')\"";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "this machine lets no device node be made here";
  const ProgramRun run = run_program("setpriv", "--reuid=65534 --regid=65534 --clear-groups " +
                                                    std::string(YURN_CLI_PATH) + " --device " + device + " info");
  EXPECT_EQ(run.exit_code, 1) << run.all();
  EXPECT_NE(run.err.find("cannot open " + device + ": permission denied; join the dialout group to use it"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("busy"), std::string::npos) << run.err;
}


// -q leaves standard error to errors: each of these says what it did
// without -q, and nothing with it.
TEST(Cli, QuietPrintsNothingButErrors) {
  const char* said[] = {
      "--sim sle4442 write sle4442 32 AA --code FFFFFF",
      "--sim sle4442 read sle4442 0 1",
      "--sim sle4442 present sle4442 FFFFFF",
      "--sim sle4442 change-code sle4442 FFFFFF FFFFFF",
      "--sim at45d041 write at45d041 0 AA",
      "--sim at88sc101 erase at88sc101 30 1",
      "--sim speed",
  };
  for (const char* arguments : said) {
    SCOPED_TRACE(arguments);
    const ProgramRun loud = yurn(arguments);
    EXPECT_EQ(loud.exit_code, 0) << loud.err;
    EXPECT_NE(loud.err, "");
    const ProgramRun quiet = yurn(std::string("-q ") + arguments);
    EXPECT_EQ(quiet.exit_code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, loud.out);
  }
  const ProgramRun refused = yurn("-q --sim sle4442 present sle4442 000000");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "yurn: code refused, 2 attempts left\n");
}

}  // namespace
