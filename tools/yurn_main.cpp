// SPDX-License-Identifier: MIT
// yurn: the reader library from the command line.
//
// Without --sim, --port, --device or --lpt the commands use the first
// reader found, as the library's ic_init looks for one.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "sim/sim_options.h"
#include "tools/card_access.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "tools/notes.h"
#include "tools/numbers.h"
#include "tools/text.h"
#include "tools/trace_setup.h"
#include "yurn_32.h"
#include "yurn_version.h"

namespace {

using namespace yurn::cli;

// Serial ports by the library's number (COM1..COM20), and the parallel
// port's base addresses above them.
constexpr int64_t kLastSerialPort = 19;
constexpr int64_t kFirstParallelBase = yurn::session::kHighestSerialPort + 1;
constexpr int64_t kLastParallelBase = std::numeric_limits<int16_t>::max();
// A mistyped command is told the nearest name up to this many edits away.
constexpr size_t kMostEditsSuggested = 2;

struct GlobalArguments {
  std::string sim_card;
  std::string port;
  std::string device;
  std::string baud = "115200";
  std::string image;
  std::vector<std::string> sams;
  std::string link = yurn::cli::name_of(yurn::cli::LinkChoice::kSerial);
  std::string lpt;
  bool lpt_byte = false;
  bool burst = false;
  bool verbose = false;
  bool quiet = false;
  bool json = false;
};

// A CLI11 check answers with an empty string to accept and with the error text to refuse. Text
// that is no number leaves port empty, and both range tests stop before reading it.
CLI::Validator port_check() {
  return CLI::Validator(
      [](std::string& text) {
        const auto port = parse_number(text);
        const bool serial = port && *port >= 0 && *port <= kLastSerialPort;
        const bool parallel = port && *port >= kFirstParallelBase && *port <= kLastParallelBase;
        if (serial || parallel) return std::string();
        return "port " + text + " is not in the library's table: 0.." + std::to_string(kLastSerialPort) +
               " for COM1..COM20, or a parallel port's base address " + std::to_string(kFirstParallelBase) + ".." +
               std::to_string(kLastParallelBase);
      },
      "");
}

std::vector<std::string> link_choices() {
  std::vector<std::string> names;
  for (const LinkName& entry : link_names()) names.push_back(entry.name);
  return names;
}

LinkChoice link_named(const std::string& name) {
  for (const LinkName& entry : link_names()) {
    if (name == entry.name) return entry.link;
  }
  return LinkChoice::kSerial;  // not reached: the option's check names the choices
}

// Builds a card only to learn whether the name is known, then drops it.
CLI::Validator sim_card_check() {
  return CLI::Validator(
      [](std::string& name) {
        return yurn::sim::make_card(name) ? std::string() : yurn::sim::unknown_card_message(name);
      },
      "");
}

std::string version_text() {
  // lib_ver fills the caller's buffer, and the text with its closing zero must fit in these 20
  // bytes.
  char library[20];
  lib_ver(library);
  return std::string("yurn ") + YURN_PROJECT_VERSION + "\nlibrary version string: " + library +
         "\nbuild: " + YURN_BUILD_DESCRIPTION;
}

void add_global_options(CLI::App& app, GlobalArguments& g) {
  app.set_version_flag("--version", version_text());
  app.set_help_all_flag("--help-all", "Print the help of every command and exit");
  CLI::Option* sim = app.add_option("--sim", g.sim_card, "The virtual reader inside yurn, with this card in it")
                         ->expected(0, 1)
                         ->type_name("[CARD]")
                         ->transform(any_case_card_name())
                         ->check(sim_card_check());
  CLI::Option* port = app.add_option("--port", g.port, "A port by the library's number (0: COM1, /dev/ttyS0)")
                          ->type_name("N")
                          ->check(port_check());
  CLI::Option* device = app.add_option("--device", g.device, "A serial device by path (/dev/ttyUSB0)")->type_name("PATH");
  CLI::Option* burst = app.add_flag("--burst", g.burst,
                                    "Send each request in one write, not byte by byte (serial ports, for readers and "
                                    "adapters that take back-to-back bytes)");
  CLI::Option* link = app.add_option("--link", g.link, "With --sim: the link the virtual reader is reached over (" + comma_list(link_choices()) + ")")
                          ->type_name("LINK")
                          ->check(CLI::IsMember(link_choices()))
                          ->needs(sim);
  CLI::Option* lpt = app.add_option("--lpt", g.lpt, "A parallel port by its base address (0x378), nibble variant")
                         ->type_name("BASE")
                         ->check(number_in(kFirstParallelBase, kLastParallelBase));
  app.add_flag("--byte", g.lpt_byte, "With --lpt: the reader's byte-wide variant")->needs(lpt);
  sim->excludes(port)->excludes(device)->excludes(lpt);
  port->excludes(device)->excludes(lpt);
  device->excludes(lpt);
  link->excludes(lpt);
  burst->excludes(lpt);
  app.add_option("--baud", g.baud, "Serial speed (" + speeds_list() + ")")->type_name("BAUD")->check(speed_check());
  app.add_option("--image", g.image, "With --sim CARD: the card's contents, loaded if the file exists and saved back")
      ->type_name("FILE")
      ->needs(sim);
  app.add_option("--sam", g.sams, "With --sim: a card model in a SAM slot 1 to 5, repeatable")
      ->type_name("SLOT:CARD")
      ->check(CLI::Validator(yurn::sim::sam_problem, ""))
      ->needs(sim);
  app.add_flag("-v,--verbose", g.verbose, "Trace every frame to standard error (also YURN_TRACE=1|FILE)");
  app.add_flag("-q,--quiet", g.quiet, "Print nothing but errors (and what the command was asked to print)");
  app.add_flag("--json", g.json, "One JSON object per line on standard output");
  // Global options may also follow the command.
  app.fallthrough();
  // One command; checked after parsing, so that a wrong option is named first.
  app.require_subcommand(0, 1);
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "yurn: %s\nRun with --help for more information.\n", message.c_str());
  return kExitUsage;
}

