// SPDX-License-Identifier: MIT
// Data blocks of a statement: the bytes each item gives, and the blocks
// that are refused (with no temporary file left).
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>
#include <string>

#include "script/data_block.h"
#include "script_test.h"

namespace yurn::testing {
namespace {

using script::build_data_file;

// Ten bytes of 0x40: what an empty block leaves in the data file.
const Bytes kEmptyBlock(10, 0x40);

volatile sig_atomic_t size_limit_reached = 0;
void on_size_limit(int) { size_limit_reached = 1; }

// Writes past `bytes` fail (EFBIG) instead of ending the process, and
// reached() tells that one tried.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previous_signal_(std::signal(SIGXFSZ, on_size_limit)) {
    size_limit_reached = 0;
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  static bool reached() { return size_limit_reached != 0; }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int);
};

struct BlockCase {
  const char* statement;        // the statement file's text
  std::optional<Bytes> bytes;   // nothing: refused
};

class ScriptDataBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { write_file("f.bin", hex("F0 F1 F2 F3 F4 F5 F6 F7")); }

  void expect_blocks(std::span<const BlockCase> cases, int32_t usable_bytes = script::kTransferBytes) {
    for (const BlockCase& c : cases) {
      SCOPED_TRACE(c.statement);
      write_file(script::kStatementFile, std::string(c.statement));
      const StatusCode result = build_data_file(usable_bytes);
      if (c.bytes) {
        ASSERT_EQ(result, status::kOk);
        EXPECT_EQ(read_file(script::kDataFile), *c.bytes);
        fs::remove(script::kDataFile);
      } else {
        EXPECT_EQ(result, status::kScriptFailed);
        EXPECT_FALSE(file_exists(script::kDataFile));
      }
      EXPECT_FALSE(file_exists(script::kGroupFile));
    }
  }

  TemporaryDirectory directory;
};

TEST_F(ScriptDataBlockTest, ItemsGiveTheirBytes) {
  const BlockCase cases[] = {
      {"x(h) { (0x00)*5 }", hex("00 00 00 00 00")},
      {"x(h) { 1 (2 3)*3 }", hex("01 02 03 02 03 02 03")},
      {"x(h) { (7)*0 }", hex("07")},
      {"x(h) { (7)*1 }", hex("07")},
      {"x(h) { (5)*0x3 }", hex("05 05 05")},
      {"x(h) { 300 }", hex("2C")},
      {"x(h) { 4294967297 }", hex("01")},  // the decimal value wraps at 32 bits
      {"x(h) { 0x41 'B' \"CD\" }", hex("41 42 43 44")},
      {"x(h) { 0x4 }", hex("04")},
      {"x(h) { 0x41FF }", hex("41")},  // two digits at most
      {"x(h) { 0x }", hex("00")},      // no digit: nothing past the token is read
      {"x(h) {''}", hex("27")},
      {"x(h) { 'AB' }", hex("41")},  // characters up to the closing quote are skipped
      {"x(h) { \"\" 9 }", hex("09")},
      {"x(h) {}", kEmptyBlock},
      {"x(h) { \"\" }", kEmptyBlock},
      {"x(h) {(1)*5}", hex("01 01 01 01 01")},  // the count's end is the block's end
      {"x(h) { 5 ()*0x7FFFFFFF }", hex("05")},       // an empty group stays empty at once, whatever its count
      {"x(h) { (1)*3\r\n}", hex("01 01 01")},      // a line's "\r" ends a count as it ends a number
      {"x(h) { (1)*0x3\r\n}", hex("01 01 01")},
      {"x(h) { 1(2)*2 }", hex("01 02 02")},     // "(" ends a number and opens a group
      {"x(h) { (1)*2 )*2 }", hex("01 01 01 01")},  // the mark stays until the next "("
      {"x(h) { 1 { 2 }", hex("01 02")},           // "{" inside a block is plain text
      {"x(h) { a1;2 }", hex("D4")},  // ";" does not end a number: (1 * 10 + 11) * 10 + 2
      {"x(h) { a1,b2\r\n3 }", hex("01 02 03")},    // characters that start no item are skipped
      {"ab{c h, { 6 }", hex("06")},                 // everything before the first "{" is ignored
      {"x(h) { <f.bin>[2][3] }", hex("F2 F3 F4")},
      {"x(h) { <f.bin>[2] }", hex("F2 F3 F4 F5 F6 F7")},
      {"x(h) { <f.bin> }", hex("F0 F1 F2 F3 F4 F5 F6 F7")},
      {"x(h) { <f.bin>[6][0] }", hex("F6 F7")},      // a length of 0 copies to the end
      {"x(h) { < f .bin > [1] [2] }", hex("F1 F2")},  // spaces dropped and skipped
      {"x(h) {<f.bin>[1][1]}", hex("F1")},
      {"x(h) { (<f.bin>[0][2])*2 }", hex("F0 F1 F0 F1")},  // ")" after an include closes the group
      {"x(h) { <f.bin>[7]} }", hex("F7")},                  // "}" after the offset ends the block
      {"x(h) { <f.bin>[7]q5 }", hex("F7 05")},              // any other character is lost
  };
  expect_blocks(cases);
}

