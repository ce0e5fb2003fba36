// SPDX-License-Identifier: MIT
// read and write: a card's memory as an xxd dump or raw bytes. A file
// (-o, -i) holds the bytes themselves and standard output and input the
// xxd dump, unless --hex or --raw says otherwise.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/card_access.h"
#include "tools/card_io.h"
#include "tools/card_place.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/hex_text.h"
#include "tools/json_line.h"
#include "tools/text.h"
#include "tools/numbers.h"
#include "tools/transfer_report.h"

namespace yurn::cli {

namespace {

// Both commands use this; each leaves the other's fields empty.
struct MemoryArguments {
  std::string card;
  std::string address;
  std::string count;   // read
  std::string data;    // write: hex on the command line
  // The default decides the format as well as the place. With neither flag a named file holds
  // bytes and the standard stream the xxd layout; --hex gives a named file the xxd layout, and
  // --raw gives the standard stream bytes.
  std::string file = kStandardStream;
  bool raw = false;
  bool hex = false;
  std::string code;

  // Bytes as they are, rather than the xxd layout.
  bool as_bytes() const { return raw || (!hex && file != kStandardStream); }
};

// Call this before adding the command's own positional arguments: CLI11 fills positionals in the
// order they were added, so CARD and ADDR must precede COUNT or HEX.
void add_card_and_address(CLI::App& command, MemoryArguments& a) {
  command.add_option("CARD", a.card, "The card: " + card_names_list() + ", " + flash_card_names())
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(or_flash_card(card_name_check()));
  command.add_option("ADDR", a.address,
                     "First address (bytes, or words on word-organised chips); ZONE:ADDR on cards with zones, "
                     "PAGE:OFFSET (or a byte of the chip) on flash cards")
      ->type_name("NUMBER")
      ->required()
      ->check(place_syntax());
  command.add_option("--code", a.code, "Present this code (hex) first, on cards that have one")->type_name("HEX");
  command.footer("Numbers are decimal, or hex after 0x (never octal). Standard output and input carry xxd's layout "
                 "(xxd -r turns it into bytes, write -i - reads it back), files the bytes themselves; --hex and "
                 "--raw choose. A summary line goes to standard error.");
  CLI::Option* raw = command.add_flag("--raw", a.raw, "Raw bytes, on standard output or input too");
  // Excluding --raw keeps the two from being set together, so as_bytes never has to settle a
  // conflict between them.
  command.add_flag("--hex", a.hex, "The xxd layout, in a file too")->excludes(raw);
}

// The checks both commands make before they touch the card. 0 when all is well.
int check_range(const CardEntry& card, int64_t address, int64_t count) {
  const std::string problem = card_range_problem(card, address, count);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "yurn: %s\n", problem.c_str());
  return kExitUsage;
}

// Turns unit counts into text with amount(), so a stop on a word-organised chip is reported in
// that chip's own units.
int report_stop(Context& context, const char* doing, const CardEntry& card, const Transferred& done,
                int64_t units) {
  return cli::report_stop(context, doing, card.name, done, amount(card, done.units_done), amount(card, units));
}

int run_read(Context& context, const MemoryArguments& a) {
  // Flash names are not looked up in find_card's table, so they have to leave before its result is
  // dereferenced.
  if (is_flash_card(a.card)) {
    return read_flash(context, {a.card, a.address, a.code}, number_of(a.count), a.file, a.as_bytes());
  }
  const CardEntry& card = *find_card(a.card);
  Place at;
  // The place is needed whole, zone included, for the transfer and the messages, while the range
  // check and the dump's addresses use only the address in it.
  if (const int bad = parse_place(card, a.address, at); bad != 0) return bad;
  const int64_t address = at.address;
  const int64_t count = number_of(a.count);
  // Made before the reader is opened. The casts of count to int32_t further down count on a count
  // beyond the card having been refused here.
  if (const int bad = check_range(card, address, count); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  // The code goes to the card after every check on the arguments, so a mistyped address or count
  // does not cost a presentation.
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;

  catch_interrupt();
  std::vector<uint8_t> data;
  // The progress is in bytes and the transfer in units: 10 words of 2 bytes are a progress of 20.
  // piece_count takes the units.
  Progress progress("reading", static_cast<size_t>(count * card.unit_bytes), piece_count(static_cast<int32_t>(count)),
                    context.choice.quiet);
  const Transferred done =
      read_units(handle, card, at, static_cast<int32_t>(count), data, progress);
  // An xxd line is labelled with a byte address, so a word address is scaled first: word 16 on a
  // chip with 2-byte words starts the dump at byte 32, shown as 20 in hex.
  const std::string text = a.as_bytes() ? std::string(data.begin(), data.end())
                                 : xxd_dump(static_cast<uint32_t>(address * card.unit_bytes), data);
  // What was read is put out before a failure or interruption is reported, so a partial read is
  // not lost.
  if (read_goes_to_output(a.file) && !write_output(a.file, text)) return kExitFailure;
  if (done.status != 0 || done.interrupted) return report_stop(context, "reading", card, done, count);
  report_read(context, {card.name, address, count, card.unit_name(), amount(card, count), place(card, at)}, a.file,
              data);
  return 0;
}

// Reads back what was written; 0 when it is all there.
int verify(int32_t handle, const CardEntry& card, Place at, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> back;
  // Exact only because run_write has refused data that is no whole number of units; 6 bytes on a
  // chip with 2-byte words are 3 units.
  const auto units = static_cast<int32_t>(data.size() / static_cast<size_t>(card.unit_bytes));
  Progress silent("", 0, 0, true);
  const Transferred read = read_units(handle, card, at, units, back, silent);
  if (read.status != 0) return report_failure(std::string("reading back the write to ") + card.name, read.status);
  // The comparison works on bytes, so the start is scaled from units to a byte address first.
  return compare_read_back(card.name, int64_t{at.address} * card.unit_bytes, data, back);
}

// Three sources end as bytes in data: the HEX argument, an xxd dump or hex text, and a file of
// plain bytes. from_file says whether -i was given, which a.file can't tell, as its default is a
// valid input too.
int load_write_data(const MemoryArguments& a, bool from_file, std::vector<uint8_t>& data) {
  std::string text = a.data;
  if (from_file && !read_input(a.file, text)) return kExitFailure;
  // --raw applies to the HEX argument as well, whose characters then are the data: 4142 becomes
  // the four bytes 34 31 34 32. Without it the argument is always parsed as hex.
  if (a.raw || (from_file && a.as_bytes())) {
    data.assign(text.begin(), text.end());
    return 0;
  }
  const std::string problem = parse_hex_text(text, data);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "yurn: %s: %s\n", from_file ? a.file.c_str() : "the data", problem.c_str());
  return kExitUsage;
}

int run_write(Context& context, const MemoryArguments& a, bool from_file) {
  if (is_flash_card(a.card)) {
    std::vector<uint8_t> data;
    // Flash data has no word size to fit, so the address and count checks are left to write_flash.
    if (const int bad = load_write_data(a, from_file, data); bad != 0) return bad;
    return write_flash(context, {a.card, a.address, a.code}, data);
  }
  const CardEntry& card = *find_card(a.card);
  Place at;
  // The place is parsed before the data is loaded, so a bad address is refused without waiting for
  // standard input.
  if (const int bad = parse_place(card, a.address, at); bad != 0) return bad;
  const int64_t address = at.address;
  std::vector<uint8_t> data;
  if (const int bad = load_write_data(a, from_file, data); bad != 0) return bad;
  // A leftover part of a word can't be written by itself: 5 bytes on a chip with 2-byte words
  // leave 1 over. This also makes the division below exact.
  if (data.size() % static_cast<size_t>(card.unit_bytes) != 0) {
    std::fprintf(stderr, "yurn: the %s takes whole %d-byte words; %s given\n", card.name, card.unit_bytes,
                 bytes_text(static_cast<int64_t>(data.size())).c_str());
    return kExitUsage;
  }
  const auto units = static_cast<int64_t>(data.size()) / card.unit_bytes;
  if (const int bad = check_range(card, address, units); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;

  catch_interrupt();
  Progress progress("writing", data.size(), piece_count(static_cast<int32_t>(units)), context.choice.quiet);
  const Transferred done = write_units(handle, card, at, data, progress);
  // A stopped write returns before the read-back, since the bytes not yet written would be
  // reported as differences.
  if (done.status != 0 || done.interrupted) return report_stop(context, "writing", card, done, units);
  // The note below may say "compared" only because this returned 0.
  if (const int bad = verify(handle, card, at, data); bad != 0) return bad;
  note("wrote %s to %s %s, read back and compared\n", amount(card, units).c_str(), card.name,
               place(card, at).c_str());
  return 0;
}

}  // namespace

Command add_read_command(CLI::App& program) {
  auto a = std::make_shared<MemoryArguments>();
  CLI::App* command = program.add_subcommand("read", "Read a card's memory: an xxd dump on standard output, or the bytes into a file (-o)");
  add_card_and_address(*command, *a);
  command->add_option("COUNT", a->count, "How many bytes (words on word-organised chips)")
      ->type_name("NUMBER")
      ->required()
      ->check(number_syntax());
  command->add_option("-o,--output", a->file, "Write the bytes to this file ('-': the xxd dump on standard output, the default)")
      ->type_name("FILE");
  return {command, [a](Context& context) { return run_read(context, *a); }, /*has_json=*/true};
}

Command add_write_command(CLI::App& program) {
  auto a = std::make_shared<MemoryArguments>();
  CLI::App* command = program.add_subcommand(
      "write", "Write to a card's memory, then read it back and compare; the data as hex, or from a file");
  add_card_and_address(*command, *a);
  // Not marked as required, because -i can take its place; the action below checks that one of the
  // two was given.
  CLI::Option* hex = command->add_option("HEX", a->data, "The bytes in hex (\"AA BB\", \"AABB\")")->type_name("HEX");
  CLI::Option* input = command->add_option(
      "-i,--input", a->file, "Read the bytes from this file ('-': an xxd dump or hex on standard input)")
                              ->type_name("FILE");
  hex->excludes(input);
  // The action keeps the option itself, which the command owns, so the program object must outlive
  // the action.
  return {command, [a, input](Context& context) {
            // The option's count is tested and not the file name: with "-i -" and without -i the
            // name is the same, but only the first means that standard input is to be read.
            if (input->count() == 0 && a->data.empty()) {
              std::fprintf(stderr, "yurn: write needs the data: HEX, or -i FILE\n");
              return kExitUsage;
            }
            return run_write(context, *a, input->count() > 0);
          }};
}

}  // namespace yurn::cli
