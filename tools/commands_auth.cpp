// SPDX-License-Identifier: MIT
// The cards that authenticate their host with the cipher (AT88SC1608,
// AT88SC153), and the cipher itself: cipher, reset, read-zone, write-zone,
// and the password form of present.
#include <bit>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/card_access.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/json_line.h"
#include "tools/hex_text.h"
#include "tools/numbers.h"
#include "util/status.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

// Each add_ function registers a subcommand with CLI11 and returns a lambda that runs it with the
// parsed strings. The run functions turn those strings into numbers and bytes, and open the reader
// only after that has succeeded, so a typing error never reaches a card. The card's row in
// kAuthCards then supplies the calls to make. The cipher command needs no reader: it works on its
// three blocks alone. Results go to stdout; messages, the success of a write included, go to
// stderr.
constexpr int16_t kAnswerLength = 4;
constexpr int16_t kPasswordLength = 3;
constexpr int64_t kLastPasswordSet = 7;
constexpr size_t kCipherBlock = 8;
constexpr char kConfigPrefix[] = "config:";
constexpr int64_t kLargestArgument = 32767;  // the exports' 16-bit arguments

// The two cards' calls, with the password calls in one argument order.
// (The exports in their calling convention; the password calls are the CLI's own.)
struct AuthCard {
  const char* name;
  int16_t(YURN_API* reset)(int32_t, int16_t, uint8_t*);
  int16_t(YURN_API* read_zone)(int32_t, int16_t, int16_t, int16_t, uint8_t*);
  int16_t(YURN_API* write_zone)(int32_t, int16_t, int16_t, int16_t, const uint8_t*);
  int16_t(YURN_API* read_config)(int32_t, int16_t, int16_t, uint8_t*);
  int16_t(YURN_API* write_config)(int32_t, int16_t, int16_t, const uint8_t*);
  int16_t (*present)(int32_t, int16_t set, int16_t selector, const uint8_t*);
  int16_t (*attempts)(int32_t, int16_t set, int16_t selector, uint8_t*);
};

// The password calls differ in argument order: one card takes the length before the selector, the
// other after it. Both are int16_t, so a swap would compile without a word; the lambdas settle the
// order here once. They capture nothing, which is what lets them convert to plain function
// pointers. A new card also has to be named in auth_card_check's message and in the option help.
const AuthCard kAuthCards[] = {
    {"at88sc1608", reset_1608, srd_1608, swr_1608, srdconfig_1608, swrconfig_1608,
     [](int32_t h, int16_t set, int16_t rw, const uint8_t* p) { return csc_1608(h, set, kPasswordLength, rw, p); },
     [](int32_t h, int16_t set, int16_t rw, uint8_t* c) { return rsct_1608(h, set, 1, rw, c); }},
    {"at88sc153", reset_153, srd_153, swr_153, srdconfig_153, swrconfig_153,
     [](int32_t h, int16_t set, int16_t rw, const uint8_t* p) { return csc_153(h, set, rw, kPasswordLength, p); },
     [](int32_t h, int16_t set, int16_t rw, uint8_t* c) { return rsct_153(h, set, rw, 1, c); }},
};

}  // namespace

std::vector<std::string> auth_card_names() {
  std::vector<std::string> names;
  for (const AuthCard& card : kAuthCards) names.emplace_back(card.name);
  return names;
}

