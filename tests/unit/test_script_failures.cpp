// SPDX-License-Identifier: MIT
// Scripts that fail: before any command (the failing statement stays 0),
// in the command table's own checks, and in a card's export; what remains
// of the output files, and that no temporary file is left (checked after
// every test by the fixture).
#include <memory>
#include <string>

#include "sim/card_catalog.h"
#include "script_test.h"

namespace yurn::testing {
namespace {

class ScriptFailureTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    insert(sim::make_card("sle4442"));
    reader.clear_requests();
  }
};

TEST_F(ScriptFailureTest, AMissingScriptFails) {
  EXPECT_EQ(exp_dis(handle, "none.txt", &failing), status::kScriptFailed);
  EXPECT_EQ(failing, 0);
}

TEST_F(ScriptFailureTest, NullArgumentsAreRefused) {
  write_file("script.txt", std::string("turn_on(h) {}"));
  EXPECT_EQ(exp_dis(handle, nullptr, &failing), status::kNullBuffer);
  EXPECT_EQ(exp_dis(handle, "script.txt", nullptr), status::kNullBuffer);
  EXPECT_TRUE(frames().empty());
}

TEST_F(ScriptFailureTest, ScriptsWithoutACompleteBlockRunNothing) {
  const struct {
    const char* script;
    StatusCode expected;
  } cases[] = {
      {"", status::kOk},
      {"turn_on(h) ", status::kOk},
      {"turn_on(h) } turn_off(h)", status::kOk},  // a "}" outside a block is not counted
      {"turn_on(h) {}\nturn_off(h) {", status::kScriptFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(run(c.script), c.expected);
    EXPECT_EQ(failing, 0);
    EXPECT_TRUE(frames().empty());
  }
}

// Each of these fails before its command runs: 254, nothing sent, the
// failing statement 0.
TEST_F(ScriptFailureTest, MalformedStatementsFailBeforeAnythingIsSent) {
  const std::string cases[] = {
      "swr_4442(h, 0xZ1) {1 2}",           // the call part fails
      "swr_4442(h, 0, 1) {(1) 2}",         // the builder fails
      "swr_4442(h, 0, 0) {\"A}B\"}",       // a "}" in a string ends the statement
      "swr_4442(h, 0, 1) { <none.bin> }",  // a missing include
      "srd_4442(h, 0, 1, \"o.bin/\") {}",  // a mode the C library does not take
      "srd_4442(h, 0, 1, \"o.bin) {}",     // an output name without its closing quote
      "swr_4442(h, 0, 1) }{ 1 }",          // "}" before the block ends the statement's text
      "swr_4442(h, 0, 5) {(1)*2101}",      // more data than the command can take
      "swr_24c64(h, 0, 0) {(1)*8193}",     // ... also for a chunked one: more than the card
  };
  for (const std::string& script : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(run(script), status::kScriptFailed);
    EXPECT_EQ(failing, 0);
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(file_exists("o.bin"));
    expect_no_temporary_file();
  }
}

TEST_F(ScriptFailureTest, TemporaryFilesThatCannotBeCreatedFailTheRun) {
  for (const char* blocked : {script::kStatementFile, script::kDataFile, script::kGroupFile}) {
    SCOPED_TRACE(blocked);
    block_file(blocked);
    EXPECT_EQ(run("turn_on(h) { (1)*2 }"), status::kScriptFailed);
    EXPECT_EQ(failing, 0);
    EXPECT_TRUE(frames().empty());
    fs::remove_all(blocked);
    expect_no_temporary_file();
  }
}

// The command table's own failures: 254 with the statement's index, and
// nothing sent for that statement.
TEST_F(ScriptFailureTest, TableChecksFailTheStatementBeforeItsExport) {
  const std::string cases[] = {
      "srd_2042(h, 0, 1, \"o.bin/wb\") {}",     // no such command
      "srd_4442(h, 0, 4) {}",                   // a read that names no output
      "srd_4442(h, 0, 4, *) {}",                // ... or names none with "*"
      "srd_4442(h, 0, 1, \"o.bin/r\") {}",      // an output that cannot be opened with its mode
      "swr_4442(h, 0, 3000) {}",                // data counts past the transfer buffer
      "swr_4442(h, 0, 0xFFFFFFFB) {1 2}",     // -5
      "csc_4442(h, -1) {}",
      "csc_4442(h, 5) {1 2}",                   // data that end before the count
      "csc_1604b(h, 1, 2101) {}",
      "swr_93c46a(h, 0, 1051) {}",              // 2W bytes
      "swr_24c64(h, 0, 0xFFFFFFFB) {}",         // a chunk of -5
      "swr_102(h, 7, 0, 2101) {}",              // the count check before the zone's
      "srd_eeprom(h, 0, 2101, \"o.bin/wb\") {}",  // a read past the transfer buffer
      "rsc_4442(h, 2101, \"o.bin/wb\") {}",
      "cpu_protocol(h, 2101, \"o.bin/wb\") {}",
      "cpu_protocol(h, 9, \"o.bin/wb\") {1 2}",
  };
  for (const std::string& statement : cases) {
    SCOPED_TRACE(statement);
    EXPECT_EQ(run("turn_on(h) {}\n" + statement), status::kScriptFailed);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA B2 00 05 80 00 00 00 00 9D")});
    EXPECT_FALSE(file_exists("o.bin"));
    reader.clear_requests();
  }
}

TEST_F(ScriptFailureTest, ReadsThatNameNoOutputNeverReuseAnEarlierOne) {
  EXPECT_EQ(run("srd_4442(h, 0, 2, \"a.bin/wb\") {}\nsrd_4442(h, 5, 4) {}"), status::kScriptFailed);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(frames().size(), 1u);
  EXPECT_EQ(read_file("a.bin").size(), 2u);
}

TEST_F(ScriptFailureTest, AFailingReadDeletesItsOutputAlsoOneThatExisted) {
  write_file("o.bin", std::string("kept before"));
  EXPECT_EQ(run("srd_4442(h, 300, 1, \"o.bin/wb\") {}"), status::kBadAddress);
  EXPECT_EQ(failing, 0);
  EXPECT_FALSE(file_exists("o.bin"));
}

TEST_F(ScriptFailureTest, AFailureInTheThirdStatementKeepsTheFirstTwoOutputs) {
  const std::string script =
      "srd_4442(h, 0, 2, \"a.bin/wb\") {}\n"
      "srd_4442(h, 2, 3, \"b.bin\") {}\n"
      "swr_4442(h, 257, 1) {5}\n"
      "srd_4442(h, 0, 1, \"c.bin/wb\") {}\n";
  EXPECT_EQ(run(script), status::kBadAddress);
  EXPECT_EQ(failing, 2);
  EXPECT_EQ(read_file("a.bin").size(), 2u);
  EXPECT_EQ(read_file("b.bin").size(), 3u);
  EXPECT_FALSE(file_exists("c.bin"));
  EXPECT_EQ(frames().size(), 2u);
}

// A zone outside its table has no capacity; the export's own zone check
// answers.
TEST_F(ScriptFailureTest, AZoneOutsideTheTableGoesToTheExport) {
  insert(sim::make_card("at88sc102"));
  for (const int16_t zone : {3, -1}) {
    SCOPED_TRACE(zone);
    uint8_t buffer[8] = {};
    const int16_t direct = srd_102(handle, zone, 0, 0, buffer);
    ASSERT_NE(direct, status::kOk);
    reader.clear_requests();
    EXPECT_EQ(run("srd_102(h, " + std::to_string(zone) + ", 0, 0, \"o.bin/wb\") {}"), direct);
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(file_exists("o.bin"));
  }
}

}  // namespace
}  // namespace yurn::testing
