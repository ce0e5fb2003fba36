// SPDX-License-Identifier: MIT
// The yurn command line on the security memory cards: ZONE:ADDR where a
// card has zones, erase, present and counters.
#include <gtest/gtest.h>

#include <string>

#include "cli_cases.h"
#include "program_run.h"

namespace {


// Each row gives the arguments, the exit code, a text for stdout and one for stderr. The first
// five name no reader and still end as usage errors, each for a badly formed address. The
// whole-card read is recognised by its last dump line: 2007 = 0x7d0 + 7, so that line holds seven
// bytes.
TEST(CliSecurityCards, AddressesAreZoneAndAddressWhereTheCardHasZones) {
  const CliCase cases[] = {
      {"read at88sc102 5 1", kCliUsage, "", "the at88sc102 takes ZONE:ADDR (zones 0..2)"},
      {"read at88sc101 0:1 1", kCliUsage, "", "the at88sc101 has no zones: give a plain address"},
      {"read at88sc1604 5:0 1", kCliUsage, "", "zone 5 is outside 0..4"},
      {"read at88sc102 x:0 1", kCliUsage, "", "'x' is not a zone number"},
      {"write at88sc102 1:zz AA", kCliUsage, "", "'zz' is not a number"},
      {"--sim at88sc102 read at88sc102 0:0 2", 0, "00000000: 7155", "read 2 bytes of at88sc102 at zone 0, 0"},
      {"--sim at88sc102 read at88sc102 1:0 2", 0, "00000000: ffff", "at zone 1, 0"},
      {"--sim at88sc101 read at88sc101 0 2", 0, "00000000: 0f0f", "read 2 bytes of at88sc101 at 0"},
      // A read of the whole card runs on through every zone.
      {"--sim at88sc1604 read at88sc1604 0:0 2007", 0, "000007d0: ffff ffff ffff ff ", "read 2007 bytes"},
      {"--sim at88sc1604c write at88sc1604c 4:432 AA", 0, "", "wrote 1 byte to at88sc1604c at zone 4, 432, read back"},
      // The 1604C writes zone 4 further than it reads it: the write goes, its read-back is refused.
      {"--sim at88sc1604c write at88sc1604c 4:459 AA", kCliFailure, "", "reading back the write to at88sc1604c: -143"},
      // The library's own checks: zone 4 writes of the 1604C end at 459.
      {"--sim at88sc1604c write at88sc1604c 4:460 AA", kCliFailure, "", "-144 (bad address)"},
  };
  expect_cli_cases(cases);
}

// Pairs of rows mark the limits: 518 bytes from the start of zone 2 are accepted, 519 are a bad
// length. A wrong --code stops the erase and costs one of the card's four attempts.
TEST(CliSecurityCards, EraseLeavesFF) {
  const CliCase cases[] = {
      {"--sim at88sc101 erase at88sc101 10 2", 0, "", "erased 2 bytes of at88sc101 at 10"},
      {"--sim at88sc1604b erase at88sc1604b 2:0 518", 0, "", "erased 518 bytes of at88sc1604b at zone 2, 0"},
      {"--sim at88sc1604b erase at88sc1604b 2:0 519", kCliFailure, "", "-143 (bad length)"},
      {"--sim at88sc102 erase at88sc102 0:0 1 --code 0000", kCliFailure, "", "code refused, 3 attempts left"},
      {"erase sle4442 0 1", kCliUsage, "", "the sle4442 has no erase"},
      {"erase at24c02 0 1", kCliUsage, "", "the at24c02 has no erase"},
      {"erase at88sc102 0 1", kCliUsage, "", "takes ZONE:ADDR"},
  };
  expect_cli_cases(cases);
}

// The number before the hex is optional: without it the secure code is 0, but the erase key is 1.
// No row names an image, so each run has a fresh card, and 1234 leaves three of four attempts. Two
// bytes for erase key 1 of the at88sc102 are refused by length, as that key has six.
TEST(CliSecurityCards, PresentACodeOrAKeyByNumber) {
  const CliCase cases[] = {
      {"--sim at88sc102 present at88sc102 FFFF", 0, "", "the at88sc102 accepted secure code 0"},
      {"--sim at88sc102 present at88sc102 1234", kCliFailure, "", "code refused, 3 attempts left"},
      {"--sim at88sc102 present at88sc102 2 'FF FF FF FF' --erase-key", 0, "", "accepted erase key 2"},
      {"--sim at88sc102 present at88sc102 1 FFFF --erase-key", kCliFailure, "", "presenting the erase key 1: -143"},
      {"--sim at88sc1604 present at88sc1604 4 FFFF", 0, "", "accepted secure code 4"},
      {"--sim at88sc1604 present at88sc1604 5 FFFF", kCliFailure, "", "-144 (bad address)"},
      {"--sim at88sc1604b present at88sc1604b FFFF --erase-key", 0, "", "accepted erase key 1"},
      {"present at88sc102 x FFFF", kCliUsage, "", "'x' is not a number"},
      {"present at88sc102 GG", kCliUsage, "", "the secure code:"},
      {"present at24c02 FF", kCliUsage, "", "the at24c02 has no secure code"},
      // The password form (N w|r HEX) belongs to the cipher cards only.
      {"present at88sc102 1 w FFFF", kCliUsage, "", "present at88sc102 takes [N] HEX"},
  };
  expect_cli_cases(cases);
}

// Compares the whole of stdout, so a missing, extra or reordered line fails. The at88sc1604 lists
// attempts for codes 0 and 1 alone, the at88sc1604b for codes 0 to 4.
TEST(CliSecurityCards, CountersListsEveryAttemptAndEraseCounter) {
  struct CountersCase {
    const char* card;
    const char* listing;
  };
  const CountersCase cases[] = {
      {"at88sc101", "attempts: 8\nerases: 128\n"},
      {"at88sc102", "attempts: 4\nzone 2 erases: 128\n"},
      {"at88sc1604",
       "code 0 attempts: 8\ncode 1 attempts: 8\nkey 1 erases: 8\nkey 2 erases: 8\nkey 3 erases: 8\nkey 4 erases: 8\n"},
      {"at88sc1604b",
       "code 0 attempts: 8\ncode 1 attempts: 8\ncode 2 attempts: 8\ncode 3 attempts: 8\ncode 4 attempts: 8\n"
       "key 1 erases: 8\nkey 2 erases: 8\nkey 3 erases: 8\nkey 4 erases: 8\n"},
  };
  for (const CountersCase& c : cases) {
    SCOPED_TRACE(c.card);
    // The card is named twice: once for the virtual reader to hold, once as the command's
    // argument.
    const ProgramRun run = run_yurn(std::string("--sim ") + c.card + " counters " + c.card);
    EXPECT_EQ(run.exit_code, 0) << run.all();
    EXPECT_EQ(run.out, c.listing);
  }
  // No --sim is needed here, since a card without counters is refused as a usage error.
  const ProgramRun run = run_yurn("counters at24c02");
  EXPECT_EQ(run.exit_code, kCliUsage);
  EXPECT_NE(run.err.find("the at24c02 has no counters"), std::string::npos) << run.err;
}

// The image keeps the card between runs: a wrong code costs an attempt
// for good, a written zone stays written.
TEST(CliSecurityCards, AnImageKeepsCountersAndZones) {
  const std::string image = scratch_path("at88sc102.bin");
  const std::string card = "--sim at88sc102 --image " + image + " ";
  // The write and the wrong code must both go as planned, or the checks below would have nothing
  // to find, hence ASSERT.
  ASSERT_EQ(run_yurn(card + "write at88sc102 1:5 'AA BB'").exit_code, 0);
  ASSERT_EQ(run_yurn(card + "present at88sc102 0000").exit_code, kCliFailure);
  // A new process sees three attempts instead of four, so the lost one came from the image.
  ProgramRun run = run_yurn(card + "counters at88sc102");
  EXPECT_EQ(run.out, "attempts: 3\nzone 2 erases: 128\n");
  // Starts one byte before the write and ends one after it: ff, aa, bb, ff shows that both bytes
  // arrived and their neighbours stayed erased.
  run = run_yurn(card + "read at88sc102 1:4 4");
  EXPECT_EQ(run.out, "00000004: ffaa bbff                                ....\n");
  // Pins the image's length, which a change to the card's saved layout would alter.
  EXPECT_EQ(file_text(image).size(), 179u);
}

}  // namespace
