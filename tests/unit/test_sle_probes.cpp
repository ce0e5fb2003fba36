// SPDX-License-Identifier: MIT
// The SLE probes against every card model of the catalogue, against known
// identification bytes, against registered codes, and on failed reads.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "sim_fixture.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

// One row of the probe table. Two tests walk the same rows, so a new probe added there is checked
// against all models and on failed reads.
struct Probe {
  const char* name;
  int16_t (*run)(int32_t);
  const char* frame;  // the one read it makes ("" for none)
  // Models it claims (0); every other model gets status::kNotThisCard. Empty: all of them.
  std::set<std::string> claims;
  // Whether a failed read's status comes back as it is (else status::kNotThisCard).
  bool passes_failures;
};

// Two bytes from address 6; chk_4442 and chk_4432 send the same frame.
const char* const kRead4442 = "AA 61 00 07 79 00 00 00 06 00 02 B1";
// Eight bytes from address 0, while the byte before the address fields' zeros stays 0x79 as for
// the SLE4442.
const char* const kRead2042 = "AA 61 00 07 79 00 00 00 00 00 08 BD";
const char* const kRead4428 = "AA 61 00 07 77 00 00 00 00 00 04 BF";
const char* const kRead4404 = "AA 61 00 07 7A 00 00 00 00 00 03 B5";
// Used by chk_4406 and chk_4436 alike, so only the bytes that come back tell the two apart.
const char* const kRead4406 = "AA 61 00 07 7B 00 00 00 00 00 03 B4";

// Built on the first call and kept, so the returned reference stays valid for the whole run.
const std::vector<Probe>& probes() {
  static const std::vector<Probe> all = {
      {"chk_4442", chk_4442, kRead4442, {"sle4442", "sle4432"}, true},
      {"chk_4432", chk_4432, kRead4442, {"sle4442", "sle4432"}, true},
      {"chk_2042", chk_2042, kRead2042, {"2042"}, true},
      // The SLE4418 carries the SLE4428's header bytes.
      {"chk_4428", chk_4428, kRead4428, {"sle4428", "sle4418"}, true},
      {"chk_4418", chk_4418, "", {}, true},
      {"auto_chk", auto_chk, "", {}, true},
      {"chk_4404", chk_4404, kRead4404, {"sle4404"}, true},
      {"chk_4406", chk_4406, kRead4406, {"sle4406"}, false},
      {"chk_4436", chk_4436, kRead4406, {"sle4436"}, false},
  };
  return all;
}

class SleProbeTest : public SimFixture {};

TEST_F(SleProbeTest, EveryProbeAgainstEveryCardModel) {
  const std::vector<std::string> names = sim::card_names();
  // Checks the names the claims rely on. If one were missing from the catalogue, the loop below
  // would pass without ever testing that claim.
  for (const char* mine : {"sle4442", "sle4432", "2042", "sle4428", "sle4418", "sle4404", "sle4406", "sle4436"}) {
    ASSERT_NE(std::find(names.begin(), names.end(), mine), names.end()) << mine;
  }
  for (const std::string& name : names) {
    for (const Probe& probe : probes()) {
      SCOPED_TRACE(name + " / " + probe.name);
      insert(sim::make_card(name));
      // After the insertion, so that frames() holds only what the probe sends.
      reader.clear_requests();
      // An empty set means that the probe claims every card, as chk_4418 and auto_chk do without a
      // read.
      const bool claimed = probe.claims.empty() || probe.claims.count(name) > 0;
      EXPECT_EQ(probe.run(handle), claimed ? 0 : status::kNotThisCard);
      const Bytes expected = hex(probe.frame);
      if (expected.empty()) {
        EXPECT_TRUE(frames().empty());
      } else {
        ASSERT_EQ(frames().size(), 1u);
        EXPECT_EQ(frames()[0], expected);
      }
    }
  }
}

TEST_F(SleProbeTest, FailedReadsPassThroughOrCountAsAnotherCard) {
  const sim::Fault faults[] = {
      {.kind = sim::Fault::Kind::kStatus, .status = 0x99},
      {.kind = sim::Fault::Kind::kBadCheck},
  };
  // Goes by index with faults: codes[f] is what a probe that passes failures on returns for
  // faults[f].
  const int16_t codes[] = {-0x99, status::kBadCheckByte};
  for (size_t f = 0; f < std::size(faults); ++f) {
    for (const Probe& probe : probes()) {
      SCOPED_TRACE(std::string(probe.name) + " fault " + std::to_string(f));
      insert(sim::make_card("sle4442"));
      // Probes that send nothing never use up their fault, and it would otherwise hit the next
      // probe's read.
      reader.clear_faults();
      reader.inject(faults[f]);
      // A probe without a read can't fail and returns 0. The others give the failure's own code,
      // or kNotThisCard where passes_failures is false.
      const int16_t expected = *probe.frame == '\0' ? 0 : probe.passes_failures ? codes[f] : status::kNotThisCard;
      EXPECT_EQ(probe.run(handle), expected);
    }
  }
}

// Here the reply is scripted, so single bytes can be varied in ways no model offers.
struct BytesCase {
  const char* probe;
  int16_t (*run)(int32_t);
  const char* card_bytes;  // what the card answers to the probe's read
  int16_t expected;
};

