// SPDX-License-Identifier: MIT
// A reply read one byte at a time, the way the byte link's transports (a
// serial port, the parallel port) deliver it: the first byte under its own
// wait, every further byte under the transport's byte wait.
#pragma once

#include <cstdint>

#include "link/frame.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

struct ByteReader {
  StatusCode (*first)(DeviceHandle handle, uint8_t* byte, uint32_t wait_ms);
  StatusCode (*next)(DeviceHandle handle, uint8_t* byte);
};

// Reads and checks a whole reply; the first failing read or check ends it.
StatusCode receive_bytewise(DeviceHandle handle, ReplyFrame& reply, uint32_t first_wait_ms,
                            const ByteReader& reader);

}  // namespace yurn::link
