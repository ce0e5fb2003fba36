// SPDX-License-Identifier: MIT
// The command table against its lists: every command once, with its kind
// and capacity or count, the lookup order, the zone tables, name lookup
// and the effective length.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/command_table.h"

namespace yurn::script {
namespace {

// The default lets a row give just kind and number; only kResult rows name another write-back.
struct Listed {
  Kind kind;
  int32_t number;  // capacity or count; 0 where the kind has none
  WriteBack write_back = WriteBack::kFixed;
};

// The commands by kind, as listed for the table.
std::map<std::string, Listed> listed_commands() {
  std::map<std::string, Listed> listed;
  // Gives all the names one number, while add_numbered below takes one for each name. emplace()
  // refuses a name already present, so a command listed twice is reported here. EXPECT is needed
  // because ASSERT cannot be used in a function that returns a value.
  const auto add = [&](Kind kind, std::initializer_list<const char*> names, int32_t number = 0,
                       WriteBack write_back = WriteBack::kFixed) {
    for (const char* name : names) EXPECT_TRUE(listed.emplace(name, Listed{kind, number, write_back}).second) << name;
  };
  const auto add_numbered = [&](Kind kind, std::initializer_list<std::pair<const char*, int32_t>> rows) {
    for (const auto& [name, number] : rows) EXPECT_TRUE(listed.emplace(name, Listed{kind, number}).second) << name;
  };
  add(Kind::kPlain, {"chk_24c01a", "chk_24c02",  "chk_24c04",  "chk_24c08",  "chk_24c16",  "chk_24c64",
                     "eral_93c46a", "chk_93c46a", "eral_93c46", "chk_93c46",  "chk_45d041", "chk_4442",
                     "chk_4432",   "clrpr_4404", "clrrd_4404", "psnl_4404",  "chk_4404",   "psnl_4406",
                     "chk_4406",   "chk_4428",   "chk_4418",   "psnl_102",   "chk_102",    "psnl_1604b",
                     "chk_1604b",  "psnl_1604",  "chk_1604",   "turn_on",    "turn_off",   "auto_pull"});
  add(Kind::kValue, {"fakefus_4404", "eswc_4406", "clrpr_102", "clrrd_102", "fakefus_102", "clrpr_1604b",
                     "clrrd_1604b", "fakefus_1604b", "clrpr_1604", "clrrd_1604", "fakefus_1604", "set_baud",
                     "setsc_md", "dv_beep"});
  // The number is the capacity a write is measured against: swr_4442 at address 200 has 256 - 200
  // = 56 bytes left.
  add_numbered(Kind::kWrite, {{"swr_24c01a", 128}, {"swr_24c02", 256},  {"swr_24c04", 512},  {"swr_24c08", 1024},
                              {"swr_24c16", 2048}, {"swr_93c46", 128},  {"swr_4442", 256},   {"pwr_4442", 32},
                              {"swr_4432", 256},   {"pwr_4432", 32},    {"swr_4404", 52},    {"swr_4406", 13},
                              {"swr_4428", 1024},  {"wrwpb_4428", 1024}, {"pwr_4428", 1024}, {"swr_4418", 1024},
                              {"wrwpb_4418", 1024}, {"pwr_4418", 1024}, {"swr_eeprom", 384}});
  add_numbered(Kind::kRead, {{"srd_24c01a", 128}, {"srd_24c02", 256}, {"srd_24c04", 512}, {"srd_24c08", 1024},
                             {"srd_24c16", 2048}, {"srd_93c46", 128}, {"srd_4442", 256},  {"srd_4432", 256},
                             {"srd_4404", 52},    {"srd_4406", 13},   {"srd_4428", 1024}, {"rdwpb_4428", 1024},
                             {"srd_4418", 1024},  {"rdwpb_4418", 1024}, {"srd_eeprom", 384}});
  add_numbered(Kind::kErase, {{"ser_4404", 14}});
  // The zone commands keep number 0, since their capacity depends on the zone given in the
  // statement and is looked up in the entry's zone table.
  add(Kind::kZoneWrite, {"swr_102", "swr_1604b", "swr_1604"});
  add(Kind::kZoneRead, {"srd_102", "srd_1604b", "srd_1604"});
  add(Kind::kZoneErase, {"ser_102", "ser_1604b", "ser_1604"});
  add(Kind::kCode, {"csc_4442", "wsc_4442", "csc_4404", "wsc_4404", "cesc_4404", "wesc_4404", "csc_4406",
                    "wsc_4406", "csc_4428", "wsc_4428", "csc_102", "wsc_102", "cmp_dvsc", "swr_dvsc"});
  add(Kind::kCodeWithSelector, {"cesc_102", "wesc_102", "csc_1604b", "wsc_1604b", "cesc_1604b", "wesc_1604b",
                                "csc_1604", "wsc_1604", "cesc_1604", "wesc_1604"});
  // These write a fixed count whatever the arguments are: two bytes for a 16-bit result, and one
  // for the status of the flash card below.
  add(Kind::kResult, {"rsct_4442", "rsct_4404", "resct_4404", "rsct_4406", "rsct_4428", "rsct_102", "get_status"}, 2);
  add(Kind::kResult, {"rdstrg_45d041"}, 1);
  // Here the count comes from the statement's first argument after the handle, so rsc_4442(h, 3,
  // ...) writes three bytes and the number stays 0.
  add(Kind::kResult, {"rsc_4442", "prd_4442", "prd_4432", "rsc_4404", "resc_4404", "rsc_4406", "rsc_4428",
                      "rsc_102", "srd_ver", "srd_dvsc", "srd_snr"},
      0, WriteBack::kFirstArgument);
  // These take an argument before the buffer as well, but it does not set the count: they still
  // write two bytes.
  add(Kind::kResult, {"resct_102", "rsct_1604b", "resct_1604b", "rsct_1604", "resct_1604"}, 2);
  // With two arguments before the buffer, the second is the count.
  add(Kind::kResult, {"resc_102", "rsc_1604b", "resc_1604b", "rsc_1604", "resc_1604"}, 0,
      WriteBack::kSecondArgument);
  // 540672 is 2048 pages of 264 bytes, so the flash card's capacity is in bytes although its
  // commands take a page and an offset.
  add_numbered(Kind::kChunkedWrite, {{"swr_24c64", 8192}, {"swr_45d041", 540672}, {"write_45", 540672}});
  add_numbered(Kind::kChunkedRead, {{"srd_24c64", 8192}, {"srd_45d041", 540672}, {"read_45", 540672}});
  // Counted in words, not bytes: 64 words are 128 bytes.
  add_numbered(Kind::kWordWrite, {{"swr_93c46a", 64}});
  add_numbered(Kind::kWordRead, {{"srd_93c46a", 64}});
  add(Kind::kResetAnswer, {"cpu_reset"});
  add(Kind::kBlockExchange, {"cpu_protocol"});
  return listed;
}

std::vector<std::string> table_names() {
  std::vector<std::string> names;
  for (const Entry& entry : command_table()) names.emplace_back(entry.name);
  return names;
}

// A name that is not in the table gives the table's size, one past the last position, and not an
// error.
size_t position_of(const std::string& name) {
  const auto names = table_names();
  return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(ScriptCommandTable, HoldsEveryListedCommandOnceWithItsKindAndNumber) {
  const auto listed = listed_commands();
  // Equal sizes, no name twice in the table and every entry found in the list together mean that
  // both hold the same names, so no second pass from the list to the table is needed.
  ASSERT_EQ(listed.size(), kCommandCount);
  ASSERT_EQ(command_table().size(), kCommandCount);
  const auto names = table_names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), kCommandCount) << "a name twice";
  for (const Entry& entry : command_table()) {
    SCOPED_TRACE(std::string(entry.name));
    const auto found = listed.find(std::string(entry.name));
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(entry.kind, found->second.kind);
    EXPECT_EQ(entry.number, found->second.number);
    // For the other kinds the list holds only the default write-back, which says nothing about the
    // entry.
    if (entry.kind == Kind::kResult) {
      EXPECT_EQ(entry.write_back, found->second.write_back);
    }
    // Two bytes per byte read only for the reads with protection bits.
    const bool with_protection = entry.name == "rdwpb_4428" || entry.name == "rdwpb_4418";
    // The word commands have 1 here too, although a word is two bytes: their doubling does not
    // come from this field.
    EXPECT_EQ(entry.bytes_per_unit, with_protection ? 2 : 1);
  }
}

// The results that take S0 before their buffer, and those that take S0 and
// S1, call an export of that shape (the others take the buffer alone).
TEST(ScriptCommandTable, ResultCommandsCallTheirExportsShape) {
  // Includes commands with a fixed count, such as resct_102: what matters here is how many
  // arguments the export takes before its buffer, not whether one of them is the count.
  const std::set<std::string> with_one = {"rsc_4442", "prd_4442",  "prd_4432",    "rsc_4404",  "resc_4404",
                                          "rsc_4406", "rsc_4428",  "rsc_102",     "srd_ver",   "srd_dvsc",
                                          "srd_snr",  "resct_102", "rsct_1604b",  "resct_1604b", "rsct_1604",
                                          "resct_1604"};
  const std::set<std::string> with_two = {"resc_102", "rsc_1604b", "resc_1604b", "rsc_1604", "resc_1604"};
  for (const Entry& entry : command_table()) {
    if (entry.kind != Kind::kResult) continue;
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(std::holds_alternative<CountedResultCall>(entry.call), with_one.contains(name));
    EXPECT_EQ(std::holds_alternative<FetchCall>(entry.call), with_two.contains(name));
    // What is left over, such as rsct_4442 and get_status. A variant holds one alternative at a
    // time, so a command named in both sets would fail one of the checks above.
    EXPECT_EQ(std::holds_alternative<ResultCall>(entry.call), !with_one.contains(name) && !with_two.contains(name));
  }
}

// The page form (page, offset, 32-bit count) for the flash card, the
// address form for the AT24C64.
TEST(ScriptCommandTable, ChunkedCommandsUseTheirPositionForm) {
  const std::set<std::string> paged = {"swr_45d041", "srd_45d041", "write_45", "read_45"};
  for (const Entry& entry : command_table()) {
    if (entry.kind != Kind::kChunkedWrite && entry.kind != Kind::kChunkedRead) continue;
    // Either direction counts as paged, since the loop covers chunked writes and reads together.
    const bool is_paged = std::holds_alternative<PageSendCall>(entry.call) ||
                          std::holds_alternative<PageFetchCall>(entry.call);
    EXPECT_EQ(is_paged, paged.contains(std::string(entry.name))) << entry.name;
  }
}

TEST(ScriptCommandTable, FollowsTheListedOrder) {
  const std::vector<std::string> families = {"24c01a", "24c02", "24c04", "24c08", "24c16", "24c64", "93c46a",
                                             "93c46",  "45d041", "4442", "4432",  "4404",  "4406",  "4428",
                                             "4418",   "102",    "1604b", "1604"};
  const auto names = table_names();
  // The position of the first entry not yet assigned to a family. It only moves forward, so the
  // families must follow each other without a gap in the order given above.
  size_t at = 0;
  for (const std::string& family : families) {
    SCOPED_TRACE(family);
    // Matches the end of the name, so swr_93c46a does not count for 93c46, nor csc_1604b for 1604.
    const auto of_family = [&](const std::string& name) { return name.ends_with("_" + family); };
    ASSERT_TRUE(of_family(names[at]));
    while (at < names.size() && of_family(names[at])) ++at;
    // The loop above stopped at the first entry of another family; a match after that point would
    // be a command standing apart from its group.
    EXPECT_EQ(std::count_if(names.begin() + static_cast<long>(at), names.end(), of_family), 0)
        << "the family's commands stand together";
  }
  // In these families the write comes first, the read right after it and the check third.
  for (const std::string size : {"24c01a", "24c02", "24c04", "24c08", "24c16", "24c64"}) {
    EXPECT_EQ(position_of("srd_" + size), position_of("swr_" + size) + 1) << size;
    EXPECT_EQ(position_of("chk_" + size), position_of("swr_" + size) + 2) << size;
  }
  // The flash card has its status read between the read and the check, so it does not fit the
  // pattern of the loop above.
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(position_of("swr_45d041")),
                                     names.begin() + static_cast<long>(position_of("swr_45d041")) + 4),
            (std::vector<std::string>{"swr_45d041", "srd_45d041", "rdstrg_45d041", "chk_45d041"}));
  const std::vector<std::string> closing = {"srd_ver",  "set_baud",   "cmp_dvsc",   "srd_dvsc", "swr_dvsc",
                                            "setsc_md", "turn_on",    "turn_off",   "auto_pull", "get_status",
                                            "swr_eeprom", "srd_eeprom", "srd_snr",  "dv_beep",  "write_45",
                                            "read_45",  "cpu_reset",  "cpu_protocol"};
  // After the last family the position must leave exactly the closing commands. This catches an
  // entry that belongs to neither part, which the comparison of the tail alone would miss.
  EXPECT_EQ(at, names.size() - closing.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(closing.size()), names.end()), closing);
}

