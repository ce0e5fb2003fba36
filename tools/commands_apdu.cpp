// SPDX-License-Identifier: MIT
// apdu: APDUs to the CPU card (or the card in a slot) over T=1, from the
// command line or a batch file, each response with its status word.
//
// The card is reset first and the protocol started afresh: its IFSC from
// the answer to reset, our IFSD announced, then chaining both ways, the
// card's requests for more time and resynchronisation are the protocol
// unit's work.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "cards/cpu/t1_protocol.h"
#include "tools/card_access.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "tools/cpu_access.h"
#include "tools/hex_text.h"
#include "tools/status_word_text.h"
#include "util/t1_block.h"

namespace yurn::cli {

namespace {

namespace cpu = cards::cpu;

// CLA INS P1 P2, and the longest extended APDU: header, 3 length bytes,
// 65535 data bytes, 2 Le bytes.
constexpr size_t kShortestApdu = 4;
constexpr size_t kLongestApdu = 4 + 3 + 65535 + 2;
constexpr size_t kStatusWordSize = 2;
// Case 2 and 4 short APDUs end in Le.
constexpr size_t kShortApduWithLe = 5;
constexpr uint8_t kWrongLe = 0x6C;
constexpr char kComment = '#';

struct ApduArguments {
  SlotChoice slot;
  std::vector<std::string> hex;
  std::string file;  // -f: one APDU a line ("-": standard input)
  bool keep_going = false;
};

struct Apdu {
  std::vector<uint8_t> bytes;
  std::string where;  // "APDU '00 A4'" or "FILE:3"
};

std::string checked_apdu(const std::string& text, std::vector<uint8_t>& bytes) {
  std::string problem = parse_hex_text(text, bytes);
  if (problem.empty() && (bytes.size() < kShortestApdu || bytes.size() > kLongestApdu)) {
    problem = std::to_string(kShortestApdu) + " to " + std::to_string(kLongestApdu) + " bytes, " +
              std::to_string(bytes.size()) + " given";
  }
  return problem;
}

// The APDUs of the arguments or of the file; kExitUsage (or kExitFailure
// for a file that cannot be read) after printing why.
int gather(const ApduArguments& a, std::vector<Apdu>& apdus) {
  if (a.file.empty()) {
    for (const std::string& hex : a.hex) {
      Apdu apdu{{}, "APDU '" + hex + "'"};
      if (const std::string problem = checked_apdu(hex, apdu.bytes); !problem.empty()) {
        std::fprintf(stderr, "yurn: %s: %s\n", apdu.where.c_str(), problem.c_str());
        return kExitUsage;
      }
      apdus.push_back(std::move(apdu));
    }
    return 0;
  }
  std::string contents;
  if (!read_input(a.file, contents)) return kExitFailure;
  std::istringstream lines(contents);
  std::string line;
  const std::string name = a.file == kStandardStream ? "<stdin>" : a.file;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find(kComment));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Apdu apdu{{}, name + ":" + std::to_string(number)};
    if (const std::string problem = checked_apdu(line, apdu.bytes); !problem.empty()) {
      std::fprintf(stderr, "yurn: %s: %s\n", apdu.where.c_str(), problem.c_str());
      return kExitUsage;
    }
    apdus.push_back(std::move(apdu));
  }
  if (apdus.empty()) {
    std::fprintf(stderr, "yurn: %s holds no APDU\n", name.c_str());
    return kExitUsage;
  }
  return 0;
}

// One command and its answer; a 6C xx answer to a command that ends in Le
// is sent again with Le xx, as the card asks. False when the protocol gave up.
bool exchange(cpu::T1Protocol& t1, std::vector<uint8_t> apdu, std::vector<uint8_t>& response) {
  for (int resends = 0;; ++resends) {
    if (!t1.transmit(apdu, response)) return false;
    const bool wrong_le = response.size() == kStatusWordSize && response[0] == kWrongLe;
    if (!wrong_le || apdu.size() != kShortApduWithLe || resends == cpu::kMaxLengthResends) return true;
    apdu.back() = response[1];
  }
}