namespace {

// Returns nullptr for an unknown name. The run functions depend on auth_card_check having refused
// such names during parsing.
const AuthCard* find_auth_card(const std::string& name) {
  for (const AuthCard& card : kAuthCards) {
    if (name == card.name) return &card;
  }
  return nullptr;
}

CLI::Validator auth_card_check() {
  return CLI::Validator(
      [](const std::string& name) {
        if (find_auth_card(name) != nullptr) return std::string();
        return "no card named '" + name + "'; cards: at88sc1608, at88sc153";
      },
      "CARD");
}

std::string hex_line(const uint8_t* bytes, size_t count) {
  std::string text;
  // Room for the longest piece, a space and two digits, plus the terminating zero.
  char pair[4];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

// ZONE:ADDR, or config:ADDR for the configuration area.
struct Place {
  bool config = false;
  int64_t zone = 0;
  int64_t address = 0;
};

// Returns the problem, or an empty string once place is filled. "2:16" gives zone 2, address 16;
// "config:4" sets config, leaves zone at 0 and gives address 4. On a problem place may be partly
// filled, so it must not be used then.
std::string parse_place(const std::string& text, Place& place) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return "'" + text + "' is not ZONE:ADDR or config:ADDR";
  // Keeps the colon, because kConfigPrefix ends in one.
  const std::string area = text.substr(0, colon + 1);
  const std::optional<int64_t> address = parse_number(text.substr(colon + 1));
  place.config = area == kConfigPrefix;
  // The configuration area has no zone number. A zero stands in, so that the checks below pass
  // without a special case.
  const std::optional<int64_t> zone = place.config ? std::optional<int64_t>(0) : parse_number(text.substr(0, colon));
  if (!zone || !address) return "'" + text + "' is not ZONE:ADDR or config:ADDR";
  place.zone = *zone;
  place.address = *address;
  // These limits are what make the narrowing to int16_t in read_at and write_at lossless.
  std::string problem = range_problem("zone", place.zone, 0, kLargestArgument);
  if (problem.empty()) problem = range_problem("address", place.address, 0, kLargestArgument);
  return problem;
}

std::string describe(const Place& place) {
  return place.config ? "configuration at " + std::to_string(place.address)
                      : "zone " + std::to_string(place.zone) + " at " + std::to_string(place.address);
}

// The size of out is the number of bytes asked for, so the caller must size it beforehand; an
// empty vector would ask for nothing.
int16_t read_at(int32_t handle, const AuthCard& card, const Place& place, std::vector<uint8_t>& out) {
  const auto count = static_cast<int16_t>(out.size());
  const auto address = static_cast<int16_t>(place.address);
  if (place.config) return card.read_config(handle, address, count, out.data());
  return card.read_zone(handle, static_cast<int16_t>(place.zone), address, count, out.data());
}

// Mirrors read_at's choice between configuration and zone. The two must agree, or the read-back
// after a write would look at a different place.
int16_t write_at(int32_t handle, const AuthCard& card, const Place& place, const std::vector<uint8_t>& data) {
  const auto count = static_cast<int16_t>(data.size());
  const auto address = static_cast<int16_t>(place.address);
  if (place.config) return card.write_config(handle, address, count, data.data());
  return card.write_zone(handle, static_cast<int16_t>(place.zone), address, count, data.data());
}

// ---- cipher ----

struct CipherArguments {
  std::string a, b, c;
};

// One 8-byte block from hex; false after printing why.
bool block_of(const char* name, const std::string& text, std::vector<uint8_t>& block) {
  // An empty problem means the text parsed. The length is judged only then, so a bad digit is
  // reported as such and not as a wrong count.
  std::string problem = parse_hex_text(text, block);
  if (problem.empty() && block.size() != kCipherBlock) {
    problem = "8 bytes wanted, " + std::to_string(block.size()) + " given";
  }
  if (problem.empty()) return true;
  std::fprintf(stderr, "yurn: block %s: %s\n", name, problem.c_str());
  return false;
}

int run_cipher(const CipherArguments& args) {
  std::vector<uint8_t> a, b, c;
  // The chain stops at the first bad block, so one message is printed even when several are wrong.
  if (!block_of("A", args.a, a) || !block_of("B", args.b, b) || !block_of("C", args.c, c)) return kExitUsage;
  uint8_t out1[kCipherBlock], out2[kCipherBlock];
  // Authenticate takes only its two output buffers, so the blocks have to be handed over by
  // SetInit first.
  SetInit(a.data(), b.data(), c.data());
  Authenticate(out1, out2);
  std::printf("out1: %s\nout2: %s\n", hex_line(out1, kCipherBlock).c_str(), hex_line(out2, kCipherBlock).c_str());
  return 0;
}

// ---- reset ----

int run_reset(Context& context, const std::string& card_name) {
  // The dereference relies on the option's check: a name that is not in the table does not get
  // past parsing.
  const AuthCard& card = *find_auth_card(card_name);
  const int32_t handle = context.connection.open();
  // A handle of 0 means that no reader was opened. The handle belongs to context.connection, so
  // nothing here closes it.
  if (handle == 0) return kExitFailure;
  uint8_t answer[kAnswerLength] = {};
  const int16_t result = card.reset(handle, kAnswerLength, answer);
  if (result != 0) return report_failure(std::string("resetting the ") + card.name, result);
  std::printf("%s\n", hex_line(answer, kAnswerLength).c_str());
  return 0;
}

// ---- read-zone, write-zone ----

struct ZoneArguments {
  // One struct serves both commands. Each fills either count or data and leaves the other empty.
  std::string card;
  std::string place;
  std::string count;  // read-zone
  std::string data;   // write-zone
};

void add_card_and_place(CLI::App& command, ZoneArguments& args) {
  command.add_option("CARD", args.card, "The card: at88sc1608 or at88sc153")
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(auth_card_check());
  command.add_option("PLACE", args.place, "ZONE:ADDR in a user zone, or config:ADDR in the configuration area")
      ->type_name("ZONE:ADDR")
      ->required();
}

// The card and place, checked; nullptr after printing why.
const AuthCard* checked_place(const ZoneArguments& args, Place& place) {
  // The card's name was checked during parsing, so a nullptr from here means a bad place, and the
  // reason has been printed.
  const std::string problem = parse_place(args.place, place);
  if (problem.empty()) return find_auth_card(args.card);
  std::fprintf(stderr, "yurn: %s\n", problem.c_str());
  return nullptr;
}

int run_read_zone(Context& context, const ZoneArguments& args) {
  Place place;
  const AuthCard* card = checked_place(args, place);
  if (card == nullptr) return kExitUsage;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // COUNT was limited to 1..32767 when it was parsed, so the buffer is never empty and its size
  // fits the 16-bit count.
  std::vector<uint8_t> data(static_cast<size_t>(number_of(args.count)));
  const int16_t result = read_at(handle, *card, place, data);
  if (result != 0) return report_failure(std::string("reading the ") + card->name + " " + describe(place), result);
  // The dump is labelled with the address inside the zone: a read at 1:16 starts at 16, whatever
  // the zone.
  std::fputs(xxd_dump(static_cast<uint32_t>(place.address), data).c_str(), stdout);
  return 0;
}

int run_write_zone(Context& context, const ZoneArguments& args) {
  Place place;
  const AuthCard* card = checked_place(args, place);
  if (card == nullptr) return kExitUsage;
  std::vector<uint8_t> data;
  if (const std::string problem = parse_hex_text(args.data, data); !problem.empty() || data.empty()) {
    std::fprintf(stderr, "yurn: the data: %s\n", problem.empty() ? "no bytes" : problem.c_str());
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  const std::string where = std::string(card->name) + " " + describe(place);
  int16_t result = write_at(handle, *card, place, data);
  if (result != 0) return report_failure("writing the " + where, result);
  std::vector<uint8_t> back(data.size());
  result = read_at(handle, *card, place, back);
  if (result != 0) return report_failure("reading back the " + where, result);
  if (back != data) {
    std::fprintf(stderr, "yurn: the write did not take: the %s reads back %s\n", where.c_str(),
                 hex_line(back.data(), back.size()).c_str());
    return kExitFailure;
  }
  note("wrote %zu byte%s to the %s, read back and compared\n", data.size(),
               data.size() == 1 ? "" : "s", where.c_str());
  return 0;
}

}  // namespace

bool is_auth_card(const std::string& name) { return find_auth_card(name) != nullptr; }

// present CARD N w|r HEX on these cards: a password set and which of its two.
int present_password(Context& context, const std::string& card_name, std::span<const std::string> words) {
  const AuthCard& card = *find_auth_card(card_name);
  if (words.size() != 3) {
    std::fprintf(stderr, "yurn: present %s takes N w|r HEX (the password set, write or read, 3 bytes)\n", card.name);
    return kExitUsage;
  }
  const std::string& which = words[1];
  const std::optional<int64_t> set = parse_number(words[0]);
  std::string problem;
  if (!set || *set < 0 || *set > kLastPasswordSet) problem = "the password set: '" + words[0] + "' is not 0..7";
  if (problem.empty() && which != "w" && which != "r") problem = "'" + which + "' is neither w (write) nor r (read)";
  std::vector<uint8_t> password;
  if (problem.empty()) {
    problem = parse_hex_text(words[2], password);
    if (!problem.empty()) problem = "the password: " + problem;
  }
  if (problem.empty() && password.size() != kPasswordLength) {
    problem = "the password: 3 bytes wanted, " + std::to_string(password.size()) + " given";
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "yurn: %s\n", problem.c_str());
    return kExitUsage;
  }
  const auto number = static_cast<int16_t>(*set);
  const int16_t selector = which == "r" ? 1 : 0;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  const int16_t result = card.present(handle, number, selector, password.data());
  if (result == 0) {
    note("the %s accepted the %s password of set %d\n", card.name,
                 selector != 0 ? "read" : "write", number);
    return 0;
  }
  uint8_t counter = 0;
  if (result != status::kNotThisCard || card.attempts(handle, number, selector, &counter) != status::kOk) {
    return report_failure(std::string("presenting the password to the ") + card.name, result);
  }
  // The counter loses a 1 bit at every wrong password.
  const int left = std::popcount(counter);
  if (left == 0) {
    std::fprintf(stderr, "yurn: the card is locked (no attempts left at that password)\n");
  } else {
    std::fprintf(stderr, "yurn: password refused, %d attempt%s left\n", left, left == 1 ? "" : "s");
  }
  return kExitFailure;
}

