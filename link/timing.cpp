// SPDX-License-Identifier: MIT
#include "link/timing.h"

#include "platform/platform.h"

namespace yurn::link {

void delay_ms(int32_t ms) {
  if (ms <= 0) return;
  auto& os = platform::current();
  const uint32_t start = os.tick_ms();
  const auto wanted = static_cast<uint32_t>(ms);
  // Sleep until the deadline rather than spin on the tick counter; the
  // unsigned difference survives the counter's wrap.
  for (uint32_t elapsed = 0; elapsed < wanted; elapsed = os.tick_ms() - start) {
    os.sleep_ms(wanted - elapsed);
  }
}

}  // namespace yurn::link
