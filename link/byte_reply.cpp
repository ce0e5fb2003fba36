// SPDX-License-Identifier: MIT
#include "link/byte_reply.h"

namespace yurn::link {

namespace {

// Fills bytes `from` up to but not including `to`. The received count moves on only after a good
// read, so a failure leaves it covering just the bytes that arrived; an empty range reads nothing
// and succeeds.
StatusCode read_further(DeviceHandle handle, const ByteReader& reader, ReplyFrame& reply, size_t from,
                        size_t to) {
  for (size_t i = from; i < to; ++i) {
    const StatusCode result = reader.next(handle, &reply.raw()[i]);
    if (result != status::kOk) return result;
    reply.set_received(i + 1);
  }
  return status::kOk;
}

}  // namespace

StatusCode receive_bytewise(DeviceHandle handle, ReplyFrame& reply, uint32_t first_wait_ms,
                            const ByteReader& reader) {
  uint8_t* b = reply.raw();
  StatusCode result = reader.first(handle, &b[0], first_wait_ms);
  if (result == status::kOk) reply.set_received(1);
  // Checked before the header is read, so a wrong first byte costs no further byte waits.
  if (result == status::kOk) result = reply.check_start();
  if (result == status::kOk) result = read_further(handle, reader, reply, 1, kReplyHeaderSize);
  if (result == status::kOk) result = reply.check_length();
  // The size is asked for only now, with the header in and its length accepted.
  if (result == status::kOk) result = read_further(handle, reader, reply, kReplyHeaderSize, reply.size());
  if (result == status::kOk) result = reply.check_sum();
  return result;
}

}  // namespace yurn::link