int print_password_counters(Context& context, const std::string& card_name) {
  const AuthCard& card = *find_auth_card(card_name);
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  for (int16_t set = 0; set <= kLastPasswordSet; ++set) {
    for (const int16_t selector : {int16_t{0}, int16_t{1}}) {
      uint8_t counter = 0;
      const int16_t result = card.attempts(handle, set, selector, &counter);
      if (result == status::kBadAddress) return 0;  // the card has no more sets
      if (result != status::kOk) return report_failure("reading the attempt counters", result);
      const std::string label = "set " + std::to_string(set) + (selector != 0 ? " read" : " write") + " attempts";
      print_counter(card_name, label, std::popcount(counter));
    }
  }
  return 0;
}

Command add_cipher_command(CLI::App& program) {
  // CLI11 writes into these strings while parsing, after this function has returned. The copy of
  // the pointer in the lambda keeps them alive until the command has run.
  auto args = std::make_shared<CipherArguments>();
  CLI::App* command =
      program.add_subcommand("cipher", "Run the authentication cipher on three 8-byte blocks; print out1 and out2");
  command->add_option("A", args->a, "First block, 8 bytes in hex")->type_name("HEX")->required();
  command->add_option("B", args->b, "Second block")->type_name("HEX")->required();
  command->add_option("C", args->c, "Third block")->type_name("HEX")->required();
  return {command, [args](Context&) { return run_cipher(*args); }};
}

