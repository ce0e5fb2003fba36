// SPDX-License-Identifier: MIT
// erase, present, change-code and counters: the cards' codes, erase keys
// and counters.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/card_access.h"
#include "tools/card_place.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/json_line.h"
#include "tools/hex_text.h"
#include "tools/numbers.h"
#include "tools/transfer_report.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

// N and two secrets, or a password's N w|r HEX.
constexpr int kMostSecretWords = 3;

// One set of arguments shared by all the commands below; each binds only the options it has, and
// an empty string means the option was not given. Values stay as text because checking them fully
// needs the card's entry, which the run functions look up.
struct SecureArguments {
  std::string card;
  std::string address;             // erase
  std::string count;               // erase
  std::vector<std::string> words;  // present: [N] HEX; change-code: [N] OLD NEW
  // Picks the card's key calls instead of its code calls in secret_of.
  bool erase_key = false;          // present, change-code
  std::string code;                // erase, change-code: --code
};

// The option is bound to a.card by reference, so the struct must live until parsing is done. The
// transform runs ahead of the check, which therefore sees the converted name.
void add_card(CLI::App& command, SecureArguments& a) {
  command.add_option("CARD", a.card, "The card: " + card_names_list())
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(card_name_check());
}

// The card's security calls, or nullptr after printing that it has none.
const SecurityCalls* security_of(const CardEntry& card, const char* what) {
  // A non-null result says only that the card has an entry for security. Its erase pointer may
  // still be null and its counters empty, so the callers test those themselves.
  if (card.security == nullptr) std::fprintf(stderr, "yurn: the %s has no %s\n", card.name, what);
  return card.security;
}

// The card's codes, or its erase keys with --erase-key; nullptr after
// printing that it has none.
const SecretCalls* secret_of(const CardEntry& card, bool erase_key) {
  const char* what = erase_key ? "erase key" : "secure code";
  const SecretCalls* secret = nullptr;
  // Null comes about in two ways, no security entry at all or one without this kind of secret, and
  // both end in the same message. Callers return kExitUsage without printing more.
  if (card.security != nullptr) secret = erase_key ? card.security->key : card.security->code;
  if (secret == nullptr) std::fprintf(stderr, "yurn: the %s has no %s\n", card.name, what);
  return secret;
}

