// SPDX-License-Identifier: MIT
#include "link/transport.h"

#include "platform/platform.h"
#include "state/process_values.h"

namespace yurn::link {

namespace {

StatusCode no_link_send(DeviceHandle, int16_t, const uint8_t*) { return status::kNoLink; }
StatusCode no_link_receive(DeviceHandle, ReplyFrame&, ReplyWait) { return status::kNoLink; }
StatusCode no_link_close(DeviceHandle) { return status::kNoLink; }

// 0: no link kind of the thread's own.
constexpr int32_t kNoThreadKind = 0;
// Each thread has its own copy, so a ThreadLinkKind must be destroyed on the thread that made it.
thread_local int32_t thread_kind = kNoThreadKind;

}  // namespace

const Transport kNoLinkTransport{no_link_send, no_link_receive, no_link_close};

const Transport& transport_for(DeviceHandle handle) {
  switch (effective_link_kind()) {
    case static_cast<int32_t>(LinkKind::kHid):
      return kHidTransport;
    case static_cast<int32_t>(LinkKind::kByte):
      // The two parallel handles must be tested before the serial return, which takes every other
      // handle unchecked.
      if (handle == platform::kParallelNibbleHandle) return kParallelNibbleTransport;
      if (handle == platform::kParallelByteHandle) return kParallelByteTransport;
      return kSerialTransport;
    // Callers get a table whose functions fail, so they need no null test.
    default:
      return kNoLinkTransport;
  }
}

}  // namespace yurn::link

namespace yurn::link {

int32_t effective_link_kind() {
  // The shared value is loaded afresh on each call, so a change to it applies from the next
  // look-up.
  return thread_kind != kNoThreadKind ? thread_kind : process_values().link_kind.load();
}

ThreadLinkKind::ThreadLinkKind(LinkKind kind) : previous_(thread_kind) { thread_kind = static_cast<int32_t>(kind); }

// Restoring the saved kind lets scopes nest: kHid inside kByte goes back to kByte, then to
// kNoThreadKind.
ThreadLinkKind::~ThreadLinkKind() { thread_kind = previous_; }

}  // namespace yurn::link
