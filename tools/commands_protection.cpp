// SPDX-License-Identifier: MIT
// protection: what a card keeps from being written, read or erased, and
// setting it where the card lets a caller: the SLE4442's protection
// memory, the SLE4428's protection bits, the PR and RD flags of the
// SLE4404 and the AT88SC cards.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "tools/card_access.h"
#include "tools/card_io.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/hex_text.h"
#include "tools/json_line.h"
#include "tools/numbers.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

// These two words serve both as the values --clear accepts and for the comparison in clear_flag.
// As the parser refuses other values, clear_flag can take whatever is not "pr" as "rd".
constexpr char kClearPr[] = "pr";
constexpr char kClearRd[] = "rd";

// An empty string means that the option or argument was not given. The run functions rely on this
// to pick defaults and to refuse combinations.
struct ProtectionArguments {
  std::string card;
  std::string address;
  std::string count;
  bool protect = false;
  std::string data;   // --data: what the bytes are to hold
  std::string clear;  // --clear pr|rd
  std::string zone;   // --zone
  std::string code;   // --code
};

// The bytes' protection: true where a byte is protected.
using Protected = std::vector<bool>;

// "0..7, 12" of the protected addresses from `first`, or "none".
std::string ranges(const Protected& marks, int64_t first) {
  std::string text;
  for (size_t i = 0; i < marks.size(); ++i) {
    // Goes on only at the start of a run: an unmarked byte, or one whose left neighbour is marked
    // and so already covered, is passed over.
    if (!marks[i] || (i > 0 && marks[i - 1])) continue;
    // Example: marks yes, yes, no, yes with first 4 start runs at index 0 and index 3. The first
    // stretches to index 1, and the text is "4..5, 7".
    size_t last = i;
    while (last + 1 < marks.size() && marks[last + 1]) ++last;
    text += (text.empty() ? "" : ", ") + std::to_string(first + static_cast<int64_t>(i));
    if (last > i) text += ".." + std::to_string(first + static_cast<int64_t>(last));
  }
  return text.empty() ? "none" : text;
}

// The plain text joins neighbours into ranges, while the JSON line lists each protected address
// and adds the first address and the count, so a reader knows which bytes were looked at.
void print_protected(const Protected& marks, int64_t first) {
  std::vector<int64_t> addresses;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i]) addresses.push_back(first + static_cast<int64_t>(i));
  }
  print_either("protected bytes: " + ranges(marks, first), JsonLine()
                                                               .number("first", first)
                                                               .number("count", static_cast<int64_t>(marks.size()))
                                                               .numbers("protected", addresses));
}

// Reads the protection of count bytes from address; a status on failure.
int16_t read_protection(int32_t handle, const ProtectionCalls& calls, int64_t address, int64_t count,
                        Protected& marks) {
  // Index 0 stands for the byte at address, not for byte 0 of the card; both branches below keep
  // to that.
  marks.assign(static_cast<size_t>(count), false);
  if (calls.kind == ProtectionKind::kProtectionMemory) {
    std::vector<uint8_t> memory(kProtectionMemoryBytes);
    // The protection memory is small and is read whole, whatever range was asked for; the loop
    // then picks out the bytes wanted.
    const int16_t result = calls.read(handle, 0, kProtectionMemoryBytes, memory.data());
    if (result != status::kOk) return result;
    // Printed here, ahead of the list of protected bytes, so on these cards a run gives one more
    // line of output. That includes the read-back after --protect.
    print_either("protection memory: " + spaced_hex(memory), JsonLine().hex("protection_memory", memory));
    for (size_t i = 0; i < marks.size(); ++i) {
      // The lookup takes the byte's address on the card, hence the addition, and its answer is
      // turned round, since a mark means protected and not writable.
      marks[i] = !cards::sle44x2::still_writable(memory, static_cast<int32_t>(address + static_cast<int64_t>(i)));
    }
    return status::kOk;
  }
  // These cards answer each byte together with its protection, so the buffer has
  // kBytesWithProtection places per byte. The reply starts at address, which is why the index
  // below is used without adding it.
  std::vector<uint8_t> pairs(static_cast<size_t>(count) * cards::sle4428::kBytesWithProtection);
  const int16_t result =
      calls.read(handle, static_cast<int16_t>(address), static_cast<int16_t>(count), pairs.data());
  if (result != status::kOk) return result;
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = cards::sle4428::protected_in_reply(pairs, i);
  return status::kOk;
}

