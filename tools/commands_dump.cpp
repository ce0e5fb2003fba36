// SPDX-License-Identifier: MIT
// dump and restore: a whole card to a file in the virtual reader's image
// layout, and back onto a card.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "tools/card_access.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/reader_connection.h"
#include "tools/whole_card.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

// The address handed to the flash functions for a whole chip. It has no colon, so parse_address
// takes it as byte 0.
constexpr char kWholeChip[] = "0";

// One set of arguments for both commands: file is the output of dump and the input of restore, and
// only restore has an option that sets with_protection.
struct WholeCardArguments {
  std::string card;
  std::string file;
  std::string code;
  bool with_protection = false;
};

// Both commands call this before adding their own options. The check lets flash card names through
// too, which is why the run functions have to sort those out before they use find_card's result.
void add_card(CLI::App& command, WholeCardArguments& a) {
  command.add_option("CARD", a.card, "The card: " + card_names_list() + ", " + flash_card_names())
      ->transform(any_case_card_name())
      ->type_name("CARD")
      ->required()
      ->check(or_flash_card(card_name_check()));
  command.add_option("--code", a.code, "Present this secure code (hex) first")->type_name("HEX");
}

// The card's own reader memory is no card.
bool refuse_reader(const WholeCardArguments& a) {
  if (a.card != "reader") return false;
  std::fprintf(stderr, "yurn: the reader's memory has no card image: read reader 0 384 -o FILE\n");
  return true;
}

int run_dump(Context& context, const WholeCardArguments& a) {
  // Flash cards live in a table of their own, so this test comes before find_card, whose result is
  // dereferenced without a check. The last argument asks for the bytes as they are, even on
  // standard output.
  if (is_flash_card(a.card)) return read_flash(context, {a.card, kWholeChip, a.code}, flash_card_bytes(a.card), a.file, true);
  if (refuse_reader(a)) return kExitUsage;
  const CardEntry& card = *find_card(a.card);
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  // On failure present_code leaves the exit code to return in exit_code, so this caller adds no
  // message.
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  catch_interrupt();
  // The card's size counts its own units, words on some chips, while the progress counts bytes;
  // hence the multiplication.
  Progress progress("dumping", static_cast<size_t>(card.size * card.unit_bytes), 1, context.choice.quiet);
  std::vector<uint8_t> image;
  bool interrupted = false;
  // dump_card is told whether a code was given, since some images have a place for the code and it
  // is shown only under --code.
  const int16_t result = dump_card(handle, card, !a.code.empty(), progress, image, interrupted);
  if (result != status::kOk) return report_failure(std::string("dumping the ") + card.name, result);
  // A stopped dump leaves no file, because a shortened image would not have the size restore
  // expects. This differs from read on flash cards, which puts out the part it got.
  if (interrupted) {
    std::fprintf(stderr, "yurn: interrupted; nothing written\n");
    return kExitInterrupted;
  }
  // The image is complete in memory before the file is written, so a failed or interrupted
  // transfer never gets as far as the output.
  if (!write_private_output(a.file, std::string(image.begin(), image.end()))) return kExitFailure;
  // When the whole layout is no longer than the memory part, the card has no protection data in
  // its image and the note leaves it out.
  note("dumped the %s: %zu bytes (%s)\n", card.name, image.size(),
               image_layout(card).whole() == image_layout(card).memory ? "its memory" : "its memory and protection");
  return 0;
}

