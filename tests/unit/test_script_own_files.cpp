// SPDX-License-Identifier: MIT
// What a script names and what the runner keeps as its own: scripts that
// are no regular file, outputs named like the runner's temporary files,
// files planted under those names, and a run that is asked to stop.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "script/runner.h"
#include "script/script_file.h"
#include "script_test.h"
#include "sim/card_catalog.h"

namespace yurn::testing {
namespace {

const Bytes kTurnOn = hex("AA B2 00 05 80 00 00 00 00 9D");

class ScriptOwnFilesTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    insert(sim::make_card("sle4442"));
    reader.clear_requests();
  }
};

// Refused when opened, before a byte is read: a device never ends, a pipe
// without a writer would wait for ever.
TEST_F(ScriptOwnFilesTest, AScriptThatIsNoRegularFileFailsAtOnce) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::create_directory("dir");
  const Watchdog watchdog;
  for (const char* script : {"/dev/zero", "/dev/urandom", "pipe", "dir"}) {
    SCOPED_TRACE(script);
    failing = -1;
    EXPECT_EQ(exp_dis(handle, script, &failing), status::kScriptFailed);
    EXPECT_EQ(failing, 0);
  }
  EXPECT_TRUE(frames().empty());
}

// Such an output would be emptied or removed by the runner itself: the
// statement fails before its export, the statements before it have run.
// (An output name ends at its first "/": it names a file of the current
// directory, or one that a link there leads to.)
TEST_F(ScriptOwnFilesTest, OutputsNamedLikeTheRunnersFilesAreRefused) {
  fs::create_symlink(script::kDataFile, "alias");
  for (const char* name : {script::kDataFile, script::kGroupFile, script::kStatementFile, "alias"}) {
    SCOPED_TRACE(name);
    write_file("script.txt", "turn_on(h) {}\nsrd_4442(h, 0, 4, \"" + std::string(name) + "/wb\") {}\n");
    failing = -1;
    EXPECT_EQ(script::run_script(handle, "script.txt", &failing), status::kScriptFailed);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(frames(), std::vector<Bytes>{kTurnOn});
    expect_no_temporary_file();
    reader.clear_requests();
  }
  fs::remove("alias");
  // A name that only looks alike is an output like any other.
  EXPECT_EQ(run("srd_4442(h, 0, 4, \"DATA.TMP/wb\") {}"), status::kOk);
  EXPECT_EQ(read_file("DATA.TMP").size(), 4u);
}

// A link, a second name of someone's file, or a pipe under one of the
// runner's names is neither followed nor emptied: the run fails at once.
TEST_F(ScriptOwnFilesTest, FilesPlantedUnderTheRunnersNamesAreLeftAlone) {
  const std::string kept = "the victim's bytes";
  const Watchdog watchdog;
  for (const char* name : {script::kStatementFile, script::kDataFile, script::kGroupFile}) {
    for (const char* kind : {"link", "hard link", "pipe"}) {
      SCOPED_TRACE(std::string(name) + " as a " + kind);
      write_file("victim.bin", kept);
      const std::string what(kind);
      if (what == "link") fs::create_symlink("victim.bin", name);
      if (what == "hard link") fs::create_hard_link("victim.bin", name);
      if (what == "pipe") {
        ASSERT_EQ(mkfifo(name, 0600), 0);
      }
      EXPECT_EQ(run("swr_4442(h, 32, 2) { (0x41)*2 }"), status::kScriptFailed);
      EXPECT_EQ(failing, 0);
      EXPECT_TRUE(frames().empty());
      EXPECT_EQ(read_file("victim.bin"), Bytes(kept.begin(), kept.end()));
      fs::remove(name);
    }
  }
}

// Someone else's file under one of the runner's names (a shared
// directory): the runner would write the statement's codes where its owner
// reads them, or take its bytes as the statement's data. Giving a file away
// takes root.
TEST_F(ScriptOwnFilesTest, AnotherUsersFileUnderTheRunnersNamesIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kSomeoneElse = 65534;
  const std::string kept = "someone else's bytes";
  for (const char* name : {script::kStatementFile, script::kDataFile, script::kGroupFile}) {
    SCOPED_TRACE(name);
    write_file(name, kept);
    ASSERT_EQ(chmod(name, 0666), 0);
    ASSERT_EQ(chown(name, kSomeoneElse, kSomeoneElse), 0);
    // The file itself, whatever becomes of its name.
    const script::File theirs(std::fopen(name, "rb"));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(run("swr_4442(h, 32, 2) { (0x41)*2 }"), status::kScriptFailed);
    EXPECT_TRUE(frames().empty());
    std::string bytes(kept.size() + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), theirs.get()));
    EXPECT_EQ(bytes, kept);
    std::error_code ignored;
    fs::remove(name, ignored);
  }
}

// The statement and its data may hold codes: the runner's files are for
// their owner's eyes only, whatever the umask, also one an earlier run left.
TEST_F(ScriptOwnFilesTest, TheRunnersFilesAreReadableByTheirOwnerAlone) {
  const mode_t previous_mask = umask(022);
  for (const bool left_before : {false, true}) {
    SCOPED_TRACE(left_before ? "left by an earlier run" : "new");
    if (left_before) {
      write_file(script::kDataFile, "old");
      ASSERT_EQ(chmod(script::kDataFile, 0644), 0);
    }
    const script::File file = script::create_own_file(script::kDataFile);
    ASSERT_TRUE(file);
    struct stat info {};
    ASSERT_EQ(fstat(fileno(file.get()), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    fs::remove(script::kDataFile);
  }
  umask(previous_mask);
}

bool stop_after_first_statement() {
  static int asked = 0;
  return ++asked > 1;
}

// Asked before each statement: a stop ends the run there, with nothing of
// the runner's left behind.
TEST_F(ScriptOwnFilesTest, ARunThatIsAskedToStopEndsBetweenStatements) {
  write_file("script.txt",
             "srd_4442(h, 0, 2, \"a.bin\") { (1)*300 }\nsrd_4442(h, 0, 2, \"b.bin\") {}\n"
             "srd_4442(h, 0, 2, \"c.bin\") {}\n");
  int32_t stopped = script::kBeforeAnyStatement;
  EXPECT_EQ(script::run_script(handle, "script.txt", &failing, &stopped, stop_after_first_statement),
            status::kScriptFailed);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(failing, 0);
  EXPECT_EQ(read_file("a.bin").size(), 2u);
  EXPECT_FALSE(file_exists("b.bin"));
  EXPECT_EQ(frames().size(), 1u);
}

}  // namespace
}  // namespace yurn::testing
