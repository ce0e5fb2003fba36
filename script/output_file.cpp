// SPDX-License-Identifier: MIT
#include "script/output_file.h"

#include <cstdio>
#include <string_view>

namespace yurn::script {

using status::kOk;
using status::kScriptFailed;

StatusCode OutputFile::open() {
  if (!record_.has_output || record_.output_name.empty() || record_.output_name == kNoFileName) {
    return kScriptFailed;
  }
  file_ = open_file(record_.output_name.c_str(), record_.output_mode.c_str());
  return file_ ? kOk : kScriptFailed;
}

// The stream is closed before the removal, since Windows does not delete an open file; after a
// failed close() it is already released and the reset does nothing.
StatusCode OutputFile::discard(StatusCode result) {
  file_.reset();
  remove_file(record_.output_name.c_str());
  return result;
}

// `count` must not be negative, as the cast to size_t would turn it into a huge length;
// write_and_close filters that out.
bool OutputFile::append(const uint8_t* bytes, int32_t count) {
  const auto wanted = static_cast<size_t>(count);
  if (std::fwrite(bytes, 1, wanted, file_.get()) == wanted) return true;
  discard(kScriptFailed);
  return false;
}

StatusCode OutputFile::close() {
  if (close_file(file_)) return kOk;
  return discard(kScriptFailed);
}

StatusCode OutputFile::write_and_close(const uint8_t* bytes, int32_t count) {
  // A failed append has already closed and deleted the file.
  if (count > 0 && !append(bytes, count)) return kScriptFailed;
  return close();
}

}  // namespace yurn::script