void print_response(const Apdu& apdu, const std::vector<uint8_t>& response) {
  const std::span<const uint8_t> all(response);
  const auto data = all.first(response.size() - kStatusWordSize);
  const uint8_t sw1 = response[response.size() - 2];
  const uint8_t sw2 = response.back();
  if (json_output()) {
    JsonLine()
        .hex("command", apdu.bytes)
        .hex("data", data)
        .hex("sw", all.last(kStatusWordSize))
        .text("meaning", status_word_meaning(sw1, sw2))
        .flag("ok", status_word_succeeded(sw1, sw2))
        .print();
    return;
  }
  if (!data.empty()) std::printf("%s\n", spaced_hex(data).c_str());
  std::printf("SW1 SW2: %02X %02X (%s)\n", sw1, sw2, status_word_meaning(sw1, sw2).c_str());
}

int run_apdu(Context& context, const ApduArguments& a) {
  if (a.hex.empty() == a.file.empty()) {
    std::fprintf(stderr, "yurn: apdu takes the APDUs as HEX arguments or -f FILE, one of the two\n");
    return kExitUsage;
  }
  std::vector<Apdu> apdus;
  if (const int bad = gather(a, apdus); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  std::vector<uint8_t> atr;
  if (const int failed = reset_cpu_card(handle, a.slot, atr); failed != 0) return failed;
  const uint8_t card_type = a.slot.card_type();
  cpu::T1Protocol t1([handle, card_type](std::span<const uint8_t> block, std::vector<uint8_t>& answer) {
    return cpu::exchange_through_reader(handle, card_type, block, answer);
  });
  t1.start(cpu::ifsc_from_atr(atr));
  if (!t1.negotiate_ifsd(t1::kLargestFieldSize)) {
    std::fprintf(stderr, "yurn: the card did not answer the IFS request after its answer to reset\n");
    return kExitFailure;
  }
  const bool batch = !a.file.empty();
  int exit_code = 0;
  for (const Apdu& apdu : apdus) {
    if (batch && !json_output()) std::printf("> %s\n", spaced_hex(apdu.bytes).c_str());
    std::vector<uint8_t> response;
    if (!exchange(t1, apdu.bytes, response)) {
      std::fflush(stdout);
      std::fprintf(stderr, "yurn: %s: the card stopped answering (T=1 retries and resynchronisation failed)\n",
                   apdu.where.c_str());
      return kExitFailure;
    }
    print_response(apdu, response);
    if (status_word_succeeded(response[response.size() - 2], response.back())) continue;
    exit_code = kExitFailure;
    if (!a.keep_going) {
      std::fflush(stdout);
      std::fprintf(stderr, "yurn: %s: the card answered %s; stopped (--keep-going goes on)\n", apdu.where.c_str(),
                   spaced_hex(std::span<const uint8_t>(response).last(kStatusWordSize)).c_str());
      break;
    }
  }
  return exit_code;
}

}  // namespace

Command add_apdu_command(CLI::App& program) {
  auto a = std::make_shared<ApduArguments>();
  CLI::App* command = program.add_subcommand(
      "apdu", "Send APDUs to the CPU card over T=1; print each response's data and SW1 SW2 with its meaning");
  add_slot_option(*command, a->slot);
  CLI::Option* hex =
      command->add_option("HEX", a->hex, "One APDU per argument, in hex (\"00 B0 00 00 10\")")->type_name("HEX");
  CLI::Option* file = command->add_option("-f,--file", a->file,
                                          "Send the APDUs of this file, one a line, '#' starting a comment "
                                          "('-': standard input); each is echoed after '> '")
                          ->type_name("FILE");
  hex->excludes(file);
  command->add_flag("--keep-going", a->keep_going,
                    "Go on after a failing status word (the exit status still says one failed)");
  command->footer("The card is reset first. Long commands and responses go in chained blocks, a card asking for "
                  "more time gets it, and lost or damaged blocks are asked for again. A 6C xx answer is re-sent "
                  "with Le xx. 90 00 and 61 xx succeed; any other status word fails the run (exit 1) and stops "
                  "it, unless --keep-going. A memory card answers \"no CPU card in the reader\".");
  return {command, [a](Context& context) { return run_apdu(context, *a); }, /*has_json=*/true};
}

}  // namespace yurn::cli