// Returns a status and not an exit code. flags is set only when that status is kOk.
int read_flag_byte(int32_t handle, const CardEntry& card, int16_t zone, uint8_t& flags) {
  const ProtectionCalls& calls = card.security->protection;
  // A zoned card has a flag byte at address 0 of each zone; the others have one at a fixed address
  // from the card's table.
  const Place at{zone, card.zoned() ? 0 : calls.flag_address};
  std::vector<uint8_t> byte;
  Progress silent("", 0, 0, true);
  const Transferred done = read_units(handle, card, at, 1, byte, silent);
  if (done.status != status::kOk) return done.status;
  // front() is valid because one unit was asked for and the read succeeded.
  flags = byte.front();
  return status::kOk;
}

// Shared by the plain listing and the read-back after a clear, so both look alike. A flag byte of
// 40 hex has bit 6 set and bit 7 clear and prints as PR 0, RD 1.
void print_flags(const CardEntry& card, int16_t zone, uint8_t flags) {
  const std::string which = card.zoned() ? "zone " + std::to_string(zone) : "flags";
  const bool pr = (flags & kFlagPr) != 0;
  const bool rd = (flags & kFlagRd) != 0;
  char text[64];
  std::snprintf(text, sizeof text, "%s: PR %d, RD %d (flag byte %02X)", which.c_str(), pr ? 1 : 0, rd ? 1 : 0, flags);
  JsonLine json;
  if (card.zoned()) {
    json.number("zone", zone);
  } else {
    // A card without zones still gets the zone key, as null, so the JSON lines have the same keys
    // on all these cards.
    json.null("zone");
  }
  print_either(text, json.flag("pr", pr).flag("rd", rd).number("flag_byte", flags));
}

int show_flags(int32_t handle, const CardEntry& card, int16_t first_zone, int16_t last_zone) {
  // Both ends are included. A failure ends the loop, and the lines of the zones before it have
  // been printed by then.
  for (int16_t zone = first_zone; zone <= last_zone; ++zone) {
    uint8_t flags = 0;
    if (const int16_t result = read_flag_byte(handle, card, zone, flags); result != status::kOk) {
      return report_failure(std::string("reading the ") + card.name + "'s flag byte", result);
    }
    print_flags(card, zone, flags);
  }
  return 0;
}

int clear_flag(int32_t handle, const CardEntry& card, const ProtectionArguments& a, int16_t zone) {
  const ProtectionCalls& calls = card.security->protection;
  const bool pr = a.clear == kClearPr;
  // The two calls take the same arguments, so the flag only chooses which one is made.
  const int16_t result = (pr ? calls.clear_pr : calls.clear_rd)(handle, zone);
  if (result != status::kOk) return report_failure(std::string("clearing the ") + (pr ? "PR" : "RD") + " flag", result);
  uint8_t flags = 0;
  // Read again after the clear, because a good status does not show what the card now holds.
  if (const int16_t read = read_flag_byte(handle, card, zone, flags); read != status::kOk) {
    return report_failure("reading back the flag byte", read);
  }
  print_flags(card, zone, flags);
  // Tested after printing, so the user sees the actual flag byte even when the card kept the flag.
  // A flag still set makes the command fail.
  if ((flags & (pr ? kFlagPr : kFlagRd)) != 0) {
    std::fprintf(stderr, "yurn: the %s kept its %s flag set\n", card.name, pr ? "PR" : "RD");
    return kExitFailure;
  }
  return 0;
}

