// SPDX-License-Identifier: MIT
#include "script/runner.h"

#include <array>
#include <cstdio>
#include <optional>

#include "script/call_parser.h"
#include "script/command_steps.h"
#include "script/data_block.h"
#include "script/script_file.h"
#include "script/statement.h"

namespace yurn::script {

namespace {

using status::kOk;
using status::kScriptFailed;

// The complete blocks: "{" opens one, the next "}" closes it; nothing when
// the file ends inside one.
std::optional<int32_t> count_blocks(std::FILE* script) {
  // A "{" inside an open block changes nothing and a "}" outside one is ignored, so "} { { }"
  // counts as one block.
  int32_t blocks = 0;
  bool in_block = false;
  for (int c; (c = std::fgetc(script)) != EOF;) {
    if (c == '{') in_block = true;
    if (c == '}' && in_block) {
      ++blocks;
      in_block = false;
    }
  }
  if (in_block || std::ferror(script)) return std::nullopt;
  return blocks;
}

// Copies the next statement's text (through its "}") with `put`; false at
// the end of the file or when `put` fails.
template <class Put>
bool copy_statement(std::FILE* script, Put put) {
  for (int c; (c = std::fgetc(script)) != EOF;) {
    // The "}" is handed on before the check, because the block builder needs it to finish; the
    // stream then stands at the next statement's first character.
    if (!put(c)) return false;
    if (c == '}') return true;
  }
  return false;
}

bool cut_statement(std::FILE* script) {
  File text = create_own_file(kStatementFile);
  if (!text) return false;
  const bool copied = copy_statement(script, [&](int c) { return std::fputc(c, text.get()) != EOF; });
  return close_file(text) && copied;
}

// The data length: the bytes of the data file, or none for the marker an
// empty block leaves.
std::optional<int32_t> data_length(std::FILE* data) {
  if (std::fseek(data, 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(data);
  if (size < 0 || std::fseek(data, 0, SEEK_SET) != 0) return std::nullopt;
  // Only a file of exactly ten bytes can be the marker; a single byte other than 0x40 among them
  // makes it data of length 10.
  if (size != static_cast<long>(kEmptyBlockBytes)) return static_cast<int32_t>(size);
  std::array<uint8_t, kEmptyBlockBytes> bytes{};
  if (std::fread(bytes.data(), 1, bytes.size(), data) != bytes.size() || std::fseek(data, 0, SEEK_SET) != 0) {
    return std::nullopt;
  }
  for (const uint8_t b : bytes) {
    if (b != kEmptyBlockByte) return static_cast<int32_t>(size);
  }
  return kNoData;
}

// Separates a command's own failure from one that came before it, which run_script needs to decide
// whether to report the index.
struct StatementOutcome {
  StatusCode code = kOk;
  bool command_ran = false;
};

// The call is parsed before the data are built: how many data bytes the
// command can take bounds the block.
StatementOutcome run_next_statement(DeviceHandle handle, std::FILE* script, StatementRecord& record) {
  const bool ready = cut_statement(script) && parse_call(record) == kOk;
  if (!ready || build_data_file(usable_data_bytes(record.name)) != kOk) {
    remove_file(kStatementFile);
    return {kScriptFailed};
  }
  remove_file(kStatementFile);
  File data = reopen_own_file(kDataFile);
  const auto length = data ? data_length(data.get()) : std::nullopt;
  StatementOutcome outcome{kScriptFailed};
  if (length) outcome = {run_statement(handle, record, *length, data.get()), true};
  data.reset();
  remove_file(kDataFile);
  return outcome;
}

}  // namespace

StatusCode run_script(DeviceHandle handle, const char* path, int16_t* failing_statement, int32_t* stopped_in,
                      StopRequested stop_requested) {
  int32_t ignored = kBeforeAnyStatement;
  int32_t& stopped = stopped_in != nullptr ? *stopped_in : ignored;
  *failing_statement = 0;
  stopped = kBeforeAnyStatement;
  File script = open_named_file(path);
  if (!script) return kScriptFailed;
  const auto blocks = count_blocks(script.get());
  if (!blocks || std::fseek(script.get(), 0, SEEK_SET) != 0) return kScriptFailed;
  StatementRecord record;
  for (int32_t i = 0; i < *blocks; ++i) {
    if (stop_requested != nullptr && stop_requested()) {
      stopped = i;
      return kScriptFailed;
    }
    const StatementOutcome outcome = run_next_statement(handle, script.get(), record);
    if (outcome.code == kOk) continue;
    stopped = i;
    if (outcome.command_ran) *failing_statement = static_cast<int16_t>(i);
    return outcome.code;
  }
  return kOk;
}

std::string statement_text(const char* path, int32_t index) {
  File script = open_named_file(path, "rb");
  if (!script) return {};
  std::string text;
  for (int32_t i = 0; i <= index; ++i) {
    text.clear();
    if (!copy_statement(script.get(), [&](int c) { text.push_back(static_cast<char>(c)); return true; })) return {};
  }
  return text;
}

}  // namespace yurn::script
