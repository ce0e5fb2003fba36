// SPDX-License-Identifier: MIT
// atr, apdu and block: the CPU card in the main contact, or with --slot N
// the card in slot N (0 being the main contact, 1 to 5 the SAM slots).
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/cpu_card.h"
#include "cards/cpu/sam.h"
#include "tools/commands.h"
#include "tools/hex_text.h"
#include "tools/numbers.h"

namespace yurn::cli {

namespace {

namespace cpu = cards::cpu;

// T=1: NAD, PCB, LEN, INF, EDC; N(S) is the PCB's bit 0x40.
constexpr size_t kBlockOverhead = 4;
constexpr size_t kLenOffset = 2;
constexpr size_t kStatusWordSize = 2;
constexpr size_t kLongestApdu = cpu::kMaxBlockLength - kBlockOverhead;
constexpr uint8_t kHostNad = 0x00;
constexpr uint8_t kSendSequenceBit = 0x40;
constexpr uint8_t kNotInformationBit = 0x80;
// The largest reply data a block call copies (the low byte of the length).
constexpr size_t kLargestCopy = 255;

struct SlotArguments {
  std::string slot;  // empty: the main contact through the CPU calls
  std::vector<std::string> hex;
};

void add_slot_option(CLI::App& command, SlotArguments& a) {
  command.add_option("--slot", a.slot, "Slot 0 (the main contact) to 5, through the SAM calls")
      ->type_name("N")
      ->check(number_in(0, cpu::kLastSlot));
}

std::optional<uint8_t> slot_of(const SlotArguments& a) {
  if (a.slot.empty()) return std::nullopt;
  return static_cast<uint8_t>(number_of(a.slot));
}

// The bytes of one HEX argument, 1 to `longest` of them; empty after
// printing why.
std::vector<uint8_t> bytes_of(const std::string& hex, const char* what, size_t longest) {
  std::vector<uint8_t> bytes;
  std::string problem = parse_hex_text(hex, bytes);
  if (problem.empty() && (bytes.empty() || bytes.size() > longest)) {
    problem = "1 to " + std::to_string(longest) + " bytes, " + std::to_string(bytes.size()) + " given";
  }
  if (problem.empty()) return bytes;
  std::fprintf(stderr, "yurn: %s '%s': %s\n", what, hex.c_str(), problem.c_str());
  return {};
}

// The card-type byte and check byte a block takes: the CPU call's without a
// slot, the slot call's with one.
cpu::BlockTarget block_target(std::optional<uint8_t> slot) {
  if (!slot) return cpu::kCpuBlocks;
  return {static_cast<uint8_t>(cpu::kSlotCardTypeBase + *slot), cpu::FirstCheck::kWholeFrame};
}

int run_atr(Context& context, const SlotArguments& a) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  std::array<uint8_t, cpu::kMaxAnswerToReset> answer{};
  size_t length = 0;
  StatusCode result = 0;
  if (const auto slot = slot_of(a)) {
    int16_t count = 0;
    result = cpu::reset_slot(handle, *slot, &count, answer.data());
    length = static_cast<size_t>(count);
  } else {
    uint16_t copied = 0;
    result = cpu::reset(handle, answer.data(), &copied);
    length = copied;
  }
  if (result != status::kOk) return report_failure("answer to reset", result);
  std::printf("%s\n", spaced_hex(std::span<const uint8_t>(answer).first(length)).c_str());
  return 0;
}

std::vector<uint8_t> information_block(uint8_t sequence, std::span<const uint8_t> apdu) {
  std::vector<uint8_t> block{kHostNad, sequence != 0 ? kSendSequenceBit : uint8_t{0},
                             static_cast<uint8_t>(apdu.size())};
  block.insert(block.end(), apdu.begin(), apdu.end());
  uint8_t edc = 0;
  for (const uint8_t b : block) edc ^= b;
  block.push_back(edc);
  return block;
}

// An information block whose INF ends in a status word, as received whole.
bool holds_status_word(std::span<const uint8_t> response) {
  if (response.size() < kBlockOverhead || (response[1] & kNotInformationBit) != 0) return false;
  const size_t inf = response[kLenOffset];
  return inf >= kStatusWordSize && response.size() >= inf + kBlockOverhead;
}

int run_apdu(Context& context, const SlotArguments& a) {
  std::vector<std::vector<uint8_t>> apdus;
  for (const std::string& hex : a.hex) {
    apdus.push_back(bytes_of(hex, "APDU", kLongestApdu));
    if (apdus.back().empty()) return kExitUsage;
  }
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  const cpu::BlockTarget target = block_target(slot_of(a));
  uint8_t sequence = 0;
  for (const auto& apdu : apdus) {
    const std::vector<uint8_t> block = information_block(sequence, apdu);
    std::array<uint8_t, kLargestCopy> out{};
    cpu::Response response;
    const StatusCode result =
        cpu::block_exchange(handle, target, static_cast<int16_t>(block.size()), block.data(), out.data(), &response);
    if (result != status::kOk) return report_failure("APDU " + spaced_hex(apdu), result);
    const auto reply = std::span<const uint8_t>(out).first(response.copied);
    if (!holds_status_word(reply)) {
      std::fprintf(stderr, "yurn: APDU %s: the card answered the block %s\n", spaced_hex(apdu).c_str(),
                   spaced_hex(reply).c_str());
      return kExitFailure;
    }
    const auto inf = reply.subspan(kLenOffset + 1, reply[kLenOffset]);
    const auto data = inf.first(inf.size() - kStatusWordSize);
    if (!data.empty()) std::printf("%s\n", spaced_hex(data).c_str());
    std::printf("SW1 SW2: %s\n", spaced_hex(inf.last(kStatusWordSize)).c_str());
    // The card counts every block it answered, re-sends included: its
    // next information block is expected with the other N(S).
    sequence = (reply[1] & kSendSequenceBit) != 0 ? 0 : 1;
  }
  return 0;
}

int run_block(Context& context, const SlotArguments& a) {
  const std::vector<uint8_t> block = bytes_of(a.hex.front(), "block", static_cast<size_t>(cpu::kMaxBlockLength));
  if (block.empty()) return kExitUsage;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  std::array<uint8_t, kLargestCopy> out{};
  cpu::Response response;
  const StatusCode result = cpu::raw_exchange(handle, block_target(slot_of(a)).card_type,
                                              static_cast<int16_t>(block.size()), block.data(), out.data(), &response);
  if (result != status::kOk) return report_failure("block", result);
  std::printf("%s\n", spaced_hex(std::span<const uint8_t>(out).first(response.copied)).c_str());
  return 0;
}

}  // namespace