// An entry whose name begins another's comes after it, or the other could
// never be reached.
TEST(ScriptCommandTable, EveryCommandIsReachedByItsOwnName) {
  for (const Entry& entry : command_table()) {
    const Entry* found = find_command(entry.name);
    ASSERT_NE(found, nullptr) << entry.name;
    // Compares addresses, not names: the lookup must return this very entry. If swr_93c46 stood
    // before swr_93c46a, looking up the longer name would stop at the shorter one.
    EXPECT_EQ(found, &entry) << entry.name << " reaches " << found->name;
  }
}

TEST(ScriptCommandTable, NamesReachTheFirstCommandTheyBeginWith) {
  // A command matches when the statement's name starts with it, so trailing characters are
  // ignored: swr_93c46b reaches swr_93c46. The reverse does not hold: srd_4 is only the beginning
  // of several commands and reaches none.
  const struct {
    const char* statement_name;
    const char* command;  // nullptr: none
  } cases[] = {{"srd_4442", "srd_4442"},     {"srd_4442x", "srd_4442"},   {"srd_2042", nullptr},
               {"swr_93c46a", "swr_93c46a"}, {"swr_93c46", "swr_93c46"},  {"swr_93c46b", "swr_93c46"},
               {"csc_1604b", "csc_1604b"},   {"csc_1604", "csc_1604"},    {"csc_1604c", "csc_1604"},
               {"read_45", "read_45"},       {"write_45", "write_45"},    {"srd_4", nullptr},
               {"", nullptr},                {"srd_24c32", nullptr},      {"chk_card", nullptr}};
  for (const auto& c : cases) {
    const Entry* found = find_command(c.statement_name);
    if (c.command == nullptr) {
      EXPECT_EQ(found, nullptr) << c.statement_name;
    } else {
      // Stops the test before the pointer is used in the next check.
      ASSERT_NE(found, nullptr) << c.statement_name;
      EXPECT_EQ(found->name, c.command) << c.statement_name;
    }
  }
}

