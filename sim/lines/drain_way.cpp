// SPDX-License-Identifier: MIT
#include "sim/lines/drain_way.h"

namespace yurn::sim {

namespace {

constexpr uint64_t kQueuePollNs = 100'000;
constexpr uint64_t kNsPerMs = 1'000'000;

}  // namespace

bool drain_as_before(platform::posix::LineView& view, int fd, uint32_t limit_ms) {
  using Kind = platform::posix::LineAnswer::Kind;
  const uint64_t start = view.now_ns();
  for (;;) {
    const platform::posix::LineAnswer queued = view.queued(fd);
    if (queued.kind == Kind::kFailed) return false;
    // Nothing queued, or no way to tell: the system drains the rest.
    if (queued.kind == Kind::kUnsupported || queued.value <= 0) return view.drain(fd);
    const uint64_t now = view.now_ns();
    if (limit_ms != 0 && now - start >= limit_ms * kNsPerMs) return false;
    view.sleep_until_ns(now + kQueuePollNs);
  }
}

}  // namespace yurn::sim
