// SPDX-License-Identifier: MIT
// A table of yurn command lines with the exit code and the text each must
// print, run one after another.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "program_run.h"

inline constexpr int kCliFailure = 1;
inline constexpr int kCliUsage = 2;

struct CliCase {
  std::string arguments;
  int exit_code;
  std::string on_stdout;  // expected on standard output ("" for nothing asked)
  std::string on_stderr;  // expected on standard error
};

// kWithin: on_stdout is found in the output; kWhole: it is the output.
enum class StdoutMatch { kWithin, kWhole };

inline ProgramRun run_yurn(const std::string& arguments) { return run_program(YURN_CLI_PATH, arguments, "", ""); }

inline void expect_cli_cases(std::span<const CliCase> cases, StdoutMatch match = StdoutMatch::kWithin) {
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = run_yurn(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.all();
    if (match == StdoutMatch::kWhole) {
      EXPECT_EQ(run.out, c.on_stdout);
    } else {
      EXPECT_NE(run.out.find(c.on_stdout), std::string::npos) << run.out;
    }
    EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  }
}
