// SPDX-License-Identifier: MIT
// What the call-part parser makes of one statement of a script, the fixed
// names of the runner's temporary files and the limits of its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace yurn::script {

// Temporary files, in the current directory, one statement at a time.
inline constexpr char kStatementFile[] = "ins.ins";
inline constexpr char kDataFile[] = "data.tmp";
inline constexpr char kGroupFile[] = "data.tmq";

// Longest name and output name, output mode, and token (include paths and
// quoted outputs are tokens too) that the runner takes; longer ones
// fail the statement with status::kScriptFailed before anything is sent.
inline constexpr size_t kMaxNameLength = 19;
inline constexpr size_t kMaxModeLength = 11;
inline constexpr size_t kMaxTokenLength = 199;

// An empty block still leaves a data file: this byte, ten times.
inline constexpr uint8_t kEmptyBlockByte = 0x40;
inline constexpr size_t kEmptyBlockBytes = 10;
// The data length handed on for an empty block.
inline constexpr int32_t kNoData = -1;

// The output name that names no file.
inline constexpr char kNoFileName[] = "*";
inline constexpr char kDefaultMode[] = "w";

struct StatementRecord {
  std::string name;  // lowered
  int32_t s0 = 0;
  int32_t s1 = 0;
  int32_t s2 = 0;
  int32_t s3 = 0;  // no command uses it
  // Set only by this statement's own quoted output or star
  // argument: a statement that names no output has none, never an earlier
  // statement's file.
  std::string output_name;
  std::string output_mode;
  bool has_output = false;
};

}  // namespace yurn::script
