// SPDX-License-Identifier: MIT
// The security commands on every card that has them, against the virtual
// reader: each row runs its commands on one card kept in an image file,
// then reads the card model's state out of that image (the layout
// yurn-sim --help gives for each card).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "program_run.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One expectation about the saved card: the image file's bytes from offset on must equal bytes.
// The length of bytes sets how much is compared, so {32, {0xFF}} looks at byte 32 alone and says
// nothing of its neighbours.
struct ImageBytes {
  size_t offset;
  Bytes bytes;
};

// A row holds the commands that prepare the card, the command under test and what it must leave
// behind. The two texts are searched for as substrings, so an empty one matches whatever was
// printed and does not demand silence. An empty image list leaves the card's state unchecked.
struct SecurityCase {
  // Must differ from the other rows' names even after punctuation has become '_', because it makes
  // the test's name. Its hash also keeps the row's image file apart.
  const char* name;
  // Follows --sim and starts the image's file name. The commands spell the card out again, and the
  // two agree in each row.
  const char* card;
  std::vector<std::string> before;  // run first, their results not checked
  std::string command;
  int exit_code;
  std::string on_stdout;
  std::string on_stderr;
  std::vector<ImageBytes> image;  // the card's state after the command
};

// Where each image keeps what the rows look at.
constexpr size_t kSle4442Security = 256 + 4;  // error counter, then the code
// Four bytes cover card bytes 0..31, highest bit first, and a cleared bit means protected. Address
// a is bit 0x80 >> (a % 8) of byte a / 8: protecting 8..11 clears the top half of the second byte
// (0x0F), protecting 31 clears the lowest bit of the fourth (0xFE).
constexpr size_t kSle4442Protection = 256;
// One set bit stands for each attempt left, spent from the top: one wrong code leaves 0x7F, seven
// of eight.
constexpr size_t kSle4428Counter = 1021;
// Two bytes, 1022 and 1023, ending just where the protection bits begin.
constexpr size_t kSle4428Code = 1022;
// Highest bit first as on the SLE4442, but here a set bit means protected. Bytes 0..3 give 0xF0 in
// the first byte. Bytes 10..11 give 0x20 + 0x10 = 0x30 in the second, and byte 1020 gives 0x08 in
// byte 1020 / 8 = 127.
constexpr size_t kSle4428Bits = 1024;

