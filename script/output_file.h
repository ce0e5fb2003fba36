// SPDX-License-Identifier: MIT
// The output file of a read-type statement: made before its export runs,
// taken away again when the export or a write fails.
#pragma once

#include <cstdint>

#include "script/script_file.h"
#include "script/statement.h"
#include "util/status.h"

namespace yurn::script {

class OutputFile {
 public:
  explicit OutputFile(const StatementRecord& record) : record_(record) {}
  ~OutputFile() { file_.reset(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // status::kScriptFailed for a statement that named no file (or "*"), one
  // of the runner's own files, and for a file that cannot be opened with
  // the statement's mode. The file is binary unless the mode holds "t".
  StatusCode open();
  // Closes and deletes the file; returns `result`.
  StatusCode discard(StatusCode result);
  // False (the file closed and deleted) when the write fails.
  bool append(const uint8_t* bytes, int32_t count);
  // kOk, or kScriptFailed (the file deleted) when the close loses data.
  StatusCode close();
  // The first `count` bytes (none for 0 or less), then close.
  StatusCode write_and_close(const uint8_t* bytes, int32_t count);

 private:
  const StatementRecord& record_;
  File file_;
};

}  // namespace yurn::script
