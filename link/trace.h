// The frame trace: off unless a program installs a writer. Every request
// and reply frame then goes to it as one line of text.
#pragma once

namespace yurn::link {

// Receives one trace line (no line end); context is the installer's.
using TraceWriter = void (*)(void* context, const char* line);

// Installs a writer (nullptr turns the trace off, the default). Payloads
// of secret-carrying requests and replies are masked unless show_secrets.
void set_trace(TraceWriter writer, void* context, bool show_secrets = false);

}  // namespace yurn::link
