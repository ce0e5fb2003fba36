// SPDX-License-Identifier: MIT
// Runs a script file: statement by statement, each cut into the statement
// file, its data built, its call parsed and its command run, until the
// first command that fails.
#pragma once

#include <cstdint>
#include <string>

#include "util/status.h"
#include "util/types.h"

namespace yurn::script {

// A run that stopped before its end: the statement it stopped in, also
// when that one failed before its command ran.
inline constexpr int32_t kBeforeAnyStatement = -1;

// 0 when every command returned 0 (or the file holds no complete block);
// a failing command's code with its index in `failing_statement`;
// status::kScriptFailed for a script, statement or temporary file that
// fails before a command runs (`failing_statement` stays 0). `stopped_in`,
// when given, receives the index of the statement a failing run stopped
// in, or kBeforeAnyStatement. No temporary file is left behind.
//
// `stop_requested`, when given, is asked before each statement: true ends
// the run there with status::kScriptFailed (`stopped_in` the statement that
// did not run), its temporary files removed. A program that wants Ctrl-C
// to end a run cleanly sets a flag in its own signal handler and passes a
// function that reads it; the library installs no handler itself.
using StopRequested = bool (*)();
StatusCode run_script(DeviceHandle handle, const char* path, int16_t* failing_statement,
                      int32_t* stopped_in = nullptr, StopRequested stop_requested = nullptr);

// Statement `index`'s text as the runner cuts it: from the end of the one
// before it through its closing "}". Empty when the file has no such one.
std::string statement_text(const char* path, int32_t index);

}  // namespace yurn::script