TEST_F(ScriptDataBlockTest, MalformedBlocksAreRefused) {
  const std::string long_number(200, '1');
  const std::string long_path = "x(h) { <" + std::string(200, 'p') + "> }";
  const std::string long_count = "x(h) { (1)*" + std::string(200, '1') + " }";
  const std::string number = "x(h) { " + long_number + " }";
  const BlockCase cases[] = {
      {"x(h) 1 2", std::nullopt},             // no block
      {"x(h) { 1 2", std::nullopt},           // the file ends inside the block
      {"x(h) { \"AB}", std::nullopt},         // an unclosed string
      {"x(h) { 'A}", std::nullopt},           // an unclosed character
      {"x(h) { <f.bin", std::nullopt},        // the file ends inside an include
      {"x(h) { <f.bin>[2", std::nullopt},     // ... its offset
      {"x(h) { <f.bin>[2][3", std::nullopt},  // ... its length
      {"x(h) { (1)*5", std::nullopt},         // ... a repeat count
      {"x(h) { <none.bin> }", std::nullopt},  // a missing include
      {"x(h) { <f.bin>[2][7] }", std::nullopt},  // a length past the end of the file
      {"x(h) { (1) 2 }", std::nullopt},       // ")" not followed by "*"
      {"x(h) { (1)*0xZ }", std::nullopt},     // a count with a character that is no digit
      {"x(h) { (0x41)* zz }", std::nullopt},  // ... of its base
      {"x(h) { (0x41)*2z }", std::nullopt},
      {"x(h) { (0x41)*1e3 }", std::nullopt},
      {"x(h) { (0x41)*-1 }", std::nullopt},
      {"x(h) { (0x41)*+2 }", std::nullopt},
      {"x(h) { <f.bin>[z] }", std::nullopt},  // an offset or length with one
      {"x(h) { <f.bin>[0][2x] }", std::nullopt},
      {"x(h) { 1)*2 }", std::nullopt},        // ")" with no "(" before it
      {number.c_str(), std::nullopt},         // tokens, paths and counts past their buffer
      {long_path.c_str(), std::nullopt},
      {long_count.c_str(), std::nullopt},
  };
  expect_blocks(cases);
}

// A file that grows while it is copied (the data file itself, a device
// with no end) is copied as it stood when opened. The limit on the file
// size turns a copy without end into a failed write instead of a full disk.
TEST_F(ScriptDataBlockTest, IncludesCopyTheFileAsItStoodWhenOpened) {
  const Bytes big = patterned(10000);
  write_file("big.bin", big);
  Bytes twice = big;
  twice.insert(twice.end(), big.begin(), big.end());
  const BlockCase cases[] = {
      {"x(h) { 1 2 <data.tmp> }", hex("01 02 01 02")},  // every byte so far
      {"x(h) { 1 2 <data.tmp>[1] }", hex("01 02 02")},
      {"x(h) { <big.bin>, <data.tmp> }", twice},  // the "," after ">" is the character lost
  };
  const FileSizeLimit limit(1 << 20);
  expect_blocks(cases, 1 << 16);
}

