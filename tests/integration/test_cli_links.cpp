// SPDX-License-Identifier: MIT
// The CLI over every link of the virtual reader, and a parallel port by
// its base address: info names the link it used, a card reads and writes
// the same over each.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "yurn_32.h"

namespace {

ProgramRun yurn(const std::string& arguments) { return run_program(YURN_CLI_PATH, arguments, "", ""); }

constexpr int kFailure = 1;
constexpr int kUsage = 2;

const char* const kLinks[] = {"serial", "hid", "lpt-nibble", "lpt-byte"};

TEST(CliLinks, InfoNamesTheLinkItUsed) {
  for (const char* link : kLinks) {
    SCOPED_TRACE(link);
    const ProgramRun run = yurn(std::string("--sim --link ") + link + " info");
    EXPECT_EQ(run.exit_code, 0) << run.all();
    EXPECT_NE(run.out.find(std::string("\nlink:            ") + link + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("reader version:  RDV-SIM 1.00"), std::string::npos) << run.out;
  }
  // Without --link the virtual reader sits on a serial port.
  const ProgramRun run = yurn("--sim info");
  EXPECT_NE(run.out.find("\nlink:            serial\n"), std::string::npos) << run.out;
}

// A whole SLE4442 read (two pieces) and an AT24C64 write of 300 bytes
// (three pieces, each read back) over each link.
TEST(CliLinks, ACardReadsAndWritesAlikeOverEveryLink) {
  const std::string over_serial = yurn("--sim sle4442 -q read sle4442 0 256").out;
  ASSERT_NE(over_serial.find("000000f0: "), std::string::npos) << over_serial;
  std::string data;
  for (int i = 0; i < 300; ++i) data += "0123456789ABCDEF"[i % 16], data += "5A3C"[i % 4];
  for (const char* link : kLinks) {
    SCOPED_TRACE(link);
    const ProgramRun read = yurn(std::string("--sim sle4442 -q --link ") + link + " read sle4442 0 256");
    EXPECT_EQ(read.exit_code, 0) << read.all();
    EXPECT_EQ(read.out, over_serial);
    const ProgramRun write = yurn(std::string("--sim at24c64 --link ") + link + " write at24c64 7000 " + data);
    EXPECT_EQ(write.exit_code, 0) << write.all();
    EXPECT_NE(write.err.find("300 bytes"), std::string::npos) << write.err;
  }
}

TEST(CliLinks, LinkAndParallelPortOptionsAreChecked) {
  struct UsageCase {
    const char* arguments;
    const char* on_stderr;
  };
  const UsageCase cases[] = {
      {"--link hid info", "--link requires --sim"},
      {"--sim --link usb info", "--link: usb not in {serial,hid,lpt-nibble,lpt-byte}"},
      {"--byte info", "--byte requires --lpt"},
      {"--lpt 100 info", "--lpt: the value 100 is outside 101..32767"},
      {"--lpt 0x8000 info", "--lpt: the value 32768 is outside 101..32767"},
      {"--lpt 888 --sim info", "excludes"},
      {"--lpt 888 --port 1 info", "excludes"},
      {"--lpt 888 --device /dev/null info", "excludes"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = yurn(c.arguments);
    EXPECT_EQ(run.exit_code, kUsage) << run.all();
    EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  }
}

// No port registers are granted here: the open fails and says where it looked.
TEST(CliLinks, AParallelPortThatCannotBeOpenedIsNamed) {
  for (const char* arguments : {"--lpt 0x378 info", "--lpt 888 --byte info"}) {
    SCOPED_TRACE(arguments);
    const ProgramRun run = yurn(arguments);
    EXPECT_EQ(run.exit_code, kFailure) << run.all();
    const std::string reason = "cannot open the parallel port at 888: " + std::to_string(YURN_NO_LINK);
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("link:"), std::string::npos) << run.out;
  }
}

}  // namespace