Command add_reset_command(CLI::App& program) {
  auto card = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand("reset", "Reset an AT88SC1608 or AT88SC153 and print its answer to reset");
  command->add_option("CARD", *card, "The card: at88sc1608 or at88sc153")
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(auth_card_check());
  return {command, [card](Context& context) { return run_reset(context, *card); }};
}

Command add_read_zone_command(CLI::App& program) {
  auto args = std::make_shared<ZoneArguments>();
  CLI::App* command = program.add_subcommand("read-zone", "Read a user zone or the configuration area (xxd dump)");
  add_card_and_place(*command, *args);
  // The range check runs during parsing, so run_read_zone can convert the text without testing it
  // again.
  command->add_option("COUNT", args->count, "How many bytes")
      ->type_name("NUMBER")
      ->required()
      ->check(number_in(1, kLargestArgument));
  return {command, [args](Context& context) { return run_read_zone(context, *args); }};
}

Command add_write_zone_command(CLI::App& program) {
  auto args = std::make_shared<ZoneArguments>();
  CLI::App* command = program.add_subcommand(
      "write-zone", "Write to a user zone or the configuration area, then read it back and compare");
  add_card_and_place(*command, *args);
  // No check is attached: run_write_zone parses the bytes and reports what is wrong with them.
  command->add_option("HEX", args->data, "The bytes in hex (\"AA BB\", \"AABB\")")->type_name("HEX")->required();
  return {command, [args](Context& context) { return run_write_zone(context, *args); }};
}


}  // namespace yurn::cli