TEST(ScriptCommandTable, ZoneCommandsHaveTheirZoneCapacities) {
  // On the 1604 and 1604b cards a read has a larger capacity than a write in every zone but the
  // last, where both are equal. Zone 3 of the 1604b allows 979 bytes for a read but 512 for a
  // write. The 102 card has the same three capacities for all its commands.
  const struct {
    const char* name;
    std::vector<int32_t> capacities;
  } cases[] = {{"swr_102", {22, 70, 86}},
               {"srd_102", {22, 70, 86}},
               {"ser_102", {22, 70, 86}},
               {"swr_1604b", {21, 512, 512, 512, 461}},
               {"ser_1604b", {21, 512, 512, 512, 461}},
               {"srd_1604b", {2042, 2015, 1497, 979, 461}},
               {"swr_1604", {21, 1195, 256, 256, 258}},
               {"ser_1604", {21, 1195, 256, 256, 258}},
               {"srd_1604", {2007, 1980, 780, 519, 258}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Entry* entry = find_command(c.name);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->zones, nullptr);
    // Three zones for the 102 card and five for the others, so zone 3 is outside the table for one
    // and inside it for the rest.
    const auto zones = static_cast<int32_t>(c.capacities.size());
    for (int32_t zone = 0; zone < zones; ++zone) EXPECT_EQ(entry->zones->capacity_of(zone), c.capacities[zone]);
    // A zone outside the table has no capacity: its export checks it.
    for (const int32_t outside : {-1, zones, zones + 1, INT32_MIN, INT32_MAX}) {
      EXPECT_EQ(entry->zones->capacity_of(outside), 0) << "zone " << outside;
    }
  }
}