// Every check of the arguments comes before the connection is opened, so a wrong command line is
// answered with kExitUsage and no reader is needed to find it out. Flash cards branch off first
// because they take a different set of arguments.
int run_erase(Context& context, const SecureArguments& a) {
  if (is_flash_card(a.card)) {
    // Testing the address is enough: positionals are filled in order, so COUNT cannot be there
    // without ADDR.
    if (!a.address.empty()) {
      std::fprintf(stderr, "yurn: the %s is erased whole: erase %s takes no ADDR COUNT\n", a.card.c_str(),
                   a.card.c_str());
      return kExitUsage;
    }
    return erase_flash(context, a.card);
  }
  // Dereferenced without a test, relying on the check on CARD in add_erase_command: a name that
  // passes is a flash card, handled above, or one from the card table. Loosening that check would
  // need a null test here.
  const CardEntry& card = *find_card(a.card);
  const SecurityCalls* calls = security_of(card, "erase");
  if (calls == nullptr) return kExitUsage;
  if (calls->erase == nullptr) {
    std::fprintf(stderr, "yurn: the %s has no erase\n", card.name);
    return kExitUsage;
  }
  // ADDR is filled before COUNT, so an empty count covers both the case of no arguments and that
  // of an address alone.
  if (a.count.empty()) {
    std::fprintf(stderr, "yurn: erase %s needs ADDR and COUNT\n", a.card.c_str());
    return kExitUsage;
  }
  Place at;
  if (const int bad = parse_place(card, a.address, at); bad != 0) return bad;
  const int64_t count = number_of(a.count);
  // Done while count is still 64 bits wide, since the erase call below takes it narrowed to
  // int16_t. After the cast an oversized count could look like a small one.
  if (const std::string problem = card_range_problem(card, at.address, count); !problem.empty()) {
    std::fprintf(stderr, "yurn: %s\n", problem.c_str());
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  // Runs before the erase, on the same handle. When it returns false, exit_code holds what to
  // return and nothing has been erased.
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  const int16_t result =
      calls->erase(handle, at.zone, static_cast<int16_t>(at.address), static_cast<int16_t>(count));
  if (result != 0) return report_failure(std::string("erasing the ") + card.name, result);
  note("erased %s of %s %s\n", amount(card, count).c_str(), card.name, place(card, at).c_str());
  return 0;
}

// [N] then `hex_words` secrets in hex: the number (the secret's first
// without one) and the bytes; kExitUsage after printing why.
int parse_secret_words(const CardEntry& card, const SecretCalls& secret, const std::string& command,
                       std::span<const std::string> words, size_t hex_words, int16_t& number,
                       std::vector<std::vector<uint8_t>>& secrets) {
  const std::string form = std::string(command) + " " + card.name + " takes [N] " + (hex_words == 1 ? "HEX" : "OLD NEW");
  // The option itself lets one to three words through, so the exact count is settled here: one or
  // two for present, two or three for change-code.
  if (words.size() != hex_words && words.size() != hex_words + 1) {
    std::fprintf(stderr, "yurn: %s\n", form.c_str());
    return kExitUsage;
  }
  // The number is recognised by the word count alone, not by its look. For change-code, "1 AABB
  // CCDD" is three words, so number becomes 1 and the secrets are AA BB and CC DD; "AABB CCDD"
  // keeps secret.first as the number.
  const bool numbered = words.size() == hex_words + 1;
  number = secret.first;
  if (numbered) {
    const auto given = parse_number(words.front());
    if (!given) {
      std::fprintf(stderr, "yurn: '%s' is not a number (decimal, or hex after 0x)\n", words.front().c_str());
      return kExitUsage;
    }
    number = static_cast<int16_t>(*given);
  }
  for (const std::string& hex : words.subspan(numbered ? 1 : 0)) {
    std::vector<uint8_t> bytes;
    std::string problem = parse_hex_text(hex, bytes);
    // Text can parse without a problem and still hold no digits; an empty secret must not get as
    // far as the card calls.
    if (problem.empty() && bytes.empty()) problem = "no hex digits";
    // A length of 0 in the table means the card fixes none, and any number of bytes from one up is
    // accepted.
    if (problem.empty() && secret.length != 0 && bytes.size() != static_cast<size_t>(secret.length)) {
      problem = std::to_string(secret.length) + " bytes wanted, " + std::to_string(bytes.size()) + " given";
    }
    if (!problem.empty()) {
      std::fprintf(stderr, "yurn: the %s: %s\n", secret.what, problem.c_str());
      return kExitUsage;
    }
    // Appended, so the caller has to pass an empty vector. On a return of 0 it holds exactly
    // hex_words entries, which is what lets the callers index it without a test.
    secrets.push_back(std::move(bytes));
  }
  return 0;
}

std::string named(const SecretCalls& secret, int16_t number) {
  return std::string(secret.what) + " " + std::to_string(number);
}

int run_present(Context& context, const SecureArguments& a) {
  // Has to come before find_card: the check on CARD also admits these cards without asking the
  // card table, and the result of find_card is dereferenced untested. Their words have another
  // form too, parsed by present_password.
  if (is_auth_card(a.card)) {
    if (a.erase_key) {
      std::fprintf(stderr, "yurn: the %s has passwords, no erase keys\n", a.card.c_str());
      return kExitUsage;
    }
    return present_password(context, a.card, a.words);
  }
  const CardEntry& card = *find_card(a.card);
  const SecretCalls* secret = secret_of(card, a.erase_key);
  if (secret == nullptr) return kExitUsage;
  int16_t number = 0;
  std::vector<std::vector<uint8_t>> secrets;
  // A mistyped digit or a wrong length is turned away here, before any call to the card, so it
  // costs none of the card's limited attempts.
  if (const int bad = parse_secret_words(card, *secret, "present", a.words, 1, number, secrets); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  const std::vector<uint8_t>& bytes = secrets.front();
  const int16_t result = secret->present(handle, number, static_cast<int16_t>(bytes.size()), bytes.data());
  // A refusal is reported through its own function, with the handle, the secret and its number,
  // because the user is also told how many attempts are left.
  if (result != 0) return report_refusal(handle, *secret, number, result);
  note("the %s accepted %s\n", card.name, named(*secret, number).c_str());
  return 0;
}

// Presents the old secret, writes the new one, and reads it back.
int run_change_code(Context& context, const SecureArguments& a) {
  // No branch for the password cards is needed, since add_card admits only names that pass the
  // card table's check.
  const CardEntry& card = *find_card(a.card);
  const SecretCalls* secret = secret_of(card, a.erase_key);
  if (secret == nullptr) return kExitUsage;
  int16_t number = 0;
  std::vector<std::vector<uint8_t>> secrets;
  if (const int bad = parse_secret_words(card, *secret, "change-code", a.words, 2, number, secrets); bad != 0) {
    return bad;
  }
  const std::vector<uint8_t>& old_secret = secrets[0];
  const std::vector<uint8_t>& new_secret = secrets[1];
  // Matters where the table gives no fixed length: parse_secret_words then accepts each secret at
  // its own size. The present, write and read calls below share one length, so unequal secrets
  // would be cut short or read past their end.
  if (old_secret.size() != new_secret.size()) {
    std::fprintf(stderr, "yurn: the old and the new %s differ in length\n", secret->what);
    return kExitUsage;
  }
  const auto length = static_cast<int16_t>(new_secret.size());
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // An erase key is changed under the secure code.
  int exit_code = 0;
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  // The old secret goes first, and a refusal returns before anything is written, leaving the
  // card's secret as it was.
  int16_t result = secret->present(handle, number, length, old_secret.data());
  if (result != 0) return report_refusal(handle, *secret, number, result);
  // From here on the card may already hold the new secret, whatever the exit code says. A failed
  // write or read-back therefore does not mean that the old one still applies.
  result = secret->write(handle, number, length, new_secret.data());
  if (result != 0) return report_failure("writing the new " + named(*secret, number), result);
  std::vector<uint8_t> back(new_secret.size());
  result = secret->read(handle, number, length, back.data());
  if (result != 0) return report_failure("reading back the new " + named(*secret, number), result);
  // A write that returned 0 is not taken as proof; the bytes read back decide. On a mismatch they
  // are printed, as they are the best hint of which secret the card now wants.
  if (back != new_secret) {
    std::fprintf(stderr, "yurn: the %s did not take the new %s: it reads %s\n", card.name,
                 named(*secret, number).c_str(), spaced_hex(back).c_str());
    return kExitFailure;
  }
  note("changed %s of the %s, read back and compared\n", named(*secret, number).c_str(),
               card.name);
  return 0;
}

int run_counters(Context& context, const SecureArguments& a) {
  // As in run_present, the password cards must leave before find_card is dereferenced.
  if (is_auth_card(a.card)) return print_password_counters(context, a.card);
  const CardEntry& card = *find_card(a.card);
  const SecurityCalls* calls = security_of(card, "counters");
  if (calls == nullptr) return kExitUsage;
  if (calls->counters.empty()) {
    std::fprintf(stderr, "yurn: the %s has no counters\n", card.name);
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // Each counter is printed as soon as it is read, so a failure at the second leaves the first
  // already on the output and ends with a nonzero exit code.
  for (const Counter& counter : calls->counters) {
    int16_t value = 0;
    // The table entry brings both the function and the number to pass it, so a card's counters can
    // differ in either without a case here.
    const int16_t result = counter.read(handle, counter.number, &value);
    if (result != 0) return report_failure(std::string("reading the ") + counter.label + " counter", result);
    print_counter(card.name, counter.label, value);
  }
  return 0;
}

// The card table's names and the cipher cards' (present, counters).
CLI::Validator card_or_auth_card() {
  // A validator accepts by returning an empty string. A password card's name is accepted at once;
  // any other goes to the table's check, whose message is what the user sees for an unknown card.
  return CLI::Validator(
      [](const std::string& name) { return is_auth_card(name) ? std::string() : card_name_check()(name); }, "CARD");
}

// The words are counted by the command itself, which names the form it takes.
CLI::Option* add_secret_words(CLI::App& command, SecureArguments& a, const std::string& name, const std::string& help) {
  // One to three words cover all the forms, from a lone HEX to N w|r HEX. The empty type name
  // keeps a placeholder out of the help, as the option's name already spells out the form.
  return command.add_option(name, a.words, help)->expected(1, kMostSecretWords)->type_name("")->required();
}

}  // namespace

Command add_erase_command(CLI::App& program) {
  // The options keep references to these fields and fill them after this function has returned.
  // Capturing the pointer by value in the lambda keeps the struct alive through parsing and the
  // run; the other add functions here do the same.
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command =
      program.add_subcommand("erase", "Erase bytes of an sle4404 or an at88sc card, or a whole flash card (they read FF after)");
  command->add_option("CARD", a->card, "The card: " + card_names_list() + ", " + flash_card_names())
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(or_flash_card(card_name_check()));
  // Neither ADDR nor COUNT is marked required, because a flash card takes none. run_erase insists
  // on them for the other cards.
  command->add_option("ADDR", a->address, "First address; ZONE:ADDR on cards with zones (none on a flash card)")
      ->type_name("ADDR")
      ->check(place_syntax());
  // Only the syntax can be checked at this point; whether the range fits depends on the card and
  // is left to run_erase.
  command->add_option("COUNT", a->count, "How many bytes")->type_name("NUMBER")->check(number_syntax());
  command->add_option("--code", a->code, "Present this secure code (hex) first")->type_name("HEX");
  return {command, [a](Context& context) { return run_erase(context, *a); }};
}

Command add_present_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command = program.add_subcommand(
      "present", "Present a card's secure code, an erase key with --erase-key, or a password");
  command->add_option("CARD", a->card, "The card: " + card_names_list() + ", at88sc1608, at88sc153")
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(card_or_auth_card());
  add_secret_words(*command, *a, "[N] HEX",
                   "The code's number (from 0) or the key's (from 1; the zone it erases on the at88sc102), "
                   "then the bytes in hex; on the at88sc1608 and at88sc153: N w|r HEX, the password set "
                   "(0..7), its write or read password, 3 bytes");
  // Accepted by the parser for every card, also those without erase keys; run_present turns it
  // down once the card is known.
  command->add_flag("--erase-key", a->erase_key, "Present an erase key instead of a secure code");
  command->footer("A refused code is told with the attempts the card has left; at none the card is locked.");
  return {command, [a](Context& context) { return run_present(context, *a); }};
}

Command add_change_code_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command = program.add_subcommand(
      "change-code", "Change a card's secure code (or an erase key): present the old one, write the new, read it back");
  // The narrower card check, unlike present and counters: this command has no path for the
  // password cards.
  add_card(*command, *a);
  add_secret_words(*command, *a, "[N] OLD NEW", "The number (as for present), then the old and the new bytes in hex");
  command->add_flag("--erase-key", a->erase_key, "Change an erase key instead of a secure code");
  // Held apart from the words, so changing an erase key can carry three secrets: this code, then
  // the old and the new key.
  command->add_option("--code", a->code, "Present this secure code (hex) first, as an erase key's change needs")
      ->type_name("HEX");
  return {command, [a](Context& context) { return run_change_code(context, *a); }};
}

Command add_counters_command(CLI::App& program) {
  auto a = std::make_shared<SecureArguments>();
  CLI::App* command =
      program.add_subcommand("counters", "Print a card's attempt and erase counters (what is left of each)");
  command->add_option("CARD", a->card, "The card: " + card_names_list() + ", at88sc1608, at88sc153")
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(card_or_auth_card());
  return {command, [a](Context& context) { return run_counters(context, *a); }, /*has_json=*/true};
}

}  // namespace yurn::cli
