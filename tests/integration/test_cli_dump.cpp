// SPDX-License-Identifier: MIT
// yurn dump and restore on every card kind that has an image: a card
// changed, dumped, restored onto another one that differs and dumped
// again gives the same image; the dump is the virtual reader's own image
// of the card; and yurn-sim on a pseudo-terminal loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "cli_cases.h"
#include "program_run.h"
#include "sim_process.h"

namespace {

struct DumpCase {
  const char* card;
  std::string code;        // --code, where writes need it
  std::string address;     // where the row writes 12 34 56 78
  std::string read_count;  // 4 bytes (2 words)
  std::string protect;     // protection ARGS on the first card, if any
  size_t compared = 0;     // bytes of the virtual reader's own image the dump must equal (0: all)
};

void PrintTo(const DumpCase& c, std::ostream* out) { *out << c.card; }

const DumpCase kCases[] = {
    {"sle4442", "--code FFFFFF", "40", "4", "8 2 --protect"},
    // The SLE4432 has no security memory to read: its last 4 image bytes are the model's own.
    {"sle4432", "", "40", "4", "8 2 --protect", 260},
    {"2042", "--code FFFFFF", "40", "4", "16 1 --protect"},
    {"sle4428", "--code FFFF", "40", "4", "40 2 --protect"},
    {"sle4418", "", "40", "4", "1000 24 --protect"},
    // The cards whose writes only clear bits: the restore erases first.
    {"sle4404", "--code FFFF", "20", "4", ""},
    {"at88sc101", "--code FFFF", "30", "4", "--clear rd"},
    {"at88sc102", "--code FFFF", "1:5", "4", "--clear pr --zone 2"},
    {"at88sc1604", "--code FFFF", "1:5", "4", ""},
    {"at88sc1604b", "--code FFFF", "2:0", "4", "--clear pr --zone 3"},
    {"at88sc1604c", "--code FFFF", "4:400", "4", ""},
    {"sle4406", "--code FFFFFF", "3", "4", ""},
    {"sle4436", "--code FFFFFF", "3", "4", ""},
    {"at24c01a", "", "100", "4", ""},
    {"at24c16", "", "2000", "4", ""},
    {"at24c64", "", "8000", "4", ""},
    {"93c46a", "", "10", "2", ""},
    {"93c46", "", "100", "4", ""},
    {"93c66", "", "500", "4", ""},
    {"at45d041", "", "540000", "4", ""},
    {"ssf1101", "", "1000", "4", ""},
};

class CliDump : public testing::TestWithParam<DumpCase> {};

TEST_P(CliDump, RoundTripsOntoAnotherCardAndLoadsInTheVirtualReader) {
  const DumpCase& c = GetParam();
  const std::string name = c.card;
  const std::string code = c.code.empty() ? "" : " " + c.code;
  const std::string first = scratch_path(name + "-first.bin");
  const std::string second = scratch_path(name + "-second.bin");
  const std::string on_first = "-q --sim " + name + " --image " + first + " ";
  const std::string on_second = "-q --sim " + name + " --image " + second + " ";
  ASSERT_EQ(run_yurn(on_first + "write " + name + " " + c.address + " '12 34 56 78'" + code).exit_code, 0);
  if (!c.protect.empty()) {
    ASSERT_EQ(run_yurn(on_first + "protection " + name + " " + c.protect + code).exit_code, 0);
  }
  const std::string dumped = scratch_path(name + "-dump.bin");
  ProgramRun run = run_yurn(on_first + "dump " + name + " -o " + dumped + code);
  ASSERT_EQ(run.exit_code, 0) << run.all();
  // A card with a code: the dump may hold it, and is its owner's alone.
  if (!c.code.empty()) {
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(dumped).permissions() & others, std::filesystem::perms::none);
  }

  // The dump is the virtual reader's own image of the card.
  const std::string image = file_text(first);
  const std::string dump = file_text(dumped);
  const size_t compared = c.compared != 0 ? c.compared : dump.size();
  ASSERT_GE(image.size(), compared);
  EXPECT_EQ(dump.substr(0, compared), image.substr(0, compared));

