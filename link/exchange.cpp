// SPDX-License-Identifier: MIT
#include "link/exchange.h"

#include <algorithm>

#include "link/trace.h"

namespace yurn::link {

namespace {

// The bytes of a reply that are known to have been read: the whole frame
// once its header was in, the start byte alone when that was wrong.
std::span<const uint8_t> bytes_received(const ReplyFrame& reply, StatusCode result) {
  // kBadCheckByte covers two cases: a complete frame whose XOR is wrong, and a header whose length
  // field check_length refused. The size test on the next line tells them apart.
  const bool whole = result == status::kOk || result == status::kBadCheckByte;
  if (whole && reply.size() <= ReplyFrame::capacity()) return {reply.raw(), reply.size()};
  // With an announced length of 2000, size() is 2005, past the 1029-byte capacity. Only the four
  // header bytes are traced, since a span of size() would run off the buffer.
  if (whole) return {reply.raw(), kReplyHeaderSize};
  if (result == status::kBadStartByte) return {reply.raw(), 1};
  return {};
}

// A reply that came whole reports the reader's status as its result.
StatusCode reply_result(const ReplyFrame& reply, StatusCode result) {
  return result == status::kOk ? status::from_reader_status(reply.status()) : result;
}

}  // namespace

StatusCode send_frame(DeviceHandle handle, int16_t count, const uint8_t* bytes) {
  const StatusCode result = transport_for(handle).send(handle, count, bytes);
  if (tracing()) {
    // A negative count cast straight to size_t would become a huge span, so it is traced as no
    // bytes.
    const size_t sent = count > 0 ? static_cast<size_t>(count) : 0;
    trace_frame(FrameDirection::kRequest, handle, {bytes, sent}, result);
  }
  return result;
}

StatusCode receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait) {
  const StatusCode result = transport_for(handle).receive(handle, reply, wait);
  // This depends on the link result alone, so a reply carrying a nonzero reader status still
  // counts as checked.
  reply.set_checked(result == status::kOk);
  if (tracing()) {
    trace_frame(FrameDirection::kReply, handle, bytes_received(reply, result), reply_result(reply, result));
  }
  // The reader status is merged into the traced result only. Callers get the link result and must
  // look at reply.status() themselves, as transact does.
  return result;
}

StatusCode receive_frame(DeviceHandle handle, ReplyFrame& reply) {
  return receive(handle, reply, ReplyWait::kOrdinary);
}

StatusCode receive_frame_long(DeviceHandle handle, ReplyFrame& reply) {
  return receive(handle, reply, ReplyWait::kLong);
}

StatusCode receive_frame_bulk(DeviceHandle handle, ReplyFrame& reply) {
  return receive(handle, reply, ReplyWait::kBulk);
}

StatusCode transact(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply,
                    ReplyWait wait) {
  // Cleared before the early returns below, so a refused request or failed send can't leave the
  // flag of an earlier exchange standing in a reused buffer.
  reply.set_checked(false);
  if (!request.valid()) return status::kBadLength;
  // The cast can't overflow: a valid request has at most 1034 bytes.
  StatusCode result = send_frame(handle, static_cast<int16_t>(request.size()), request.data());
  if (result != status::kOk) return result;
  result = receive(handle, reply, wait);
  if (result != status::kOk) return result;
  if (reply.status() != 0) return status::from_reader_status(reply.status());
  return status::kOk;
}

StatusCode exchange(DeviceHandle handle, const RequestFrame& request, std::span<uint8_t> out,
                    ReplyWait wait) {
  ReplyFrame reply;
  const StatusCode result = transact(handle, request, reply, wait);
  if (result != status::kOk) return result;
  // A longer reply is accepted and its extra data dropped. With an empty out, any length passes
  // and only the status matters.
  if (reply.length() < out.size()) return status::kReadFailed;
  std::copy_n(reply.data().begin(), out.size(), out.begin());
  return status::kOk;
}

}  // namespace yurn::link
