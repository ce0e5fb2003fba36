// SPDX-License-Identifier: MIT
// yurn-sim: the virtual reader on a pseudo-terminal. Prints the slave
// device's path on the first line of its output, then serves requests
// until it is stopped. Applications open that path like a serial port.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/pty/frame_log.h"
#include "sim/pty/pty_server.h"
#include "sim/sim_console.h"
#include "sim/sim_options.h"
#include "sim/virtual_reader.h"
#include "yurn_version.h"

namespace {

// Turns the command line into a Settings, builds a virtual reader from it and serves that reader
// on a pseudo-terminal. Card names, faults, SAM fittings and the speed are tried out while
// parsing, so a bad one ends the program before the served reader exists. main then applies the
// speed, the faults and the SAMs without looking at the outcome. Card image and log are opened
// after that, as only then can their files fail. main owns the reader, slot, log and pacing, which
// serve borrows until it returns.
constexpr int kUsageError = 2;

// The options write straight into these fields, so the object must outlive the parse. An empty
// text or list means that the option was not given.
struct Settings {
  std::string card;
  std::string image;
  std::string reader_version;
  std::vector<std::string> faults;
  std::vector<std::string> sams;
  std::string log_path;
  std::string link_path;
  uint32_t baud = 0;  // 0: the reader hears every speed
  bool pace = false;
  uint32_t answer_us = 0;
};

// Being 64 bits wide, it widens the product with the 32-bit answer time: 5,000,000 us become
// 5,000,000,000 ns, more than 32 bits hold.
constexpr uint64_t kNsPerUs = 1000;

// CLI11 takes an empty text as acceptance and any other text as the error to show. Building the
// model is the whole test; the model itself is dropped.
CLI::Validator card_name_check() {
  return CLI::Validator(
      [](std::string& name) { return yurn::sim::make_card(name) ? std::string() : yurn::sim::unknown_card_message(name); },
      "");
}

CLI::Validator fault_check() {
  return CLI::Validator(
      [](std::string& text) {
        yurn::sim::Fault fault;
        return yurn::sim::parse_fault(text, fault) ? std::string()
                                                   : "bad fault '" + text + "' (kinds: " + yurn::sim::fault_kinds_help() + ")";
      },
      "");
}

// A scratch reader is asked to run at the speed, so the reader itself decides what is accepted and
// no second table has to be kept in step.
CLI::Validator speed_check() {
  return CLI::Validator(
      [](std::string& text) {
        yurn::sim::VirtualReader scratch;
        char* end = nullptr;
        const unsigned long speed = std::strtoul(text.c_str(), &end, 10);
        // The number must reach the end of the text, so "9600x" is refused. The test for an empty
        // text is needed because strtoul would stop at its end too.
        if (!text.empty() && *end == '\0' && scratch.run_at(static_cast<uint32_t>(speed))) return std::string();
        return "the reader has no speed " + text + " (1200 .. 115200)";
      },
      "");
}

// The order matters in two places: get_option throws for an option not added yet, so --card comes
// before --image and --pace before --answer-time.
void describe(CLI::App& app, Settings& s) {
  app.description(
      "The virtual reader on a pseudo-terminal: prints the slave's path on its first line, then serves the "
      "reader's frame protocol until SIGINT or SIGTERM. Open that path with ic_init_dev, or with yurn --device.");
  app.set_version_flag("--version", std::string("yurn-sim ") + YURN_PROJECT_VERSION + " (" + YURN_BUILD_DESCRIPTION + ")");
  app.add_option("--card", s.card, "Card in the reader at start (" + yurn::sim::card_names_help() + ")")
      ->type_name("CARD")
      ->transform(CLI::Validator(
          [](std::string& name) {
            // CLI11 runs a transform ahead of the checks and keeps its result: "SLE4442" is
            // checked and stored as "sle4442".
            name = yurn::sim::card_name_in_lower_case(name);
            return std::string();
          },
          ""))
      ->check(card_name_check());
  app.add_option("--image", s.image,
                 "The card's contents: loaded at start if the file exists, saved back at the end and on 'save'")
      ->type_name("FILE")
      ->needs(app.get_option("--card"));
  app.add_option("--sam", s.sams, "A card model in a SAM slot 1 to 5, repeatable (the sam model, for one)")
      ->type_name("SLOT:CARD")
      ->check(CLI::Validator(yurn::sim::sam_problem, ""));
  app.add_option("--reader-version", s.reader_version, "The version string the reader reports")->type_name("TEXT");
  app.add_option("--fault", s.faults, "A fault to inject, repeatable (kinds: " + yurn::sim::fault_kinds_help() + ")")
      ->type_name("KIND[:after[:value[:times]]]")
      ->check(fault_check());
  app.add_option("--log", s.log_path, "Log every request and reply frame with its time")->type_name("FILE");
  app.add_option("--baud", s.baud,
                 "The reader runs at this speed and answers only a host port set to it (1200 .. 115200; "
                 "its configuration byte, which set_baud changes)")
      ->type_name("B")
      ->check(speed_check());
  app.add_option("--link", s.link_path, "A symlink to the pseudo-terminal, removed when the reader stops")->type_name("PATH");
  app.add_flag("--pace", s.pace,
               "Send each reply byte when a real line at the port's speed would deliver it (10 bits a byte), "
               "and take each request's bytes as slowly");
  app.add_option("--answer-time", s.answer_us, "The reader's own time before it starts each reply (default 0)")
      ->type_name("MICROSECONDS")
      ->needs(app.get_option("--pace"));
  app.footer("Standard input, while serving (its end leaves the reader serving):\n  " + yurn::sim::console_help() +
             "\n\nCard models as delivered (codes and image layouts):\n" + yurn::sim::card_models_help());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"", "yurn-sim"};
  Settings s;
  describe(app, s);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests are ParseErrors too in CLI11, so their handlers must stand before
    // the general one, which would report them as usage errors.
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "yurn-sim: %s\nRun with --help for more information.\n", e.what());
    return kUsageError;
  }

  yurn::sim::VirtualReader reader;
  if (!s.reader_version.empty()) reader.version = s.reader_version;
  if (s.baud != 0) reader.run_at(s.baud);
  for (const std::string& text : s.faults) {
    yurn::sim::Fault fault;
    // The option's check has already accepted this text, so the result needs no test.
    yurn::sim::parse_fault(text, fault);
    reader.inject(fault);
  }
  // Checked while parsing.
  for (const std::string& sam : s.sams) yurn::sim::fit_named_sam(reader, sam);
  yurn::sim::CardSlot slot(reader);
  if (!s.card.empty()) {
    // This also writes the image file once, so a path that cannot be written stops the program
    // here, before the pseudo-terminal is opened.
    const std::string problem = slot.insert(s.card, s.image);
    if (!problem.empty()) {
      std::fprintf(stderr, "yurn-sim: %s\n", problem.c_str());
      return 1;
    }
  }
  yurn::sim::FrameLog log;
  if (!s.log_path.empty() && !log.open(s.log_path)) {
    std::fprintf(stderr, "yurn-sim: cannot write the log %s: %s\n", s.log_path.c_str(), std::strerror(errno));
    return 1;
  }
  // Built with or without --pace, but handed over only with it. The server keeps a bare pointer,
  // so the object has to live in main until serve returns.
  yurn::sim::PacedLine paced(s.answer_us * kNsPerUs);
  yurn::sim::PtyServer server{reader, slot, log, s.link_path, s.pace ? &paced : nullptr};
  return yurn::sim::serve(server);
}
