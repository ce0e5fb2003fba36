// SPDX-License-Identifier: MIT
#include "sim/sim_options.h"

#include <cctype>

#include <cstdlib>
#include <sstream>
#include <utility>

namespace yurn::sim {

namespace {

// Translates option texts into faults, cards and SAM fittings for a virtual reader, and builds the
// help and error texts that go with them. The table here serves both parse_fault and
// fault_kinds_help, so a kind added to it is accepted and listed together. Cards go through
// make_card by name, and card_names supplies the names for the help. A check and the action it
// guards share one parser: sam_problem simply runs fit_named_sam on a scratch reader.
const std::vector<std::pair<const char*, Fault::Kind>>& kinds() {
  static const std::vector<std::pair<const char*, Fault::Kind>> table = {
      {"silent", Fault::Kind::kSilent},         {"late-first", Fault::Kind::kLateFirstByte},
      {"late-byte", Fault::Kind::kLateByte},     {"wrong-start", Fault::Kind::kWrongStart},
      {"bad-check", Fault::Kind::kBadCheck},     {"status", Fault::Kind::kStatus},
      {"truncate", Fault::Kind::kTruncate},      {"short-data", Fault::Kind::kShortData},
      {"long-length", Fault::Kind::kLengthTooLarge}, {"other-data", Fault::Kind::kOtherData}};
  return table;
}

// Base 0 lets strtol read "0x62" as 98 and "010" as 8, besides plain decimal. The whole text must
// be used up, so "5ms" fails.
bool parse_number(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

// "status:2:0x62:3" gives the status kind with after 2, status byte 98 and times 3. The fault is
// filled in as the fields are read, so after a false result it may be partly changed.
bool parse_fault(const std::string& text, Fault& fault) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  // An empty field between colons is kept and later fails as a number, while a single colon at the
  // end adds no field: "silent:" reads as "silent".
  for (std::string field; std::getline(in, field, ':');) fields.push_back(field);
  if (fields.empty() || fields.size() > 4) return false;
  bool known = false;
  for (const auto& [name, kind] : kinds()) {
    if (fields[0] == name) {
      fault.kind = kind;
      known = true;
    }
  }
  if (!known) return false;
  long after = 0;
  if (fields.size() > 1 && (!parse_number(fields[1], after) || after < 0)) return false;
  fault.after = static_cast<int>(after);
  long value = 0;
  if (fields.size() > 2 && (!parse_number(fields[2], value) || value < 0)) return false;
  // The one value goes to the field its kind uses. Left out, it is 0 and still overwrites that
  // field, so a plain "truncate" sets keep to 0. Kinds under default parse a value but ignore it.
  switch (fault.kind) {
    case Fault::Kind::kLateFirstByte:
    case Fault::Kind::kLateByte: fault.delay_ms = static_cast<uint32_t>(value); fault.byte_index = 4; break;
    case Fault::Kind::kStatus: fault.status = static_cast<uint8_t>(value); break;
    case Fault::Kind::kTruncate:
    case Fault::Kind::kShortData: fault.keep = static_cast<size_t>(value); break;
    case Fault::Kind::kLengthTooLarge: fault.extra = static_cast<size_t>(value); break;
    default: break;
  }
  long times = 1;
  if (fields.size() > 3 && !parse_number(fields[3], times)) return false;
  fault.times = static_cast<int>(times);
  return true;
}

bool insert_named_card(VirtualReader& reader, const std::string& name) {
  auto card = make_card(name);
  if (!card) return false;
  reader.insert_card(std::move(card));
  return true;
}

// For "2:sam" the colon is at 1, the slot is 2 and the name is "sam". Slot and name are both
// checked before anything is fitted, so a problem leaves the reader as it was.
std::string fit_named_sam(VirtualReader& reader, const std::string& text) {
  const size_t colon = text.find(':');
  long slot = 0;
  if (colon == std::string::npos || !parse_number(text.substr(0, colon), slot) ||
      slot < static_cast<long>(CpuSlots::kFirstSamSlot) || slot >= static_cast<long>(CpuSlots::kSlots)) {
    return "'" + text + "' is no SLOT:CARD with a SAM slot 1 to 5";
  }
  const std::string name = text.substr(colon + 1);
  auto card = make_card(name);
  if (!card) return unknown_card_message(name);
  reader.cpu_slots.fit(static_cast<size_t>(slot), std::move(card));
  return {};
}

// The scratch reader takes the card and is dropped, so checking has no effect on the reader in
// use.
std::string sam_problem(const std::string& text) {
  VirtualReader scratch;
  return fit_named_sam(scratch, text);
}

std::string unknown_card_message(const std::string& name) {
  return "no card model named '" + name + "'; cards: " + card_names_help();
}

std::string card_name_in_lower_case(std::string name) {
  // tolower needs a value in the range of unsigned char; a plain char may be negative.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string card_names_help() {
  std::string help;
  for (const std::string& name : card_names()) help += (help.empty() ? "" : ", ") + name;
  return help;
}

std::string card_models_help() {
  // The codes as the models deliver them (every cell of a new chip reads FF).
  static const std::vector<std::pair<const char*, const char*>> codes = {
      {"sle4442", "code FF FF FF, 3 attempts"},
      {"2042", "code FF FF FF, 3 attempts"},
      {"sle4428", "code FF FF, 8 attempts"},
      {"sle4404", "user code FF FF (4 attempts), erase key FF FF FF FF (64 presentations)"},
      {"sle4406", "code FF FF FF, 8 attempts"},
      {"sle4436", "code FF FF FF, 8 attempts"},
      {"at88sc1608", "passwords FF FF FF, secrets 8 x 00 and 8 x 00, challenge at config 0x18"},
      {"at88sc153", "passwords FF FF FF, secrets 8 x 00 and 8 x 00, challenge at config 0x10"},
      {"at88sc101", "code FF FF (8 attempts), erase key FF FF FF FF (128 presentations)"},
      {"at88sc102", "code FF FF (4 attempts), erase keys of zone 1 (6 x FF) and zone 2 (4 x FF, 128 presentations)"},
      {"at88sc1604", "codes 0..4 FF FF (0 and 1: 8 attempts), erase keys 1..4 FF FF (8 presentations)"},
      {"at88sc1604b", "codes 0..4 FF FF (8 attempts), erase keys 1..4 FF FF (8 presentations)"},
      {"at88sc1604c", "codes 0..4 FF FF (0 and 1: 8 attempts), erase keys 1..4 FF FF (8 presentations)"},
      {"cpu", "T=1, a 16-byte file for READ BINARY, SELECT by the name YURN.SIM.APP"},
      {"cpu-wtx", "as cpu, and asks once for more time (S(WTX)) before every answer"},
      {"sam", "as cpu, with the historical bytes YURNSAM1, for a SAM slot (--sam SLOT:sam)"},
  };
  std::string help;
  for (const std::string& name : card_names()) {
    help += "  " + name + ": ";
    for (const auto& [card, text] : codes) {
      // A model without an entry in the table gets its image line only.
      if (name == card) help += std::string(text) + "; ";
    }
    // The result is used without a test, so make_card must know every name that card_names lists.
    help += "image: " + make_card(name)->image_layout() + "\n";
  }
  return help;
}

std::string fault_kinds_help() {
  std::string help;
  for (const auto& [name, kind] : kinds()) {
    if (!help.empty()) help += ", ";
    help += name;
  }
  return help;
}

}  // namespace yurn::sim