// The input is read and its size checked before the reader is opened, so a wrong file is refused
// with the card untouched. The card is written only by write_flash or restore_card.
int run_restore(Context& context, const WholeCardArguments& a) {
  std::string contents;
  if (!read_input(a.file, contents)) return kExitFailure;
  const std::vector<uint8_t> image(contents.begin(), contents.end());
  if (is_flash_card(a.card)) {
    const auto bytes = static_cast<size_t>(flash_card_bytes(a.card));
    // The size must match exactly here, because write_flash by itself takes any count from 1 byte
    // up to the end of the chip and would write a shorter file as a partial image.
    if (image.size() != bytes) {
      std::fprintf(stderr, "yurn: %s holds %zu bytes; the %s image is %zu\n", a.file.c_str(), image.size(),
                   a.card.c_str(), bytes);
      return kExitUsage;
    }
    return write_flash(context, {a.card, kWholeChip, a.code}, image);
  }
  if (refuse_reader(a)) return kExitUsage;
  const CardEntry& card = *find_card(a.card);
  const ImageLayout layout = image_layout(card);
  // The virtual reader's own image may keep more than a caller can read
  // (whether the card is personalised): its memory is restored all the same.
  const std::unique_ptr<sim::CardModel> model = sim::make_card(card.name);
  // Without a model the size is 0, which can't be greater than layout.whole(), so the branch for
  // the virtual reader's own image is then never taken.
  const size_t saved_by_sim = model ? model->save_image().size() : 0;
  std::span<const uint8_t> restored(image);
  // Example: if the layout is 100 bytes and the model saves 101, an image of 101 bytes has a state
  // of 1 byte. The user is told that it is left out and the first 100 bytes are restored.
  if (image.size() == saved_by_sim && saved_by_sim > layout.whole()) {
    const size_t state = saved_by_sim - layout.whole();
    const std::string what = state == 1 ? "its last byte, the card's own state, is"
                                        : "its last " + std::to_string(state) + " bytes, the card's own state, are";
    std::fprintf(stderr, "yurn: %s is the virtual reader's image: %s not written back\n", a.file.c_str(), what.c_str());
    // This only narrows the view; no bytes are copied, so image has to stay alive until
    // restore_card is done.
    restored = restored.first(layout.whole());
  } else if (image.size() != layout.memory && image.size() != layout.whole()) {
    // Two sizes are left: the memory alone, or the memory with what follows it in dump's layout.
    // Other sizes can't be matched to the card's parts and are refused.
    std::fprintf(stderr, "yurn: %s holds %zu bytes; the %s takes an image of %zu (memory only) or %zu\n",
                 a.file.c_str(), image.size(), card.name, layout.memory, layout.whole());
    return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int exit_code = 0;
  if (!present_code(handle, card, a.code, exit_code)) return exit_code;
  // restore_card returns an exit code, not a status, so it goes straight back to the caller.
  if (const int failed = restore_card(handle, card, restored, a.with_protection); failed != 0) return failed;
  note("restored the %s from %s, read back and compared\n", card.name, a.file.c_str());
  return 0;
}

}  // namespace

Command add_dump_command(CLI::App& program) {
  auto a = std::make_shared<WholeCardArguments>();
  CLI::App* command = program.add_subcommand(
      "dump", "Read a whole card into a file in the virtual reader's image layout (yurn-sim --image takes it)");
  add_card(*command, *a);
  command->add_option("-o,--output", a->file, "The file ('-': standard output)")->type_name("FILE")->required();
  command->footer("The memory, then on the sle4442, sle4432 and 2042 the 4 protection bytes, the error counter and "
                  "the code (shown only under --code), on the sle4428 and sle4418 the protection bits (1 bit a "
                  "byte, 1: protected). yurn-sim --help gives each card's layout.");
  return {command, [a](Context& context) { return run_dump(context, *a); }};
}

Command add_restore_command(CLI::App& program) {
  auto a = std::make_shared<WholeCardArguments>();
  CLI::App* command = program.add_subcommand(
      "restore", "Write a card back from an image (of dump's layout, or its memory alone), read back and compared");
  add_card(*command, *a);
  command->add_option("-i,--input", a->file, "The image ('-': standard input)")->type_name("FILE")->required();
  // Off unless given, so a plain restore does not ask restore_card to set protection, a step that
  // can't be taken back.
  command->add_flag("--with-protection", a->with_protection,
                    "Also protect the bytes the image protects (for good; what the card protects stays)");
  command->footer("Only what the card's own writes reach is written: bytes that differ, erased first on the cards "
                  "whose writes only clear bits (sle4404, at88sc). Codes are presented, never changed; the error "
                  "counter is the card's own.");
  return {command, [a](Context& context) { return run_restore(context, *a); }};
}

}  // namespace yurn::cli
