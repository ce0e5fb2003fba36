// SPDX-License-Identifier: MIT
// The CLI's subcommands. Each is one function that adds its subcommand
// (with its own options and --help) to the program and returns what runs
// it; the table in command_table.cpp lists them, so a new subcommand is one
// function and one row.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/reader_connection.h"

namespace yurn::cli {

struct Context {
  ReaderChoice choice;
  ReaderConnection connection;
};

struct Command {
  CLI::App* app = nullptr;
  std::function<int(Context&)> run;  // the exit status
  bool has_json = false;              // takes --json
};

using CommandAdder = Command (*)(CLI::App& program);

std::span<const CommandAdder> command_table();

Command add_info_command(CLI::App& program);
Command add_list_command(CLI::App& program);
Command add_wait_command(CLI::App& program);
Command add_read_command(CLI::App& program);
Command add_write_command(CLI::App& program);
Command add_cipher_command(CLI::App& program);
Command add_reset_command(CLI::App& program);
Command add_read_zone_command(CLI::App& program);
Command add_write_zone_command(CLI::App& program);
Command add_erase_command(CLI::App& program);
Command add_present_command(CLI::App& program);
Command add_counters_command(CLI::App& program);
Command add_change_code_command(CLI::App& program);
Command add_protection_command(CLI::App& program);
Command add_dump_command(CLI::App& program);
Command add_restore_command(CLI::App& program);

// present on the cards that authenticate with the cipher takes a password
// set, w or r, and the 3 password bytes; the present command hands it over.
bool is_auth_card(const std::string& name);
int present_password(Context& context, const std::string& card, std::span<const std::string> words);
// Every password's attempts left on those cards.
int print_password_counters(Context& context, const std::string& card);
Command add_atr_command(CLI::App& program);
Command add_apdu_command(CLI::App& program);
Command add_block_command(CLI::App& program);
Command add_detect_command(CLI::App& program);

// The flash cards, addressed by byte or PAGE:OFFSET (BLOCK:OFFSET on the
// ssf1101): read, write and erase hand them over.
struct FlashRequest {
  std::string card;
  std::string address;
  std::string code;  // refused: the flash cards have none
};
bool is_flash_card(const std::string& name);
// The whole chip's bytes (a flash card's name only).
int64_t flash_card_bytes(const std::string& name);
std::string flash_card_names();
std::vector<std::string> flash_card_name_list();
// The cipher cards' names (present, counters, read-zone ...).
std::vector<std::string> auth_card_names();
// Accepts a flash card's name, else asks `others`.
CLI::Validator or_flash_card(CLI::Validator others);
int read_flash(Context& context, const FlashRequest& request, int64_t count, const std::string& output, bool raw);
int write_flash(Context& context, const FlashRequest& request, std::span<const uint8_t> data);
int erase_flash(Context& context, const std::string& card);
Command add_speed_command(CLI::App& program);
// The speeds a reader runs at, for --baud and speed B.
std::string speeds_list();
CLI::Validator speed_check();
Command add_run_command(CLI::App& program);
Command add_complete_command(CLI::App& program);
Command add_help_command(CLI::App& program);

}  // namespace yurn::cli
