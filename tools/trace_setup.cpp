// SPDX-License-Identifier: MIT
#include "tools/trace_setup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "link/trace.h"

namespace yurn::cli {

namespace {

constexpr char kOn[] = "1";

// Owned here from install_trace to remove_trace. It stays null when lines go to stderr, so stderr
// is not closed at the end.
std::FILE* trace_file = nullptr;

// The context is the FILE* given to link::set_trace. Flushing after each line keeps the trace
// readable up to the last frame if the process dies.
void write_line(void* context, const char* line) {
  auto* out = static_cast<std::FILE*>(context);
  std::fprintf(out, "%s\n", line);
  std::fflush(out);
}

// A string cannot be built from the null that getenv returns for an unset variable; unset and
// empty therefore look the same to install_trace.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : value;
}

}  // namespace

TraceRequest trace_request_from_environment(bool verbose) {
  return {verbose, variable("YURN_TRACE"), variable("YURN_TRACE_SECRETS")};
}

std::string install_trace(const TraceRequest& request) {
  // A file takes precedence over -v, so both together write only to the file. "0" names no file
  // and leaves -v in force.
  const bool to_file = !request.trace.empty() && request.trace != kOn && request.trace != "0";
  const bool to_stderr = !to_file && (request.verbose || request.trace == kOn);
  const bool secrets = request.show_secrets == kOn;
  if (to_file) {
    trace_file = std::fopen(request.trace.c_str(), "a");
    if (trace_file == nullptr) return "cannot write the trace " + request.trace + ": " + std::strerror(errno);
    link::set_trace(write_line, trace_file, secrets);
  } else if (to_stderr) {
    link::set_trace(write_line, stderr, secrets);
  }
  return {};
}

void remove_trace() {
  // The writer is detached first, so that no line can reach a closed file.
  link::set_trace(nullptr, nullptr);
  if (trace_file != nullptr) std::fclose(trace_file);
  trace_file = nullptr;
}

}  // namespace yurn::cli
