// Sending requests and receiving replies over whichever link the session
// opened: LinkKind picks HID or the byte link, and on the byte link the
// handle picks the parallel-port reader (6666, 8888) or a serial port.
#pragma once

#include <cstdint>
#include <span>

#include "link/frame.h"
#include "state/process_values.h"
#include "util/status.h"

namespace yurn::link {

// How long the first reply byte may take on the byte link.
enum class ReplyWait {
  kOrdinary,  // 2000 ms serial, 3000 ms parallel
  kLong,      // 8000 ms, after slow card writes and erases
  kBulk,      // serial: two block reads instead of byte reads
};

StatusCode send_frame(DeviceHandle handle, int16_t count, const uint8_t* bytes);
StatusCode receive_frame(DeviceHandle handle, ReplyFrame& reply);
StatusCode receive_frame_long(DeviceHandle handle, ReplyFrame& reply);
StatusCode receive_frame_bulk(DeviceHandle handle, ReplyFrame& reply);
StatusCode receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait);

// Waits at least ms milliseconds of the tick counter (negative: no wait).
void delay_ms(int32_t ms);

// One request and its reply: a send or receive failure is returned as it
// is, a reader status s as -s. The reply stays in `reply`.
StatusCode transact(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply,
                    ReplyWait wait = ReplyWait::kOrdinary);

// transact, then copy out.size() data bytes from the reply. A reply with
// fewer data bytes than that is a failed read (-128): stale bytes are never
// handed on as data.
StatusCode exchange(DeviceHandle handle, const RequestFrame& request,
                    std::span<uint8_t> out = {}, ReplyWait wait = ReplyWait::kOrdinary);

}  // namespace yurn::link
