// SPDX-License-Identifier: MIT
// run: a script file of library calls (the runner behind exp_dis) against
// the reader; OK, or the statement the run stopped in, its code and its text.
#include <cstdio>
#include <memory>
#include <string>

#include "script/runner.h"
#include "tools/commands.h"
#include "tools/progress.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

constexpr char kBlanks[] = " \t\r\n";

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int run_script_file(Context& context, const std::string& path) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int16_t failing = 0;
  // The statement the run stopped in, also when the runner's own checks
  // stopped it before its command ran (the export's index stays 0 then).
  int32_t stopped = script::kBeforeAnyStatement;
  // Ctrl-C and SIGTERM end the run between statements, so that the
  // runner removes its temporary files.
  catch_stop_signals();
  const int16_t result = script::run_script(handle, path.c_str(), &failing, &stopped, interrupt_requested);
  if (result == status::kOk) {
    std::puts("OK");
    return 0;
  }
  if (interrupt_requested()) {
    std::fprintf(stderr, "yurn: interrupted before statement %d\n", stopped);
    return stop_exit_code();
  }
  if (stopped == script::kBeforeAnyStatement) {
    std::fprintf(stderr, "yurn: %d (%s)\n", result, status::text(result));
    return kExitFailure;
  }
  std::fprintf(stderr, "yurn: statement %d: %d (%s)\n", stopped, result, status::text(result));
  const std::string text = trimmed(script::statement_text(path.c_str(), stopped));
  if (!text.empty()) std::fprintf(stderr, "  %s\n", text.c_str());
  return kExitFailure;
}

}  // namespace

Command add_run_command(CLI::App& program) {
  auto path = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand(
      "run", "Run a script of library calls, e.g. srd_4442(h, 0, 16, \"out.bin/wb\") {} (temporary files "
             "ins.ins, data.tmp and data.tmq in the current directory)");
  command->add_option("SCRIPT", *path, "The script file")->required()->check(CLI::ExistingFile);
  return {command, [path](Context& context) { return run_script_file(context, *path); }};
}

}  // namespace yurn::cli