// Builds the table on the first call and hands out the same one afterwards. The counters in the
// rows are bits, one per attempt or erase left. The SLE4442 goes 0x07, 0x03, 0x01, 0x00 as wrong
// codes are presented, and a right code on a fresh card leaves 0x07. The SLE4404 has just four
// attempt bits at the top of byte 10, so 0x7F there means three left, while the same value at 44
// starts an erase counter with 63 of 64 left.
const std::vector<SecurityCase>& cases() {
  static const std::vector<SecurityCase> table = {
      // SLE4442: 3 attempts, a 3-byte code, a protection memory.
      {"sle4442 right code", "sle4442", {}, "present sle4442 FFFFFF", 0, "", "accepted secure code 0",
       {{kSle4442Security, {0x07}}}},
      {"sle4442 wrong code", "sle4442", {}, "present sle4442 000000", kCliFailure, "", "code refused, 2 attempts left",
       {{kSle4442Security, {0x03}}}},
      {"sle4442 last attempt", "sle4442", {"present sle4442 000000"}, "present sle4442 000000", kCliFailure, "",
       "code refused, 1 attempt left", {{kSle4442Security, {0x01}}}},
      {"sle4442 locked", "sle4442", {"present sle4442 000000", "present sle4442 000000", "present sle4442 000000"},
       "present sle4442 FFFFFF", kCliFailure, "", "the card is locked (no attempts left)",
       {{kSle4442Security, {0x00}}}},
      {"sle4442 --code refused in words", "sle4442", {}, "write sle4442 32 AA --code 112233", kCliFailure, "",
       "code refused, 2 attempts left", {{32, {0xFF}}}},
      {"sle4442 change-code", "sle4442", {}, "change-code sle4442 FFFFFF 123456", 0, "", "changed secure code 0",
       {{kSle4442Security, {0x07, 0x12, 0x34, 0x56}}}},
      {"sle4442 change-code wrong old code", "sle4442", {}, "change-code sle4442 000000 123456", kCliFailure, "",
       "code refused", {{kSle4442Security, {0x03, 0xFF, 0xFF, 0xFF}}}},
      {"sle4442 counters", "sle4442", {"present sle4442 000000"}, "counters sle4442", 0, "attempts: 2\n", "", {}},
      {"sle4442 protection read", "sle4442", {}, "protection sle4442", 0, "protected bytes: 0..7\n", "",
       {{kSle4442Protection, {0x00, 0xFF, 0xFF, 0xFF}}}},
      {"sle4442 protect", "sle4442", {}, "protection sle4442 8 4 --protect --code FFFFFF", 0, "protected bytes: 8..11",
       "protected 4 bytes", {{kSle4442Protection, {0x00, 0x0F, 0xFF, 0xFF}}}},
      // Protecting a byte with data it does not hold leaves it writable.
      {"sle4442 protect with other data", "sle4442", {}, "protection sle4442 8 1 --protect --data 00 --code FFFFFF",
       kCliFailure, "", "-129", {{kSle4442Protection + 1, {0xFF}}}},
      {"sle4432 protection", "sle4432", {}, "protection sle4432 31 1 --protect", 0, "protected bytes: 31",
       "", {{kSle4442Protection + 3, {0xFE}}}},
      {"sle4432 has no code", "sle4432", {}, "present sle4432 FFFFFF", kCliUsage, "", "the sle4432 has no secure code",
       {}},
      {"2042 wrong code", "2042", {}, "present 2042 FFFF00", kCliFailure, "", "code refused, 2 attempts left",
       {{kSle4442Security, {0x03}}}},
      // SLE4428: 8 attempts at 1021, the code at 1022, a protection bit per byte.
      {"sle4428 wrong code", "sle4428", {}, "present sle4428 0000", kCliFailure, "", "code refused, 7 attempts left",
       {{kSle4428Counter, {0x7F}}}},
      {"sle4428 change-code", "sle4428", {}, "change-code sle4428 FFFF BEEF", 0, "", "read back and compared",
       {{kSle4428Code, {0xBE, 0xEF}}}},
      {"sle4428 protection read", "sle4428", {}, "protection sle4428 0 16", 0, "protected bytes: 0..3\n", "",
       {{kSle4428Bits, {0xF0, 0x00}}}},
      {"sle4428 write and protect", "sle4428", {}, "protection sle4428 10 2 --protect --data 'AA BB' --code FFFF", 0,
       "protected bytes: 10..11", "", {{10, {0xAA, 0xBB}}, {kSle4428Bits + 1, {0x30}}}},
      {"sle4428 protect as it is", "sle4428", {}, "protection sle4428 1020 1 --protect --code FFFF", 0,
       "protected bytes: 1020", "", {{kSle4428Bits + 127, {0x08}}}},
      {"sle4418 protect", "sle4418", {}, "protection sle4418 1023 1 --protect", 0, "protected bytes: 1023", "",
       {{kSle4428Bits + 127, {0x01}}}},
      {"sle4418 has no counters", "sle4418", {}, "counters sle4418", kCliUsage, "", "the sle4418 has no counters", {}},
      // SLE4404: user code at 8 (attempts in bits 4..7 of 10), erase key at 40, its 64 erases at 44, flags at 14.
      {"sle4404 wrong code", "sle4404", {}, "present sle4404 0000", kCliFailure, "", "code refused, 3 attempts left",
       {{10, {0x7F}}}},
      {"sle4404 erase key spends an erase", "sle4404", {}, "present sle4404 --erase-key FFFFFFFF", 0, "",
       "accepted erase key 1", {{44, {0x7F, 0xFF}}}},
      {"sle4404 wrong erase key", "sle4404", {}, "present sle4404 --erase-key 00000000", kCliFailure, "",
       "erase key refused, 63 attempts left", {{44, {0x7F}}}},
      {"sle4404 counters", "sle4404", {}, "counters sle4404", 0, "attempts: 4\nerases: 64\n", "", {}},
      {"sle4404 change-code", "sle4404", {}, "change-code sle4404 FFFF 1234", 0, "", "changed secure code 0",
       {{8, {0x12, 0x34}}}},
      {"sle4404 change erase key", "sle4404", {}, "change-code sle4404 --erase-key FFFFFFFF 01020304", 0, "",
       "changed erase key 1", {{40, {0x01, 0x02, 0x03, 0x04}}}},
      {"sle4404 erase", "sle4404", {"write sle4404 20 00"}, "erase sle4404 2 4", 0, "", "erased 4 bytes",
       {{2, {0xFF, 0xFF, 0xFF, 0xFF}}}},
      {"sle4404 flags", "sle4404", {}, "protection sle4404", 0, "flags: PR 1, RD 1 (flag byte FF)\n", "", {}},
      {"sle4404 clear RD", "sle4404", {}, "protection sle4404 --clear rd", 0, "flags: PR 1, RD 0 (flag byte BF)\n", "",
       {{14, {0xBF}}}},
      // SLE4406 and SLE4436: 8 attempts at 9, the code at 10.
      {"sle4406 wrong code", "sle4406", {}, "present sle4406 000000", kCliFailure, "", "code refused, 7 attempts left",
       {{9, {0x7F}}}},
      {"sle4406 change-code", "sle4406", {}, "change-code sle4406 FFFFFF 0A0B0C", 0, "", "changed",
       {{10, {0x0A, 0x0B, 0x0C}}}},
      {"sle4436 counters", "sle4436", {"present sle4436 000000"}, "counters sle4436", 0, "attempts: 7\n", "", {}},
      {"sle4406 has no protection", "sle4406", {}, "protection sle4406", kCliUsage, "", "has no protection", {}},
      // AT88SC101: code at 10, attempts at 12, flags at 22, key at 150, erases at 154.
      {"at88sc101 wrong code", "at88sc101", {}, "present at88sc101 0000", kCliFailure, "",
       "code refused, 7 attempts left", {{12, {0x7F}}}},
      {"at88sc101 change-code", "at88sc101", {}, "change-code at88sc101 FFFF 4321", 0, "", "changed",
       {{10, {0x43, 0x21}}}},
      {"at88sc101 clear PR", "at88sc101", {}, "protection at88sc101 --clear pr", 0, "flags: PR 0, RD 1", "",
       {{22, {0x7F}}}},
      {"at88sc101 erase", "at88sc101", {"write at88sc101 30 00"}, "erase at88sc101 30 1", 0, "", "erased 1 byte of",
       {{30, {0xFF}}}},
      // AT88SC102: flags at byte 0 of zones 1 (22) and 2 (92); zone 2's key at 156, its erases at 160.
      {"at88sc102 flags", "at88sc102", {}, "protection at88sc102 --zone 2", 0, "zone 2: PR 1, RD 1 (flag byte FF)\n",
       "", {}},
      {"at88sc102 clear RD of zone 2", "at88sc102", {}, "protection at88sc102 --clear rd --zone 2", 0,
       "zone 2: PR 1, RD 0", "", {{92, {0xBF}}, {22, {0xFF}}}},
      {"at88sc102 clear needs a zone", "at88sc102", {}, "protection at88sc102 --clear rd", kCliUsage, "",
       "needs --zone N (1..2)", {}},
      {"at88sc102 wrong zone 2 key", "at88sc102", {}, "present at88sc102 2 00000000 --erase-key", kCliFailure, "",
       "erase key refused, 127 attempts left", {{160, {0x7F}}}},
      {"at88sc102 change zone 1 key", "at88sc102", {}, "change-code at88sc102 --erase-key 1 FFFFFFFFFFFF 010203040506",
       0, "", "changed erase key 1", {{86, {1, 2, 3, 4, 5, 6}}}},
      // AT88SC1604B: five counted codes; code 3's counter at 1059, key 2 at 542.
      {"at88sc1604b wrong code 3", "at88sc1604b", {}, "present at88sc1604b 3 0000", kCliFailure, "",
       "code refused, 7 attempts left", {{1059, {0x7F}}}},
      {"at88sc1604b change key 2", "at88sc1604b", {}, "change-code at88sc1604b --erase-key 2 FFFF 1234", 0, "",
       "changed erase key 2", {{542, {0x12, 0x34}}}},
      {"at88sc1604b clear PR of zone 4", "at88sc1604b", {}, "protection at88sc1604b --clear pr --zone 4", 0,
       "zone 4: PR 0", "", {{1581, {0x7F}}}},
      // The 1604 does not count the attempts at code 2: the status is all there is.
      {"at88sc1604 uncounted code", "at88sc1604", {}, "present at88sc1604 2 0000", kCliFailure, "",
       "presenting the secure code 2: -133", {}},
      {"at88sc1604 change-code 1", "at88sc1604", {}, "change-code at88sc1604 1 FFFF 5678", 0, "", "changed",
       {{21, {0x56, 0x78}}}},
      {"at88sc1604c counters", "at88sc1604c", {"present at88sc1604c 1 0000"}, "counters at88sc1604c", 0,
       "code 1 attempts: 7\n", "", {}},
  };
  return table;
}