TEST_F(SleProbeTest, KnownIdentificationBytes) {
  // Near misses differ in one place: 88 15 passes, 88 16 does not. For the 2042 the fifth and
  // sixth bytes are free, as 00 00 and FF FF both pass, but the fourth and the last count.
  const BytesCase cases[] = {
      {"chk_4442", chk_4442, "81 15", 0},
      {"chk_4442", chk_4442, "88 15", 0},
      {"chk_4442", chk_4442, "A0 15", 0},
      {"chk_4442", chk_4442, "88 16", status::kNotThisCard},
      {"chk_4442", chk_4442, "82 15", status::kNotThisCard},
      {"chk_2042", chk_2042, "A2 13 10 91 00 00 82 15", 0},
      {"chk_2042", chk_2042, "A2 13 10 91 FF FF 82 15", 0},
      {"chk_2042", chk_2042, "A2 13 10 91 00 00 82 16", status::kNotThisCard},
      {"chk_2042", chk_2042, "A2 13 10 90 00 00 82 15", status::kNotThisCard},
      {"chk_4428", chk_4428, "92 23 10 91", 0},
      {"chk_4428", chk_4428, "92 23 10 90", status::kNotThisCard},
      {"chk_4404", chk_4404, "B7 A0 00", 0},
      {"chk_4404", chk_4404, "81 24 FF", 0},
      {"chk_4404", chk_4404, "81 25 FF", status::kNotThisCard},
      {"chk_4406", chk_4406, "98 20 00", 0},
      {"chk_4406", chk_4406, "11 22 22", 0},
      {"chk_4406", chk_4406, "98 21 23", status::kNotThisCard},
      {"chk_4436", chk_4436, "E8 31 00", 0},
      {"chk_4436", chk_4436, "00 00 5F", 0},
      {"chk_4436", chk_4436, "E8 30 22", status::kNotThisCard},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(std::string(c.probe) + " on " + c.card_bytes);
    insert(scripted({{0x61, hex(c.card_bytes)}}));
    EXPECT_EQ(c.run(handle), c.expected);
  }
}

// Registered codes count as far as the slot's entry count goes: the rest
// of the slot's area (zero at load) is not an entry.
struct RegisteredCase {
  const char* what;
  int16_t (*run)(int32_t);
  const char* card_bytes;
  int16_t slot;
  // Counts entries, not bytes, and may be smaller than what entries holds.
  int16_t count;
  const char* entries;
  int16_t expected;
};

TEST_F(SleProbeTest, RegisteredCodesUpToTheEntryCount) {
  // Entries are 2 bytes for most probes here and 4 for chk_4428. With count 1, "11 11 88 16"
  // offers only 11 11, and count 2 adds 88 16. A card that reads 00 00 must not match the zero
  // area, yet it does match once 00 00 lies within the count. Slot 4 serves both chk_4406 and
  // chk_4436.
  const RegisteredCase cases[] = {
      {"4442 registered", chk_4442, "88 16", 8, 1, "88 16", 0},
      {"4442 second entry", chk_4442, "88 16", 8, 2, "11 11 88 16", 0},
      {"4442 beyond the count", chk_4442, "88 16", 8, 1, "11 11 88 16", status::kNotThisCard},
      {"4442 other slot", chk_4442, "88 16", 7, 1, "88 16", status::kNotThisCard},
      {"4432 same slot", chk_4432, "88 16", 8, 1, "88 16", 0},
      {"4428 registered", chk_4428, "92 23 10 90", 6, 2, "00 00 00 00 92 23 10 90", 0},
      {"4428 entries are 4 bytes", chk_4428, "92 23 10 90", 6, 2, "92 23 92 23", status::kNotThisCard},
      {"4404 registered", chk_4404, "12 34 56", 3, 1, "12 34", 0},
      {"4404 beyond the count", chk_4404, "12 34 56", 3, 1, "00 00 12 34", status::kNotThisCard},
      {"4406 empty table, card 00 00", chk_4406, "00 00 11", 4, 0, "", status::kNotThisCard},
      {"4406 zero area past the count", chk_4406, "00 00 11", 4, 1, "55 66", status::kNotThisCard},
      {"4406 registered 00 00", chk_4406, "00 00 11", 4, 2, "55 66 00 00", 0},
      {"4436 empty table, card 00 00", chk_4436, "00 00 11", 4, 0, "", status::kNotThisCard},
      {"4436 zero area past the count", chk_4436, "00 00 11", 4, 1, "55 66", status::kNotThisCard},
      {"4436 registered", chk_4436, "55 66 11", 4, 1, "55 66", 0},
      {"2042 reads no slot", chk_2042, "A2 13 10 91 00 00 82 16", 8, 1, "82 16", status::kNotThisCard},
  };
  for (const RegisteredCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is not tied to the card, so entries of one case would otherwise still be there in
    // the next.
    process_values().id_codes = {};
    const Bytes entries = hex(c.entries);
    // Takes the count in entries and the length in bytes: 2 entries for chk_4428 are 8 bytes.
    // Count 0 with length 0 must succeed as well.
    ASSERT_EQ(set_code(c.slot, c.count, static_cast<int16_t>(entries.size()), entries.data()), 0);
    insert(scripted({{0x61, hex(c.card_bytes)}}));
    EXPECT_EQ(c.run(handle), c.expected);
  }
}

}  // namespace
}  // namespace yurn::testing
