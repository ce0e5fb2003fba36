// SPDX-License-Identifier: MIT
// atr and block: the CPU card in the main contact, or with --slot N the
// card in slot N (0 being the main contact, 1 to 5 the SAM slots).
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "tools/cpu_access.h"
#include "tools/hex_text.h"

namespace yurn::cli {

namespace {

namespace cpu = cards::cpu;

// The largest reply data a block call copies (the low byte of the length).
constexpr size_t kLargestCopy = 255;

// Filled while the command line is parsed and read only when run_block starts, so the options and
// the action share one instance of it.
struct BlockArguments {
  SlotChoice slot;
  std::string hex;
};

int run_atr(Context& context, const SlotChoice& slot) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  std::vector<uint8_t> atr;
  // A nonzero result is already an exit code and is passed on unchanged; atr is printed only after
  // a reset that returned 0.
  if (const int failed = reset_cpu_card(handle, slot, atr); failed != 0) return failed;
  print_either(spaced_hex(atr), JsonLine().hex("atr", atr));
  return 0;
}

int run_block(Context& context, const BlockArguments& a) {
  std::vector<uint8_t> block;
  std::string problem = parse_hex_text(a.hex, block);
  const auto longest = static_cast<size_t>(cpu::kMaxBlockLength);
  // The length is looked at only when the text parsed, so a syntax error is reported as such and
  // not as a wrong count. The upper limit also keeps the narrowing of the size to int16_t below in
  // range.
  if (problem.empty() && (block.empty() || block.size() > longest)) {
    problem = "1 to " + std::to_string(longest) + " bytes, " + std::to_string(block.size()) + " given";
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "yurn: block '%s': %s\n", a.hex.c_str(), problem.c_str());
    return kExitUsage;
  }
  // The reader is opened only once the block has passed its checks, so a mistyped block never
  // reaches the card.
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  std::array<uint8_t, kLargestCopy> out{};
  cpu::Response response;
  const StatusCode result = cpu::raw_exchange(handle, a.slot.card_type(), static_cast<int16_t>(block.size()),
                                              block.data(), out.data(), &response);
  if (result != status::kOk) return report_failure("block", result);
  // Only the first response.copied bytes are reply data; the rest of the array still holds its
  // initial zeros. A reply of 2 bytes prints two, not 255. first() requires copied to be no larger
  // than the array.
  std::printf("%s\n", spaced_hex(std::span<const uint8_t>(out).first(response.copied)).c_str());
  return 0;
}

}  // namespace

Command add_atr_command(CLI::App& program) {
  auto slot = std::make_shared<SlotChoice>();
  CLI::App* command = program.add_subcommand("atr", "Reset the CPU card (or the card in a slot) and print its answer");
  add_slot_option(*command, *slot);
  return {command, [slot](Context& context) { return run_atr(context, *slot); }, /*has_json=*/true};
}

Command add_block_command(CLI::App& program) {
  // The options write into this object after this function has returned. The action's copy of the
  // shared pointer keeps it alive until then.
  auto a = std::make_shared<BlockArguments>();
  CLI::App* command =
      program.add_subcommand("block", "Send one block to the CPU card as it is, and print the reply's data");
  add_slot_option(*command, a->slot);
  command->add_option("HEX", a->hex, "The whole block in hex, EDC included")->type_name("HEX")->required();
  return {command, [a](Context& context) { return run_block(context, *a); }};
}

}  // namespace yurn::cli
