// SPDX-License-Identifier: MIT
// --json as a program reads it: every line of standard output parsed by
// Python's json module, each an object with the members the man page
// names; the exit status is the one without --json.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_cases.h"

namespace {

struct JsonCase {
  std::string arguments;
  int exit_code;
  std::vector<std::string> members;  // LINE.KEY=VALUE, the value in compact JSON
};

// The members of every line, or the parser's complaint.
ProgramRun parse_json_lines(const std::string& text) { return run_program("python3", YURN_JSON_LINES, text); }

TEST(CliJson, EveryCommandWithJsonPrintsObjectsAPythonParserReads) {
  const JsonCase cases[] = {
      {"--sim sle4442 info", 0,
       {"0.library_version=\"RDP###DRVSFT-V9.40B\"", "0.link=\"serial\"", "0.card_state=1", "0.card_present=true",
        "0.serial_number=\"YURNSIM000000001\""}},
      {"--sim info", 0, {"0.card_state=0", "0.card_present=false"}},
      {"--sim list", 0, {"0.hid=[]", "0.bridges=[]", "0.serial_ports=[\"COM1\"]", "0.virtual=true"}},
      {"--sim sle4442 detect", 0, {"0.number=21", "0.name=\"SLE4442\""}},
      {"--sim detect", 1, {"0.name=null"}},
      {"--sim sle4442 read sle4442 0 8", 0,
       {"0.card=\"sle4442\"", "0.address=0", "0.count=8", "0.unit=\"bytes\"", "0.bytes=8",
        "0.data=\"a2131091ffff8115\""}},
      {"--sim 93c46a read 93c46a 2 2", 0, {"0.unit=\"words\"", "0.count=2", "0.bytes=4", "0.data=\"ffffffff\""}},
      {"--sim at45d041 read at45d041 1:0 2", 0, {"0.address=264", "0.data=\"ffff\""}},
      {"--sim sle4442 counters sle4442", 0, {"0.card=\"sle4442\"", "0.counter=\"attempts\"", "0.value=3"}},
      {"--sim sle4442 protection sle4442", 0,
       {"0.protection_memory=\"00ffffff\"", "1.first=0", "1.count=32", "1.protected=[0,1,2,3,4,5,6,7]"}},
      {"--sim sle4404 protection sle4404", 0, {"0.zone=null", "0.pr=true", "0.rd=true", "0.flag_byte=255"}},
      {"--sim cpu atr", 0, {"0.atr=\"3b88015955524e43505531ee\""}},
      {"--sim cpu apdu '00 B0 00 00 04' '00 CA 00 00 00'", 1,
       {"0.command=\"00b0000004\"", "0.data=\"5955524e\"", "0.sw=\"9000\"", "0.meaning=\"success\"", "0.ok=true",
        "1.command=\"00ca000000\"", "1.data=\"\"", "1.sw=\"6d00\"", "1.ok=false"}},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = run_yurn("--json " + c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.all();
    ASSERT_FALSE(run.out.empty()) << run.err;
    const ProgramRun parsed = parse_json_lines(run.out);
    ASSERT_EQ(parsed.exit_code, 0) << run.out << parsed.err;
    for (const std::string& member : c.members) {
      EXPECT_NE(("\n" + parsed.out).find("\n" + member + "\n"), std::string::npos) << member << "\n" << parsed.out;
    }
  }
}

TEST(CliJson, AReadToAFileNamesItAndTheDumpStaysOutOfTheJson) {
  const std::string file = scratch_path("read.bin");
  const ProgramRun run = run_yurn("--sim sle4442 read sle4442 0 3 -o " + file + " --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const ProgramRun parsed = parse_json_lines(run.out);
  ASSERT_EQ(parsed.exit_code, 0) << run.out << parsed.err;
  EXPECT_NE(parsed.out.find("0.file=\"" + file + "\""), std::string::npos) << parsed.out;
  EXPECT_EQ(parsed.out.find("data"), std::string::npos) << parsed.out;
  EXPECT_EQ(file_text(file), std::string("\xA2\x13\x10", 3));
  // The summary is the JSON: none on standard error.
  EXPECT_EQ(run.err, "");
}

TEST(CliJson, TextsAreEscapedAndACommandWithoutJsonRefusesIt) {
  // A file name with a quote, a backslash and a tab still parses.
  const std::string file = scratch_path("a\"b\\c\td.bin");
  const ProgramRun run = run_yurn("--sim sle4442 --json read sle4442 0 1 -o '" + file + "'");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const ProgramRun parsed = parse_json_lines(run.out);
  ASSERT_EQ(parsed.exit_code, 0) << run.out << parsed.err;
  std::string escaped;
  for (const char c : file) escaped += c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '\t' ? "\\t" : std::string(1, c);
  EXPECT_NE(parsed.out.find("0.file=\"" + escaped + "\""), std::string::npos) << escaped << "\n" << parsed.out;

  const CliCase refused[] = {
      {"--sim sle4442 --json write sle4442 0 AA", kCliUsage, "",
       "--json: write has no JSON output; commands with it: info, list, read,"},
  };
  expect_cli_cases(refused, StdoutMatch::kWhole);
}

}  // namespace