int run_flags(Context& context, const CardEntry& card, const ProtectionArguments& a) {
  const ProtectionCalls& calls = card.security->protection;
  // ADDR and --protect belong to cards that protect single bytes. They are refused, not ignored,
  // so nobody takes bytes for protected that are not.
  if (!a.address.empty() || a.protect) {
    std::fprintf(stderr, "yurn: the %s keeps PR and RD flags: protection %s [--clear pr|rd%s]\n", card.name,
                 card.name, card.zoned() ? " --zone N" : "");
    return kExitUsage;
  }
  int16_t first = calls.first_zone;
  int16_t last = calls.last_zone;
  if (!a.zone.empty()) {
    if (!card.zoned()) {
      std::fprintf(stderr, "yurn: the %s has no zones: no --zone\n", card.name);
      return kExitUsage;
    }
    const int64_t zone = number_of(a.zone);
    // The range check comes before the cast to int16_t, which could otherwise turn a large number
    // into a valid zone.
    if (const std::string problem = range_problem("zone", zone, first, last); !problem.empty()) {
      std::fprintf(stderr, "yurn: %s (the zones with flags)\n", problem.c_str());
      return kExitUsage;
    }
    first = last = static_cast<int16_t>(zone);
  } else if (!a.clear.empty() && card.zoned()) {
    // Showing may run over the full range of zones, but a clear acts on one zone and can't be
    // undone, so it has to be named.
    std::fprintf(stderr, "yurn: --clear on the %s needs --zone N (%d..%d)\n", card.name, first, last);
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  // Comes last of the preparations, after each option has been accepted.
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  // For a clear on a zoned card first and last are equal at this point, so passing first alone
  // loses nothing.
  return a.clear.empty() ? show_flags(handle, card, first, last) : clear_flag(handle, card, a, first);
}

// The data the bytes are to keep: --data, or what they hold now.
int protected_data(int32_t handle, const CardEntry& card, const ProtectionArguments& a, int64_t address,
                   int64_t count, std::vector<uint8_t>& data) {
  // The caller has already parsed --data into data, which is then left as it is. Only without it
  // are the bytes read from the card.
  if (!a.data.empty()) return 0;
  Progress silent("", 0, 0, true);
  const Transferred done = read_units(handle, card, {0, static_cast<int32_t>(address)}, static_cast<int32_t>(count),
                                      data, silent);
  return done.status == status::kOk ? 0 : report_failure(std::string("reading the ") + card.name, done.status);
}

// data is taken by value because protected_data may fill it in. It must end up with count bytes,
// as the call below gets only a pointer and that count.
int protect_bytes(int32_t handle, const CardEntry& card, const ProtectionArguments& a, int64_t address, int64_t count,
                  std::vector<uint8_t> data) {
  const ProtectionCalls& calls = card.security->protection;
  if (const int bad = protected_data(handle, card, a, address, count, data); bad != 0) return bad;
  // The protection bits can take new data with them; the protection memory
  // only protects a byte that already holds its data.
  const bool writes = !a.data.empty() && calls.write_and_protect != nullptr;
  // Both calls have the same signature. On a card that can't write and protect in one step, --data
  // still goes to protect, as the content the bytes must already have.
  const ProtectCall call = writes ? calls.write_and_protect : calls.protect;
  // The casts to int16_t rely on run_bytes having checked address and count against the card's
  // protectable bytes.
  const int16_t result = call(handle, static_cast<int16_t>(address), static_cast<int16_t>(count), data.data());
  if (result != status::kOk) return report_failure(std::string("protecting bytes of the ") + card.name, result);
  Protected marks;
  // The result is judged from the protection read back, since a byte that does not hold the given
  // data may be left unprotected.
  if (const int16_t read = read_protection(handle, calls, address, count, marks); read != status::kOk) {
    return report_failure("reading back the protection", read);
  }
  print_protected(marks, address);
  // Stops at the first byte still writable and names it; the complete picture was printed just
  // above. The hint about the data is added only when the call could not write it.
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) {
      std::fprintf(stderr, "yurn: byte %lld of the %s is still writable%s\n", static_cast<long long>(address) + static_cast<long long>(i),
                   card.name, writes ? "" : " (it must hold the data it is protected with)");
      return kExitFailure;
    }
  }
  note("protected %lld bytes of the %s at %lld\n", static_cast<long long>(count), card.name,
               static_cast<long long>(address));
  return 0;
}

