// SPDX-License-Identifier: MIT
// The frame trace: off unless a program installs a writer. Every request
// and reply frame then goes to it as one line of text: the platform
// clock's milliseconds, the handle, the frame in hex and the result code.
//
// The library never turns it on by itself; programs do (the CLI for -v
// and its environment variables).
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// Receives one trace line (no line end); context is the installer's.
using TraceWriter = void (*)(void* context, const char* line);

// Installs a writer (nullptr turns the trace off, the default). Payloads
// of secret-carrying requests and replies are masked unless show_secrets.
void set_trace(TraceWriter writer, void* context, bool show_secrets = false);

// Marks the exchanges made during its lifetime, on this thread, as
// carrying a secret (a code, an erase key, a password, or their read-back):
// the trace masks their payloads. A card operation that presents, writes
// or reads back a secret starts with one line:
//   const link::SecretExchanges secret_exchanges;
// A memory transfer marks itself when it reaches bytes that its row names
// as secret (CheckedTransfer::secret_bytes); `carries_secret` false marks
// nothing.
class SecretExchanges {
 public:
  explicit SecretExchanges(bool carries_secret = true);
  ~SecretExchanges();
  SecretExchanges(const SecretExchanges&) = delete;
  SecretExchanges& operator=(const SecretExchanges&) = delete;

 private:
  bool marks_;
};

enum class FrameDirection { kRequest, kReply };

namespace detail {
extern std::atomic<TraceWriter> installed_writer;
}

// Whether a writer is installed: the one test the exchange makes when the
// trace is off.
inline bool tracing() { return detail::installed_writer.load(std::memory_order_relaxed) != nullptr; }

// Logs one frame to the installed writer, if any. `result` is the frame's outcome: the send's or the receive's
// code, or the reader's status as a code for a reply that came whole.
void trace_frame(FrameDirection direction, DeviceHandle handle, std::span<const uint8_t> frame,
                 StatusCode result);

// The text of one trace line (exposed for its tests).
std::string trace_line(uint32_t ms, FrameDirection direction, DeviceHandle handle,
                       std::span<const uint8_t> frame, StatusCode result, bool masked);

}  // namespace yurn::link