// Shown by name in the test's name and its failures.
void PrintTo(const SecurityCase& c, std::ostream* out) { *out << c.name; }

// Adds nothing of its own: it gives the test below a suite that takes a SecurityCase as its
// parameter.
class CliSecurityTable : public testing::TestWithParam<SecurityCase> {};

// Plays one row: the preparing commands, then the command under test, each a separate run of the
// program that finds the card as the last one left it in the image. The messages are checked
// first, then the image itself, so a command that reports success without changing the card still
// fails.
TEST_P(CliSecurityTable, LeavesTheCardAsTheCommandSays) {
  const SecurityCase& c = GetParam();
  // The path is used unquoted in the command line, and row names hold spaces and dashes. The hash
  // turns them into digits and still separates rows for the same card.
  const std::string image = scratch_path(std::string(c.card) + "-" + std::to_string(std::hash<std::string>{}(c.name)));
  // The trailing space lets a command be appended directly.
  const std::string on_card = std::string("--sim ") + c.card + " --image " + image + " ";
  // The exit codes are ignored because a preparing step is often meant to fail: "sle4442 locked"
  // presents a wrong code three times to use up the attempts. A step that went wrong for another
  // reason shows only in the checks that follow.
  for (const std::string& command : c.before) run_yurn(on_card + command);
  const ProgramRun run = run_yurn(on_card + c.command);
  // These three checks do not stop the test, so a wrong message and a wrong card state are
  // reported together.
  EXPECT_EQ(run.exit_code, c.exit_code) << run.all();
  EXPECT_NE(run.out.find(c.on_stdout), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  // Read only after the command's process has ended, so that it holds the final state.
  const std::string saved = file_text(image);
  for (const ImageBytes& expected : c.image) {
    // Has to stop the test: with a shorter image the iterators below would run past the end of
    // saved.
    ASSERT_LE(expected.offset + expected.bytes.size(), saved.size());
    // Copying into Bytes turns each char into 0..255, so an image byte FF compares equal to 0xFF
    // even where char is signed.
    const Bytes found(saved.begin() + static_cast<std::ptrdiff_t>(expected.offset),
                      saved.begin() + static_cast<std::ptrdiff_t>(expected.offset + expected.bytes.size()));
    EXPECT_EQ(found, expected.bytes) << "at image byte " << expected.offset;
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and no
// duplicates. "sle4442 --code refused in words" becomes "sle4442___code_refused_in_words", the
// space and both dashes each giving one underscore. Names that differ in punctuation alone would
// therefore collide.
std::string case_name(const testing::TestParamInfo<SecurityCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    // Without the cast a negative char would be undefined behaviour in isalnum.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

// Makes one test per row, so a new row needs no registration. They can be filtered by names such
// as EveryCard/CliSecurityTable.LeavesTheCardAsTheCommandSays/sle4442_right_code.
INSTANTIATE_TEST_SUITE_P(EveryCard, CliSecurityTable, testing::ValuesIn(cases()), case_name);

}  // namespace