// Options that don't fit are refused first, then --data is parsed, then the range is checked; only
// after that is the reader opened. read_protection and protect_bytes can therefore take address
// and count as valid.
int run_bytes(Context& context, const CardEntry& card, const ProtectionArguments& a) {
  const ProtectionCalls& calls = card.security->protection;
  if (!a.clear.empty() || !a.zone.empty()) {
    std::fprintf(stderr, "yurn: the %s has no PR or RD flags: protection %s [ADDR COUNT [--protect]]\n", card.name,
                 card.name);
    return kExitUsage;
  }
  std::vector<uint8_t> data;
  if (!a.data.empty()) {
    // Text that parses but holds no bytes is refused too, because protect_bytes would otherwise
    // get data it can't tell from none.
    if (const std::string problem = parse_hex_text(a.data, data); !problem.empty() || data.empty()) {
      std::fprintf(stderr, "yurn: --data: %s\n", problem.empty() ? "no hex digits" : problem.c_str());
      return kExitUsage;
    }
  }
  const bool ranged = !a.address.empty();
  // Reading may fall back on the whole card, but protecting is permanent, so both ends of the
  // range have to be spelled out.
  if (a.protect && (!ranged || a.count.empty())) {
    std::fprintf(stderr, "yurn: --protect needs ADDR and COUNT\n");
    return kExitUsage;
  }
  const int64_t address = ranged ? number_of(a.address) : 0;
  // Without COUNT the range runs to the last protectable byte: with 32 of them and ADDR 8 that is
  // 24. An address beyond the end makes this zero or negative, but the address is checked first
  // and reported instead.
  const int64_t count = a.count.empty() ? calls.protectable - address : number_of(a.count);
  std::string problem = range_problem("address", address, 0, calls.protectable - 1);
  if (problem.empty()) problem = range_problem("count", count, 1, calls.protectable - address);
  // The two must agree because the card call takes one count for both the bytes and their data.
  if (problem.empty() && !data.empty() && data.size() != static_cast<size_t>(count)) {
    problem = "--data holds " + std::to_string(data.size()) + " bytes for a COUNT of " + std::to_string(count);
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "yurn: %s (the %s protects bytes 0..%d)\n", problem.c_str(), card.name,
                 calls.protectable - 1);
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  if (a.protect) return protect_bytes(handle, card, a, address, count, std::move(data));
  Protected marks;
  if (const int16_t result = read_protection(handle, calls, address, count, marks); result != status::kOk) {
    return report_failure(std::string("reading the ") + card.name + "'s protection", result);
  }
  print_protected(marks, address);
  return 0;
}

int run_protection(Context& context, const ProtectionArguments& a) {
  const CardEntry& card = *find_card(a.card);
  // Has to come first: the functions called from here use card.security without testing it for
  // null.
  if (card.security == nullptr || card.security->protection.kind == ProtectionKind::kNone) {
    std::fprintf(stderr, "yurn: the %s has no protection\n", card.name);
    return kExitUsage;
  }
  // Checked here, so it holds for flag cards and byte cards alike; without --protect the data
  // would have no use.
  if (!a.data.empty() && !a.protect) {
    std::fprintf(stderr, "yurn: --data goes with --protect\n");
    return kExitUsage;
  }
  // Flags and protected bytes share only the command name. The remaining kinds go to run_bytes,
  // and read_protection tells the protection memory from the protection bits.
  if (card.security->protection.kind == ProtectionKind::kFlags) return run_flags(context, card, a);
  return run_bytes(context, card, a);
}

}  // namespace

Command add_protection_command(CLI::App& program) {
  auto a = std::make_shared<ProtectionArguments>();
  CLI::App* command = program.add_subcommand(
      "protection", "Print a card's protection, or protect bytes (--protect) or clear a flag (--clear)");
  // Flash names are not offered here, unlike in read and write, so run_protection can look the
  // card up without a flash branch.
  command->add_option("CARD", a->card, "The card: " + card_names_list())
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(card_name_check());
  // Optional, unlike in read and write: without ADDR and COUNT a card's full range is shown, and
  // flag cards take neither.
  command->add_option("ADDR", a->address, "First byte (protection memory and bits; all by default)")
      ->type_name("NUMBER")
      ->check(number_syntax());
  command->add_option("COUNT", a->count, "How many bytes")->type_name("NUMBER")->check(number_syntax());
  command->add_flag("--protect", a->protect, "Protect the bytes for good, with the data they hold (or --data)");
  command->add_option("--data", a->data, "With --protect: the bytes' data in hex (the sle4428 writes it first)")
      ->type_name("HEX");
  command->add_option("--clear", a->clear, "Clear the PR or RD flag (sle4404, at88sc cards)")
      ->type_name("FLAG")
      ->check(CLI::IsMember({kClearPr, kClearRd}));
  command->add_option("--zone", a->zone, "The zone whose flags to print or clear")->type_name("N")->check(number_syntax());
  command->add_option("--code", a->code, "Present this secure code (hex) first")->type_name("HEX");
  command->footer("sle4442, sle4432, 2042: a protection memory for bytes 0..31 (a 0 bit protects its byte).\n"
                  "sle4428, sle4418: a protection bit for every byte (read with rdwpb, set with pwr or wrwpb).\n"
                  "sle4404, at88sc101/102/1604*: PR (bit 7) and RD (bit 6) of each flag byte; --clear sets one to 0.\n"
                  "Protection cannot be undone.");
  return {command, [a](Context& context) { return run_protection(context, *a); }, /*has_json=*/true};
}

}  // namespace yurn::cli
