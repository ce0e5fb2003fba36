// SPDX-License-Identifier: MIT
#include "tools/card_access.h"

#include "sim/sim_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/hex_text.h"
#include "tools/numbers.h"
#include "tools/os/console.h"
#include "tools/reader_connection.h"
#include "tools/text.h"
#include "util/status.h"

namespace yurn::cli {

// Supports card commands by checking names and ranges against the card table, presenting a code,
// moving whole files through strings and wording amounts and addresses. The name and range checks
// return a message that is empty when the value is acceptable. The functions that reach the card
// or a file print their own error to stderr and return false, so callers need not report it again.
std::string card_names_list() { return comma_list(card_table_names()); }

CLI::Validator card_name_check() {
  return CLI::Validator(
      [](std::string& name) {
        return find_card(name) ? std::string() : "no card named '" + name + "'; cards: " + card_names_list();
      },
      "");
}

CLI::Validator any_case_card_name() {
  return CLI::Validator(
      [](std::string& name) {
        name = sim::card_name_in_lower_case(name);
        return std::string();
      },
      "");
}

std::string card_range_problem(const CardEntry& card, int64_t address, int64_t count) {
  const std::string units = std::string(card.name) + " " + card.unit_name();
  if (std::string problem = range_problem("address", address, 0, card.size - 1); !problem.empty()) {
    return problem + " (" + units + ")";
  }
  // Past the last unit the card would refuse the call, or worse, wrap.
  const int64_t room = card.size - address;
  if (std::string problem = range_problem("count", count, 1, room); !problem.empty()) {
    return problem + " (" + units + (address == 0 ? "" : "; " + std::to_string(room) + " from " + std::to_string(address)) + ")";
  }
  return {};
}

namespace {

std::string attempts_text(int16_t left) {
  return std::to_string(left) + (left == 1 ? " attempt" : " attempts");
}

// "code" for a secure code: what users call it.
std::string short_name(const SecretCalls& secret) {
  return secret.key_like() ? secret.what : "code";
}

}  // namespace

int report_refusal(int32_t handle, const SecretCalls& secret, int16_t number, int16_t result) {
  int16_t left = 0;
  const bool counted = result == status::kNotThisCard && secret.counted(number) &&
                       secret.counter(handle, number, &left) == status::kOk;
  if (!counted) {
    const std::string which = secret.numbered() ? " " + std::to_string(number) : "";
    return report_failure(std::string("presenting the ") + secret.what + which, result);
  }
  if (left == 0) {
    std::fprintf(stderr, "yurn: the card is locked (no attempts left)\n");
  } else {
    std::fprintf(stderr, "yurn: %s refused, %s left\n", short_name(secret).c_str(), attempts_text(left).c_str());
  }
  return kExitFailure;
}

bool present_code(int32_t handle, const CardEntry& card, const std::string& code_hex, int& exit_code) {
  if (code_hex.empty()) return true;
  exit_code = kExitUsage;
  const SecretCalls* secret = card.code();
  if (secret == nullptr) {
    std::fprintf(stderr, "yurn: the %s has no code to present\n", card.name);
    return false;
  }
  std::vector<uint8_t> code;
  const std::string problem = parse_hex_text(code_hex, code);
  if (!problem.empty() || code.size() != static_cast<size_t>(secret->length)) {
    std::fprintf(stderr, "yurn: --code %s: the %s takes a code of %d bytes in hex\n", code_hex.c_str(), card.name,
                 secret->length);
    return false;
  }
  exit_code = kExitFailure;
  const int16_t result = secret->present(handle, secret->first, secret->length, code.data());
  if (result == status::kOk) return true;
  report_refusal(handle, *secret, secret->first, result);
  return false;
}

bool read_input(const std::string& path, std::string& contents) {
  if (path == kStandardStream) {
    contents.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (in) contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Iterating over the buffer does not set the stream's end or fail bits, so an empty file
  // succeeds with empty contents, while a failed open lands here.
  if (!in && !in.eof()) {
    std::fprintf(stderr, "yurn: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool write_output(const std::string& path, const std::string& contents) {
  if (path == kStandardStream) {
    std::cout << contents << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Flushing before the test brings a full disk to light here; an error while the destructor
  // closes the file would go unreported.
  if (out) out << contents << std::flush;
  if (!out) {
    std::fprintf(stderr, "yurn: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool write_private_output(const std::string& path, const std::string& contents) {
  if (path == kStandardStream) return write_output(path, contents);
  const std::string problem = os::write_private_file(path, contents);
  if (problem.empty()) return true;
  std::fprintf(stderr, "yurn: cannot write %s: %s\n", path.c_str(), problem.c_str());
  return false;
}

std::string amount(const CardEntry& card, int64_t units) {
  const std::string bytes = bytes_text(units * card.unit_bytes);
  return card.word_organised() ? counted(units, "word", "words") + " (" + bytes + ")" : bytes;
}

// The address stays in the card's own units and is not converted to bytes, unlike the total in
// amount.
std::string place(const CardEntry& card, int64_t address) {
  return std::string(card.word_organised() ? "at word " : "at ") + std::to_string(address);
}

}  // namespace yurn::cli
