// SPDX-License-Identifier: MIT
// Call parts of a statement: name, numeric arguments and output file as
// the parser records them, and the call parts it refuses.
#include <string>

#include "script/call_parser.h"
#include "script_test.h"

namespace yurn::testing {
namespace {

using script::parse_call;
using script::StatementRecord;

struct Expected {
  std::string name;
  int32_t s0 = 0;
  int32_t s1 = 0;
  int32_t s2 = 0;
  int32_t s3 = 0;
  std::string output_name = {};  // empty: the statement names no output
  std::string output_mode = {};
};

struct CallCase {
  std::string call;
  Expected expected;
};

class ScriptCallParserTest : public ::testing::Test {
 protected:
  // Parses `call` followed by an empty block into `record`.
  StatusCode parse(const std::string& call) {
    write_file(script::kStatementFile, call + " {}");
    return parse_call(record);
  }

  TemporaryDirectory directory;
  StatementRecord record;
};

TEST_F(ScriptCallParserTest, CallPartsGiveTheirRecord) {
  const std::string longest_name(19, 'n');
  const std::string longest_output(19, 'o');
  const CallCase cases[] = {
      {"srd_4442(h, 0x1F, 10)", {"srd_4442", 31, 10}},
      {"srd_4442(h, 0X1f, 10)", {"srd_4442", 31, 10}},
      {"x(h, -7, 3)", {"x", -1, 3}},
      {"x(h, -, 3)", {"x", '-' - '0', 3}},  // one character: its code minus that of "0"
      {"x(h, 7)", {"x", 7}},
      {"x(h, 12, 99)", {"x", 12, 99}},
      {"x(h, 0x)", {"x", 10 * 0 + ('x' - '0')}},  // two characters are two decimal digits
      {"x(h, 1a)", {"x", 10 * 1 + ('a' - '0')}},
      {"x(h, 123, 4096)", {"x", 123, 4096}},
      {"x(h, 0xFFFFFFFF)", {"x", -1}},
      {"x(h, 0x100000002)", {"x", 2}},    // 32 bits, wrapping
      {"x(h, 4294967298)", {"x", 2}},
      {"x(h, 12a)", {"x", (10 * 1 + 2) * 10 + ('a' - '0')}},  // decimal digits are not checked
      {"x(h, , 5, 12)", {"x", 0, 5, 12}},
      {"x(h,1,2,3,4,5)", {"x", 1, 2, 3, 4}},  // a fifth argument is never read
      {"x(h, 1 0 , \t2\r\n)", {"x", 10, 2}},   // blanks inside an argument are dropped
      {"x(h)", {"x"}},
      {"x()", {"x"}},
      {"x(h, 1, \"o.bin/wb\")", {"x", 1, 0, 0, 0, "o.bin", "wb"}},
      {"x(h, 1, 2, \"o.bin\")", {"x", 1, 2, 0, 0, "o.bin", "w"}},
      {"x(h, \"o.bin\", 5)", {"x", 0, 0, 0, 0, "o.bin", "w"}},  // arguments after it are not read
      {"x(h, 1, \" o . bin /r+b\")", {"x", 1, 0, 0, 0, "o.bin", "r+b"}},
      {"x(h, 1, \"o.bin/ab+\")", {"x", 1, 0, 0, 0, "o.bin", "ab+"}},
      {"x(h, 1, \"o.bin/wt\")", {"x", 1, 0, 0, 0, "o.bin", "wt"}},
      {"x(h, 1, *)", {"x", 1, 0, 0, 0, "*", "w"}},
      {"SRD_4442(h)", {"srd_4442"}},
      {" \n;\tSrd_ 44\r42,;(h)", {"srd_4442"}},  // blanks and separators are dropped
      {longest_name + "(h)", {longest_name}},
      {"x(h, \"" + longest_output + "\")", {"x", 0, 0, 0, 0, longest_output, "w"}},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    ASSERT_EQ(parse(c.call), status::kOk);
    EXPECT_EQ(record.name, c.expected.name);
    EXPECT_EQ(record.s0, c.expected.s0);
    EXPECT_EQ(record.s1, c.expected.s1);
    EXPECT_EQ(record.s2, c.expected.s2);
    EXPECT_EQ(record.s3, c.expected.s3);
    EXPECT_EQ(record.has_output, !c.expected.output_name.empty());
    if (record.has_output) {
      EXPECT_EQ(record.output_name, c.expected.output_name);
      EXPECT_EQ(record.output_mode, c.expected.output_mode);
    }
  }
}

TEST_F(ScriptCallParserTest, MalformedCallPartsAreRefused) {
  const std::string overlong_name(20, 'n');
  const std::string overlong_output(20, 'o');
  const std::string overlong_token(200, '1');
  const std::string cases[] = {
      "x(h, 0xZ1)",                              // a hexadecimal argument with another character
      "x",                                       // the text ends before "("
      "x(h",                                     // ... before the first ","
      "x(h, 1",                                  // ... inside an argument
      overlong_name + "(h)",                     // fields past their limits
      "x(h, \"" + overlong_output + "\")",
      "x(h, \"o.bin/" + std::string(12, 'b') + "\")",
      "x(h, " + overlong_token + ")",
      "x(h, \"o.bin)",                            // no closing quote
      "x(h, \"o.bin/wb)",
      "x(h, \"o.bin/\")",                         // modes the C library does not take
      "x(h, \"o.bin/x\")",
      "x(h, \"o.bin/bw\")",
      "x(h, \"o.bin/wbb\")",
      "x(h, \"o.bin/w++\")",
      "x(h, \"o.bin/wbt\")",
      "x(h, \"o.bin/w b,\")",                    // a "," ends the token before the quote
  };
  for (const std::string& call : cases) {
    SCOPED_TRACE(call);
    write_file(script::kStatementFile, call);
    EXPECT_EQ(parse_call(record), status::kScriptFailed);
  }
}

// A statement that names no output has none: never the file of the
// statement before it.
TEST_F(ScriptCallParserTest, EachCallPartStartsWithoutAnOutput) {
  ASSERT_EQ(parse("x(h, 1, 2, \"first.bin/wb\")"), status::kOk);
  ASSERT_EQ(parse("y(h, 3, 4)"), status::kOk);
  EXPECT_FALSE(record.has_output);
  EXPECT_EQ(record.name, "y");
  ASSERT_EQ(parse("z()"), status::kOk);
  EXPECT_EQ(record.s0, 0);
  EXPECT_EQ(record.s1, 0);
}

TEST_F(ScriptCallParserTest, ModesAreTheOnesTheCLibraryTakes) {
  const struct {
    const char* mode;
    bool valid;
  } cases[] = {{"r", true},    {"w", true},    {"a", true},    {"r+", true},  {"wb", true},  {"w+b", true},
               {"wb+", true},  {"at", true},   {"rt+", true},  {"", false},   {"b", false},  {"x", false},
               {"w++", false}, {"wbt", false}, {"wbb", false}, {"ww", false}, {"w+x", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(script::is_valid_mode(c.mode), c.valid) << '"' << c.mode << '"';
  }
}

}  // namespace
}  // namespace yurn::testing
