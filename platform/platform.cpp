// SPDX-License-Identifier: MIT
#include "platform/platform.h"

namespace yurn::platform {

namespace {
Platform* installed = nullptr;
}

// Resolved on each call, so a reference kept across an install still names the earlier platform.
Platform& current() { return installed != nullptr ? *installed : native(); }

void install(Platform* platform) { installed = platform; }

}  // namespace yurn::platform
