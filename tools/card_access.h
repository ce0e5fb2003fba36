// SPDX-License-Identifier: MIT
// What read and write share: the card named on the command line, its
// address range, the --code presented first, and byte files ("-" for
// standard input and output) with errors that name the file.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/card_table.h"

namespace yurn::cli {

// A file name that stands for standard input or output.
inline constexpr char kStandardStream[] = "-";

// Turns a CARD argument to the tables' lower case; added before the check.
CLI::Validator any_case_card_name();
// Checks a CARD argument against the table, listing the names when wrong.
CLI::Validator card_name_check();
std::string card_names_list();

// Empty when the address and count fit the card; else the message.
std::string card_range_problem(const CardEntry& card, int64_t address, int64_t count);

// Presents the card's secure code 0 given as hex; false after printing
// why (for a wrong code, the attempts the card has left). An empty code
// presents nothing.
bool present_code(int32_t handle, const CardEntry& card, const std::string& code_hex, int& exit_code);

// Tells why the card did not take secret `number`: a refusal in words,
// "code refused, 2 attempts left" or "the card is locked (no attempts
// left)", where the card counts the attempts; else the status. Returns
// kExitFailure.
int report_refusal(int32_t handle, const SecretCalls& secret, int16_t number, int16_t result);

// "-" is standard input or output. False after printing the file and the
// system's reason.
bool read_input(const std::string& path, std::string& contents);
bool write_output(const std::string& path, const std::string& contents);
// As write_output, a new file readable by its owner alone: it may hold codes.
bool write_private_output(const std::string& path, const std::string& contents);

// "8 bytes" or "4 words (8 bytes)", and "at 16" or "at word 8".
std::string amount(const CardEntry& card, int64_t units);
std::string place(const CardEntry& card, int64_t address);

}  // namespace yurn::cli
