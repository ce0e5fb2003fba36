// SPDX-License-Identifier: MIT
#include "script/output_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace yurn::script {

namespace {

using status::kOk;
using status::kScriptFailed;

namespace fs = std::filesystem;

// Windows file names ignore case, and may name a stream of the file.
#ifdef _WIN32
constexpr bool kWindowsNames = true;
#else
constexpr bool kWindowsNames = false;
#endif

constexpr std::string_view kSeparators = "/\\";

bool starts_with_drive(std::string_view part) {
  return part.size() >= 2 && std::isalpha(static_cast<unsigned char>(part[0])) != 0 && part[1] == ':';
}

// The name without the stream its last part may name (":$DATA", the
// file's own data, or a named stream, which goes when the file is
// removed). Trailing dots and spaces the system's own path resolution
// drops.
std::string without_stream(std::string_view name) {
  const size_t part = name.find_last_of(kSeparators);
  const size_t first = part == std::string_view::npos ? (starts_with_drive(name) ? 2 : 0) : part + 1;
  return std::string(name.substr(0, name.find(':', first)));
}

// Where a name leads: the directories resolved as far as they exist.
std::string place_of(const std::string& name) {
  std::error_code error;
  const fs::path path(kWindowsNames ? without_stream(name) : name);
  fs::path place = fs::weakly_canonical(path, error);
  if (error) place = fs::absolute(path, error).lexically_normal();
  std::string text = place.generic_string();
  if (kWindowsNames) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return text;
}

// An output on one of the runner's own files would be emptied by the
// runner or lost when it removes them ("./data.tmp" and links into the
// directory included).
bool is_runner_file(const std::string& name) {
  const std::string place = place_of(name);
  for (const char* own : {kStatementFile, kDataFile, kGroupFile}) {
    if (place == place_of(own)) return true;
  }
  return false;
}

// Card bytes go to the file as they are, unless the statement asks for a
// text file ("t", where the system has one).
std::string stream_mode(const std::string& mode) {
  return mode.find_first_of("bt") == std::string::npos ? mode + "b" : mode;
}

}  // namespace

StatusCode OutputFile::open() {
  if (!record_.has_output || record_.output_name.empty() || record_.output_name == kNoFileName ||
      is_runner_file(record_.output_name)) {
    return kScriptFailed;
  }
  file_ = open_file(record_.output_name.c_str(), stream_mode(record_.output_mode).c_str());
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
