// SPDX-License-Identifier: MIT
// detect: which kind of memory card is in the reader.
#include <cstdio>

#include "detect/card_detection.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

int run_detect(Context& context) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // The number is kept as well as looked up, because it is printed even when no step matches it
  // and step_numbered returns null.
  const int16_t number = chk_card(handle);
  const detect::DetectionStep* step = detect::step_numbered(number);
  if (json_output()) {
    JsonLine line;
    line.number("number", number);
    // The name key stays in the line as null when nothing matched, so a script finds the same two
    // keys in either case.
    if (step == nullptr) {
      line.null("name");
    } else {
      line.text("name", step->name);
    }
    line.print();
    return step == nullptr ? kExitFailure : 0;
  }
  if (step == nullptr) {
    std::printf("%d no card recognised\n", number);
    return kExitFailure;
  }
  // The precision makes printf stop after size() characters, so the name needs no terminating
  // zero.
  std::printf("%d %.*s\n", number, static_cast<int>(step->name.size()), step->name.data());
  return 0;
}

}  // namespace

Command add_detect_command(CLI::App& program) {
  CLI::App* command = program.add_subcommand("detect", "Which kind of memory card is in the reader (its number and name)");
  return {command, run_detect, /*has_json=*/true};
}

}  // namespace yurn::cli