std::string command_names(const std::vector<Command>& commands, bool only_json = false) {
  std::vector<std::string> names;
  for (const Command& command : commands) {
    const bool hidden = command.app->get_group().empty();
    if (!hidden && (command.has_json || !only_json)) names.push_back(command.app->get_name());
  }
  return comma_list(names);
}

std::string json_command_names(const std::vector<Command>& commands) { return command_names(commands, true); }

// An unknown word where the command goes: the nearest command's name, when
// one is near enough to be a slip of the fingers; else empty.
std::string command_suggestion(const std::vector<Command>& commands, const std::vector<std::string>& extras) {
  const bool command_given =
      std::any_of(commands.begin(), commands.end(), [](const Command& command) { return command.app->parsed(); });
  if (command_given || extras.empty() || extras.front().empty() || extras.front().front() == '-') return {};
  const std::string& word = extras.front();
  std::string nearest;
  size_t best = kMostEditsSuggested + 1;
  for (const Command& command : commands) {
    if (command.app->get_group().empty()) continue;
    const size_t edits = edit_distance(word, command.app->get_name());
    if (edits < best) {
      best = edits;
      nearest = command.app->get_name();
    }
  }
  if (nearest.empty()) return "no command '" + word + "'; commands: " + command_names(commands);
  return "no command '" + word + "'; did you mean '" + nearest + "'?";
}

// Set after the subcommands exist, which would otherwise inherit it.
void add_footer(CLI::App& app, const std::vector<Command>& commands) {
  app.get_option("--json")->description("One JSON object per line on standard output (" +
                                        json_command_names(commands) + "); the keys: man yurn");
  app.footer("Without --sim, --port, --device or --lpt: the first reader found (a HID reader, a USB-serial bridge,\n"
             "then COM1). Numbers are decimal, or hex after 0x. The cards each command takes: yurn help read.\n"
             "Environment: YURN_TRACE=1 (standard error) or YURN_TRACE=FILE traces every frame, as -v does;\n"
             "YURN_TRACE_SECRETS=1 shows codes and keys unmasked.\n\n"
             "Virtual cards (--sim CARD) as delivered:\n" + yurn::sim::card_models_help());
}

// The parser accepts at most one command and parse refuses none, so the first parsed one is the
// only one.
const Command& chosen_command(const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    if (command.app->parsed()) return command;
  }
  return commands.front();  // not reached: parsing required one
}

ReaderChoice choice_of(const CLI::App& app, const GlobalArguments& g) {
  ReaderChoice choice;
  choice.sim_given = app.count("--sim") > 0;
  choice.sim_card = g.sim_card;
  if (!g.port.empty()) choice.port = static_cast<int16_t>(number_of(g.port));
  choice.device = g.device;
  choice.sim_link = link_named(g.link);
  if (!g.lpt.empty()) choice.lpt_base = static_cast<int16_t>(number_of(g.lpt));
  choice.lpt_byte = g.lpt_byte;
  choice.burst = g.burst;
  choice.baud = static_cast<int32_t>(number_of(g.baud));
  choice.image = g.image;
  choice.sams = g.sams;
  choice.quiet = g.quiet;
  return choice;
}

// Parses the command line; the exit status when the run ends here (help,
// version, a usage error), nothing when the command is to run.
std::optional<int> parse(CLI::App& app, const GlobalArguments& g, const std::vector<Command>& commands, int argc,
                         char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ExtrasError& e) {
    const std::string suggestion = command_suggestion(commands, app.remaining());
    return usage_error(suggestion.empty() ? std::string(e.what()) : suggestion);
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what());
  }
  if (app.get_subcommands().empty()) return usage_error("a command is needed: " + command_names(commands));
  const Command& chosen = chosen_command(commands);
  if (g.json && !chosen.has_json) {
    return usage_error("--json: " + chosen.app->get_name() + " has no JSON output; commands with it: " +
                       json_command_names(commands));
  }
  if (!g.image.empty() && g.sim_card.empty()) {
    return usage_error("--image keeps a card's contents: name the card, --sim CARD");
  }
  return std::nullopt;
}

// The command runs only on a prepared connection; when prepare fails, neither the command nor
// close is called.
int run(const Command& command, Context& context) {
  if (!context.connection.prepare(context.choice)) return kExitFailure;
  int exit_code = command.run(context);
  // close stands first in the condition so that it also runs after a failed command. Its own
  // failure only replaces a status of 0: an interrupted command still returns its own code.
  if (!context.connection.close() && exit_code == 0) exit_code = kExitFailure;
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Drive a contact smart-card reader and its cards.", "yurn"};
  GlobalArguments g;
  add_global_options(app, g);
  std::vector<Command> commands;
  for (CommandAdder add : command_table()) commands.push_back(add(app));
  add_footer(app, commands);
  if (const std::optional<int> ended = parse(app, g, commands, argc, argv)) return *ended;

  const std::string trace_problem = install_trace(trace_request_from_environment(g.verbose));
  if (!trace_problem.empty()) {
    std::fprintf(stderr, "yurn: %s\n", trace_problem.c_str());
    return kExitFailure;
  }
  const Command& chosen = chosen_command(commands);
  Context context;
  context.choice = choice_of(app, g);
  use_json_output(g.json);
  use_quiet_output(g.quiet);
  const int exit_code = run(chosen, context);
  remove_trace();
  return exit_code;
}