// A device, a pipe or a directory is refused when it is opened: nothing is
// read from it (a pipe without a writer would wait for ever).
TEST_F(ScriptDataBlockTest, IncludesThatAreNoRegularFileAreRefused) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::create_directory("dir");
  const BlockCase cases[] = {
      {"x(h) { </dev/zero> }", std::nullopt},
      {"x(h) { </dev/urandom>[0][4] }", std::nullopt},
      {"x(h) { </dev/zero>[0][4294967295] }", std::nullopt},
      {"x(h) { <pipe> }", std::nullopt},
      {"x(h) { <dir> }", std::nullopt},
  };
  const Watchdog watchdog;
  expect_blocks(cases);
}

// The block stops once it would pass what the statement's command can
// take, before the bytes past it are written: never gigabytes on the disk
// for a statement that fails anyway.
TEST_F(ScriptDataBlockTest, BlocksStopAtWhatTheCommandCanTake) {
  const std::string self_include = "x(h) { 1 " + [] {
    std::string includes;
    for (int i = 0; i < 40; ++i) includes += "<data.tmp> ";
    return includes;
  }() + "}";
  const Bytes big = patterned(2101);
  write_file("big.bin", big);
  const std::string long_string = "x(h) { \"" + std::string(2101, 'A') + "\" }";
  const BlockCase too_long[] = {
      {"x(h) { (0x41)*2101 }", std::nullopt},
      {"x(h) { 1 (0x41)*2100 }", std::nullopt},
      {"x(h) { (0x41)*2147483647 }", std::nullopt},
      {"x(h) { (1 2)*0xFFFFFFFF }", std::nullopt},
      {self_include.c_str(), std::nullopt},
      {"x(h) { <big.bin> }", std::nullopt},
      {"x(h) { <f.bin>[0][4294967295] }", std::nullopt},
      {long_string.c_str(), std::nullopt},
  };
  const FileSizeLimit limit(1 << 16);
  expect_blocks(too_long);
  EXPECT_FALSE(FileSizeLimit::reached());
  const BlockCase fitting[] = {
      {"x(h) { (0x41)*2100 }", Bytes(2100, 0x41)},
      {"x(h) { <big.bin>[1] }", Bytes(big.begin() + 1, big.end())},
  };
  expect_blocks(fitting);
  const BlockCase chunked[] = {{"x(h) { (0x41)*8192 }", Bytes(8192, 0x41)}, {"x(h) { (0x41)*8193 }", std::nullopt}};
  expect_blocks(chunked, 8192);
}

TEST_F(ScriptDataBlockTest, LongestTokensFitTheirBuffer) {
  const std::string number = "x(h) { " + std::string(198, '0') + "7 }";
  write_file("p" + std::string(198, 'q'), hex("AB"));
  const std::string path = "x(h) { <p" + std::string(198, 'q') + "> }";
  const BlockCase cases[] = {{number.c_str(), hex("07")}, {path.c_str(), hex("AB")}};
  expect_blocks(cases);
}

TEST_F(ScriptDataBlockTest, TemporaryFilesThatCannotBeCreatedFailTheBlock) {
  const struct {
    const char* blocked;
    const char* statement;
  } cases[] = {{script::kDataFile, "x(h) { 1 }"}, {script::kGroupFile, "x(h) { (1)*2 }"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocked);
    block_file(c.blocked);
    write_file(script::kStatementFile, std::string(c.statement));
    EXPECT_EQ(build_data_file(), status::kScriptFailed);
    EXPECT_FALSE(file_exists(script::kDataFile));
    EXPECT_FALSE(file_exists(script::kGroupFile));
    fs::remove_all(c.blocked);
  }
}

TEST_F(ScriptDataBlockTest, NoStatementFileFailsTheBlock) {
  EXPECT_EQ(build_data_file(), status::kScriptFailed);
  EXPECT_FALSE(file_exists(script::kDataFile));
}

}  // namespace
}  // namespace yurn::testing
