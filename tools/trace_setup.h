// SPDX-License-Identifier: MIT
// The library's frame trace for one run of the CLI: -v, or YURN_TRACE=1
// (standard error) or YURN_TRACE=/path (that file); YURN_TRACE_SECRETS=1
// shows codes and keys unmasked. The library itself reads no environment.
#pragma once

#include <string>

namespace yurn::cli {

struct TraceRequest {
  bool verbose = false;       // -v
  std::string trace;          // YURN_TRACE
  std::string show_secrets;   // YURN_TRACE_SECRETS
};

TraceRequest trace_request_from_environment(bool verbose);

// Installs the writer the request asks for; an empty text on success, else
// why it could not (a file that cannot be opened).
std::string install_trace(const TraceRequest& request);
void remove_trace();

}  // namespace yurn::cli
