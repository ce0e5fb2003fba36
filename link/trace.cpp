// SPDX-License-Identifier: MIT
#include "link/trace.h"

#include <atomic>
#include <cstdio>

#include "link/frame.h"
#include "platform/platform.h"

namespace yurn::link {

// Set once by a program, read on every frame: atomics keep threads that
// drive their own readers from racing with the installer.
std::atomic<TraceWriter> detail::installed_writer{nullptr};

namespace {

std::atomic<void*> trace_context{nullptr};
std::atomic<bool> trace_secrets{false};

thread_local int secret_depth = 0;

constexpr char kMaskedByte[] = " **";

// What a masked frame shows: its header. The payload and the check byte
// (the XOR of the secret) are masked.
size_t header_size(FrameDirection direction) {
  return direction == FrameDirection::kRequest ? kRequestHeaderSize : kReplyHeaderSize;
}

}  // namespace

void set_trace(TraceWriter writer, void* context, bool show_secrets) {
  trace_context.store(context, std::memory_order_relaxed);
  trace_secrets.store(show_secrets, std::memory_order_relaxed);
  detail::installed_writer.store(writer, std::memory_order_release);
}

SecretExchanges::SecretExchanges(bool carries_secret) : marks_(carries_secret) {
  if (marks_) ++secret_depth;
}
SecretExchanges::~SecretExchanges() {
  if (marks_) --secret_depth;
}

std::string trace_line(uint32_t ms, FrameDirection direction, DeviceHandle handle,
                       std::span<const uint8_t> frame, StatusCode result, bool masked) {
  char head[64];
  std::snprintf(head, sizeof head, "%10u ms  handle %d  %s", static_cast<unsigned>(ms), static_cast<int>(handle),
                direction == FrameDirection::kRequest ? ">>" : "<<");
  std::string line = head;
  const size_t shown = masked ? header_size(direction) : frame.size();
  for (size_t i = 0; i < frame.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", frame[i]);
    line += i < shown ? byte : kMaskedByte;
  }
  if (frame.empty()) line += " (none)";
  return line + "  result " + std::to_string(result) + " (" + status::text(result) + ")";
}

void trace_frame(FrameDirection direction, DeviceHandle handle, std::span<const uint8_t> frame,
                 StatusCode result) {
  const TraceWriter writer = detail::installed_writer.load(std::memory_order_acquire);
  if (writer == nullptr) return;
  const bool masked = secret_depth > 0 && !trace_secrets.load(std::memory_order_relaxed);
  const std::string line =
      trace_line(platform::current().tick_ms(), direction, handle, frame, result, masked);
  writer(trace_context.load(std::memory_order_relaxed), line.c_str());
}

}  // namespace yurn::link
