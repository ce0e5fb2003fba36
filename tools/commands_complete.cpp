// SPDX-License-Identifier: MIT
// __complete: the words the shell completions offer, asked of the program
// at each TAB so that they follow it: `yurn __complete commands`,
// `options [COMMAND]`, `cards`, `sim-cards`, `links`. Hidden from --help.
// help [COMMAND] prints the help texts the same walk finds.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "tools/card_table.h"
#include "tools/commands.h"
#include "tools/text.h"

namespace yurn::cli {

namespace {

constexpr char kHiddenPrefix = '_';

std::vector<std::string> command_words(const CLI::App& program) {
  std::vector<std::string> words;
  for (const CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->get_name().front() != kHiddenPrefix) words.push_back(command->get_name());
  }
  return words;
}

void add_option_words(const CLI::App& app, std::vector<std::string>& words) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional() && !option->nonpositional()) continue;
    std::vector<std::string> names;
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    // -h and --help are the program's and every command's.
    for (const std::string& name : names) {
      if (std::find(words.begin(), words.end(), name) == words.end()) words.push_back(name);
    }
  }
}

// The program's options, and the command's when one is named.
std::vector<std::string> option_words(const CLI::App& program, const std::string& command_name) {
  std::vector<std::string> words;
  add_option_words(program, words);
  for (const CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->get_name() == command_name) add_option_words(*command, words);
  }
  return words;
}

std::vector<std::string> card_words() {
  std::vector<std::string> words = card_table_names();
  for (const std::vector<std::string>& more : {flash_card_name_list(), auth_card_names()}) {
    words.insert(words.end(), more.begin(), more.end());
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::vector<std::string> link_words() {
  std::vector<std::string> words;
  for (const LinkName& entry : link_names()) words.emplace_back(entry.name);
  return words;
}

int print_words(const CLI::App& program, const std::vector<std::string>& asked) {
  const std::string& what = asked.front();
  std::vector<std::string> words;
  if (what == "commands") {
    words = command_words(program);
  } else if (what == "options") {
    words = option_words(program, asked.size() > 1 ? asked[1] : "");
  } else if (what == "cards") {
    words = card_words();
  } else if (what == "sim-cards") {
    words = sim::card_names();
  } else if (what == "links") {
    words = link_words();
  } else {
    std::fprintf(stderr, "yurn: __complete: commands, options [COMMAND], cards, sim-cards or links\n");
    return kExitUsage;
  }
  for (const std::string& word : words) std::printf("%s\n", word.c_str());
  return 0;
}

}  // namespace

// help [COMMAND]: the program's --help, or the command's.
int print_help(const CLI::App& program, const std::string& name) {
  if (name.empty()) {
    // Asked of the formatter: the program's own help() would show the command parsed, help itself.
    std::printf("%s", program.get_formatter()->make_help(&program, program.get_name(), CLI::AppFormatMode::Normal).c_str());
    return 0;
  }
  for (const std::string& word : command_words(program)) {
    if (word == name) {
      std::printf("%s", program.get_subcommand(name)->help(program.get_name()).c_str());
      return 0;
    }
  }
  std::fprintf(stderr, "yurn: help: no command '%s'; commands: %s\n", name.c_str(), comma_list(command_words(program)).c_str());
  return kExitUsage;
}

Command add_help_command(CLI::App& program) {
  auto name = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand("help", "The help of the program, or of one command");
  command->add_option("COMMAND", *name, "The command")->type_name("COMMAND");
  return {command, [&program, name](Context&) { return print_help(program, *name); }};
}

Command add_complete_command(CLI::App& program) {
  auto asked = std::make_shared<std::vector<std::string>>();
  CLI::App* command = program.add_subcommand("__complete", "The words the shell completions offer")->group("");
  command->add_option("WHAT", *asked, "commands, options [COMMAND], cards, sim-cards or links")->expected(1, 2)->required();
  return {command, [&program, asked](Context&) { return print_words(program, *asked); }};
}

}  // namespace yurn::cli