TEST(ScriptCommandTable, EffectiveLengthFollowsTheBlockAndTheCard) {
  // A data length of -1 stands for an empty block. A requested length of -1 or 0 has the length
  // worked out from the block and the space left, capacity minus offset; a positive one is
  // returned unchanged, even 3000 against a capacity of 256. In the last two rows the space left
  // does not fit in 32 bits: 1 - INT32_MIN is 2^31 + 1, which wraps to INT32_MIN + 1.
  const struct {
    int32_t offset, data_length, requested, capacity, length;
  } cases[] = {
      {200, 300, -1, 256, 56},   // what the block holds, but not past the end
      {10, 5, -1, 256, 5},
      {200, -1, -1, 256, 56},    // an empty block: up to the end
      {0, 3, 0, 256, 3},         // 0: what the block holds
      {250, -1, 0, 256, 6},      // ... or up to the end for an empty block
      {16, 0, 0, 256, 240},      // no bytes at all: up to the end as well
      {0, -1, 5, 256, 5},        // anything else is taken as it is
      {0, 100, 7, 256, 7},
      {0, 10, 3000, 256, 3000},
      {300, -1, 0, 256, -44},    // past the end: the export checks it
      {INT32_MIN, -1, 0, 1, INT32_MIN + 1},  // 32 bits, wrapping
      {-1, -1, -1, INT32_MAX, INT32_MIN},
  };
  for (const auto& c : cases) {
    // The message prints all four inputs, since the rows have no name to tell them apart.
    EXPECT_EQ(effective_length(c.offset, c.data_length, c.requested, c.capacity), c.length)
        << c.offset << ", " << c.data_length << ", " << c.requested << ", " << c.capacity;
  }
}

}  // namespace
}  // namespace yurn::script