Command add_atr_command(CLI::App& program) {
  auto a = std::make_shared<SlotArguments>();
  CLI::App* command = program.add_subcommand("atr", "Reset the CPU card (or the card in a slot) and print its answer");
  add_slot_option(*command, *a);
  return {command, [a](Context& context) { return run_atr(context, *a); }};
}

Command add_apdu_command(CLI::App& program) {
  auto a = std::make_shared<SlotArguments>();
  CLI::App* command = program.add_subcommand(
      "apdu", "Send APDUs to the CPU card in T=1 information blocks; print each response's data and SW1 SW2");
  add_slot_option(*command, *a);
  command->add_option("HEX", a->hex, "One APDU per argument, in hex (\"00 B0 00 00 10\")")
      ->type_name("HEX")
      ->required();
  command->footer("A 6C xx answer is re-sent with the length xx; the next block follows the card's count.");
  return {command, [a](Context& context) { return run_apdu(context, *a); }};
}

Command add_block_command(CLI::App& program) {
  auto a = std::make_shared<SlotArguments>();
  CLI::App* command =
      program.add_subcommand("block", "Send one block to the CPU card as it is, and print the reply's data");
  add_slot_option(*command, *a);
  command->add_option("HEX", a->hex, "The whole block in hex, EDC included")->type_name("HEX")->required()->expected(1);
  return {command, [a](Context& context) { return run_block(context, *a); }};
}

}  // namespace yurn::cli
