// SPDX-License-Identifier: MIT
// erase, present and counters: the security memory cards' own commands.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/card_access.h"
#include "tools/card_place.h"
#include "tools/commands.h"
#include "tools/hex_text.h"
#include "tools/numbers.h"

namespace yurn::cli {

namespace {

// Builds the erase, present and counters subcommands and runs them. An add_ function binds the
// options to a shared SecureArguments, and the Command it returns holds a lambda that passes the
// parsed texts to the matching run_ function. run_erase and run_present first hand flash cards and
// password cards to their own routines; the other cards go through the SecureCalls of their table
// entry. Arguments are checked before the reader is opened, so a usage error found here costs no
// session. A card call that returns anything but 0 ends the command through report_failure.
struct SecureArguments {
  std::string card;
  std::string address;            // erase
  std::string count;              // erase
  std::vector<std::string> words;  // present: [N] HEX
  bool erase_key = false;         // present
  std::string code;               // erase: --code
};

// CLI11 keeps a reference to a.card and writes it during parsing, so `a` must outlive the parse,
// not just this call.
void add_card(CLI::App& command, SecureArguments& a) {
  command.add_option("CARD", a.card, "The card: " + card_names_list())
      ->type_name("CARD")
      ->required()
      ->check(card_name_check());
}

// The card's security calls, or nullptr after printing that it has none.
const SecureCalls* secure_calls(const CardEntry& card, const char* what) {
  // `what` completes the message, as in "has no counters". Callers must test for nullptr and
  // return kExitUsage without printing again.
  if (card.secure == nullptr) std::fprintf(stderr, "yurn: the %s has no %s\n", card.name, what);
  return card.secure;
}

// A flash card takes the early branch and needs no ADDR or COUNT. For a security card the order
// is: look up, parse the place, check the range, open, present the code, erase.
int run_erase(Context& context, const SecureArguments& a) {
  if (is_flash_card(a.card)) {
    if (!a.address.empty()) {
      std::fprintf(stderr, "yurn: the %s is erased whole: erase %s takes no ADDR COUNT\n", a.card.c_str(),
                   a.card.c_str());
      return kExitUsage;
    }
    return erase_flash(context, a.card);
  }
  // The dereference relies on the CARD check in add_erase_command, and on flash cards having left
  // above.
  const CardEntry& card = *find_card(a.card);
  const SecureCalls* calls = secure_calls(card, "erase");
  if (calls == nullptr) return kExitUsage;
  // COUNT is the last positional, so testing it alone also catches a command line that stops after
  // CARD or after ADDR.
  if (a.count.empty()) {
    std::fprintf(stderr, "yurn: erase %s needs ADDR and COUNT\n", a.card.c_str());
    return kExitUsage;
  }
  Place at;
  if (const int bad = parse_place(card, a.address, at); bad != 0) return bad;
  const int64_t count = number_of(a.count);
  // Must follow parse_place, which fills `at`, and come before the erase call, where address and
  // count are narrowed to int16_t.
  if (const std::string problem = card_range_problem(card, at.address, count); !problem.empty()) {
    std::fprintf(stderr, "yurn: %s\n", problem.c_str());
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  // The code goes over the same handle just before the erase, so both happen in one session. On
  // false, exit_code holds what to return.
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  const int16_t result =
      calls->erase(handle, at.zone, static_cast<int16_t>(at.address), static_cast<int16_t>(count));
  if (result != 0) return report_failure(std::string("erasing the ") + card.name, result);
  std::fprintf(stderr, "yurn: erased %s of %s %s\n", amount(card, count).c_str(), card.name, place(card, at).c_str());
  return 0;
}

// Codes are numbered from 0, keys from 1 (the 102's by the zone they erase).
constexpr int16_t kFirstCode = 0;
constexpr int16_t kFirstKey = 1;

// Presents one code or key, given as [N] HEX. Password cards have a different word order (N w|r
// HEX), so they leave before the words are read here.
int run_present(Context& context, const SecureArguments& a) {
  if (is_auth_card(a.card)) {
    if (a.erase_key) {
      std::fprintf(stderr, "yurn: the %s has passwords, no erase keys\n", a.card.c_str());
      return kExitUsage;
    }
    return present_password(context, a.card, a.words);
  }
  const CardEntry& card = *find_card(a.card);
  const char* what = a.erase_key ? "erase key" : "secure code";
  const SecureCalls* calls = secure_calls(card, what);
  if (calls == nullptr) return kExitUsage;
  // The option accepts up to three words for the sake of the password cards; the other cards take
  // two at most.
  if (a.words.size() > 2) {
    std::fprintf(stderr, "yurn: present %s takes [N] HEX\n", card.name);
    return kExitUsage;
  }
  const bool numbered = a.words.size() == 2;
  // The hex is the last word with or without a number before it. The option requires at least one
  // word, so back() has an element to return.
  const std::string& hex = a.words.back();
  // Checked here because the words option has no validator. Without it, number_of would turn a
  // mistyped number into 0 and the command would present number 0.
  if (numbered && !parse_number(a.words.front())) {
    std::fprintf(stderr, "yurn: '%s' is not a number (decimal, or hex after 0x)\n", a.words.front().c_str());
    return kExitUsage;
  }
  std::vector<uint8_t> secret;
  // Parsed before the session is opened, so a typing error never reaches the card as a wrong code.
  if (const std::string problem = parse_hex_text(hex, secret); !problem.empty() || secret.empty()) {
    std::fprintf(stderr, "yurn: the %s: %s\n", what, problem.empty() ? "no hex digits" : problem.c_str());
    return kExitUsage;
  }
  // "2 AABB" presents number 2; "AABB" alone presents code 0, or key 1 with --erase-key.
  const auto number = static_cast<int16_t>(numbered ? number_of(a.words.front()) : a.erase_key ? kFirstKey : kFirstCode);
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // Both calls share one signature, so the flag only picks the function; the length passed is in
  // bytes, 2 for "AABB".
  const NumberedPresent present = a.erase_key ? calls->present_erase_key : calls->present_code;
  const int16_t result = present(handle, number, static_cast<int16_t>(secret.size()), secret.data());
  if (result != 0) return report_failure(std::string("presenting ") + what + " " + std::to_string(number), result);
  std::fprintf(stderr, "yurn: the %s accepted %s %d\n", card.name, what, number);
  return 0;
}

// Reads the counters in table order over one session and prints each as soon as it is read. If one
// fails, the lines before it are already on standard output and the command returns a failure.
int run_counters(Context& context, const SecureArguments& a) {
  const CardEntry& card = *find_card(a.card);
  const SecureCalls* calls = secure_calls(card, "counters");
  if (calls == nullptr) return kExitUsage;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  for (const Counter& counter : calls->counters) {
    int16_t value = 0;
    const int16_t result = counter.read(handle, counter.number, &value);
    if (result != 0) return report_failure(std::string("reading the ") + counter.label + " counter", result);
    std::printf("%s: %d\n", counter.label, value);
  }
  return 0;
}

}  // namespace

// ADDR and COUNT are left optional because a flash card takes neither; run_erase asks for them
// when the card is a security card.
Command add_erase_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command =
      program.add_subcommand("erase", "Erase bytes of a security card, or a whole flash card (they read FF after)");
  // Not add_card, since this command also accepts the flash cards' names.
  command->add_option("CARD", a->card, "The card: " + card_names_list() + ", " + flash_card_names())
      ->type_name("CARD")
      ->required()
      ->check(or_flash_card(card_name_check()));
  command->add_option("ADDR", a->address, "First address; ZONE:ADDR on cards with zones (none on a flash card)")
      ->type_name("ADDR")
      ->check(place_syntax());
  // The syntax check matters later: number_of gives 0 for text that is not a number.
  command->add_option("COUNT", a->count, "How many bytes")->type_name("NUMBER")->check(number_syntax());
  command->add_option("--code", a->code, "Present this secure code (hex) first")->type_name("HEX");
  // The lambda copies the shared_ptr, which keeps the arguments alive after this function returns,
  // while CLI11 still has to fill them and the command has yet to run.
  return {command, [a](Context& context) { return run_erase(context, *a); }};
}

Command add_present_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command = program.add_subcommand(
      "present", "Present a security card's secure code, an erase key with --erase-key, or a password");
  // The password cards are let through by name first; any other name falls to the usual card
  // check.
  command->add_option("CARD", a->card, "The card: " + card_names_list() + ", at88sc1608, at88sc153")
      ->type_name("CARD")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& name) { return is_auth_card(name) ? std::string() : card_name_check()(name); },
          "CARD"));
  // One to three words are kept as plain text, because their meaning depends on the card:
  // run_present sorts them out once CARD is known.
  command
      ->add_option("[N] HEX", a->words,
                   "The code's number (from 0) or the key's (from 1; the zone it erases on the at88sc102), "
                   "then the bytes in hex; on the at88sc1608 and at88sc153: N w|r HEX, the password set "
                   "(0..7), its write or read password, 3 bytes")
      ->expected(1, 3)
      ->required();
  command->add_flag("--erase-key", a->erase_key, "Present an erase key instead of a secure code");
  return {command, [a](Context& context) { return run_present(context, *a); }};
}

Command add_counters_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command = program.add_subcommand("counters", "Print every attempt and erase counter of a security card");
  add_card(*command, *a);
  return {command, [a](Context& context) { return run_counters(context, *a); }};
}

}  // namespace yurn::cli
