// SPDX-License-Identifier: MIT
// Sending requests and receiving replies over whichever link the session
// opened (transport_for picks it), and the request-and-reply exchange that
// every reader and card call makes.
#pragma once

#include <cstdint>
#include <span>

#include "link/frame.h"
#include "link/timing.h"
#include "link/transport.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

StatusCode send_frame(DeviceHandle handle, int16_t count, const uint8_t* bytes);
StatusCode receive_frame(DeviceHandle handle, ReplyFrame& reply);
StatusCode receive_frame_long(DeviceHandle handle, ReplyFrame& reply);
StatusCode receive_frame_bulk(DeviceHandle handle, ReplyFrame& reply);
// Also records in the reply whether it came whole and checked.
StatusCode receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait);

// One request and its reply: a send or receive failure is returned as it
// is, a reader status s as -s, a refused request as kBadLength before
// anything is sent. The reply stays in `reply`; reply.checked() tells a
// reader status from a link failure of the same value.
StatusCode transact(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply,
                    ReplyWait wait = ReplyWait::kOrdinary);

// transact, then copy out.size() data bytes from the reply. A reply with
// fewer data bytes than that is a failed read (-128): stale bytes are never
// handed on as data.
StatusCode exchange(DeviceHandle handle, const RequestFrame& request,
                    std::span<uint8_t> out = {}, ReplyWait wait = ReplyWait::kOrdinary);

}  // namespace yurn::link