  // The second card holds other bytes there, which the restore must change.
  ASSERT_EQ(run_yurn(on_second + "write " + name + " " + c.address + " '00 00 00 00'" + code).exit_code, 0);
  run = run_yurn(on_second + "restore " + name + " -i " + dumped + " --with-protection" + code);
  EXPECT_EQ(run.exit_code, 0) << run.all();
  const std::string again = scratch_path(name + "-again.bin");
  ASSERT_EQ(run_yurn(on_second + "dump " + name + " -o " + again + code).exit_code, 0);
  EXPECT_EQ(file_text(again), dump);

  SimProcess sim({"--card", name, "--image", dumped});
  ASSERT_FALSE(sim.device().empty());
  run = run_yurn("-q --device " + sim.device() + " read " + name + " " + c.address + " " + c.read_count);
  EXPECT_EQ(run.exit_code, 0) << run.all();
  EXPECT_NE(run.out.find("1234 5678"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(EveryCardWithAnImage, CliDump, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DumpCase>& info) {
                           std::string name = info.param.card;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return "card_" + name;
                         });

TEST(CliRestore, SaysWhatTheCardWillNotTake) {
  const std::string sle4442 = scratch_path("sle4442-dump.bin");
  ASSERT_EQ(run_yurn("-q --sim sle4442 dump sle4442 -o " + sle4442).exit_code, 0);
  const std::string protected_card = "-q --sim sle4442 --image " + scratch_path("protected.bin") + " ";
  ASSERT_EQ(run_yurn(protected_card + "protection sle4442 20 2 --protect --code FFFFFF").exit_code, 0);
  const std::string sle4404 = scratch_path("sle4404-changed.bin");
  std::string bytes = std::string(52, '\xFF');
  bytes[0] = '\x00';  // the maker's identification never changes
  std::ofstream(sle4404, std::ios::binary) << bytes;
  const std::string fresh = "--sim sle4442 --image " + scratch_path("fresh.bin") + " ";
  const std::string short_image = scratch_path("short.bin");
  std::ofstream(short_image, std::ios::binary) << "abc";
  // The virtual reader's own image of an at88sc102 keeps a byte more: whether it is personalised.
  const std::string sim_image = scratch_path("at88sc102-sim.bin");
  ASSERT_EQ(run_yurn("-q --sim at88sc102 --image " + sim_image + " write at88sc102 1:3 'AA BB'").exit_code, 0);
  const std::string other_card = "-q --sim at88sc102 --image " + scratch_path("at88sc102-other.bin") + " ";
  const CliCase cases[] = {
      {other_card + "restore at88sc102 -i " + sim_image, 0, "", "its last byte, the card's own state, is not written"},
      {other_card + "read at88sc102 1:3 2", 0, "00000003: aabb", ""},
      {"--sim sle4442 restore sle4442 -i " + short_image, kCliUsage, "",
       "holds 3 bytes; the sle4442 takes an image of 256 (memory only) or 264"},
      // Without the code the card takes no write.
      {fresh + "write sle4442 40 00 --code FFFFFF", 0, "", ""},
      {fresh + "restore sle4442 -i " + sle4442, kCliFailure, "",
       "the write did not take: byte 40 of sle4442 holds 00, not FF"},
      // Protection is for good, and stays unless asked for.
      {protected_card + "restore sle4442 -i " + sle4442 + " --code FFFFFF", 0, "",
       "protection differs from the image's; left alone"},
      {protected_card + "restore sle4442 -i " + sle4442 + " --code FFFFFF --with-protection", kCliFailure, "",
       "byte 20 of the sle4442 is protected, the image's is writable (protection cannot be undone)"},
      {"--sim sle4404 restore sle4404 -i " + sle4404, kCliFailure, "", "the write did not take: byte 0 of sle4404"},
      {"--sim at24c02 dump reader -o -", kCliUsage, "", "the reader's memory has no card image"},
      {"--sim at24c02 dump at24c02", kCliUsage, "", "--output is required"},
  };
  expect_cli_cases(cases);
}

}  // namespace
