// SPDX-License-Identifier: MIT
// Runs one of the project's programs as a user would: arguments through
// the shell, standard input from text, both output streams kept apart.
#pragma once

#include <string>

struct ProgramRun {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
  std::string all() const { return out + err; }
};

// `arguments` are shell words (quote as in a shell); `environment` goes
// before the program ("YURN_TRACE=1").
ProgramRun run_program(const std::string& program, const std::string& arguments, const std::string& input = "",
                       const std::string& environment = "");

// A fresh path in a scratch directory, removed with the directory at exit.
std::string scratch_path(const std::string& name);

std::string file_text(const std::string& path);
