#include "link/exchange.h"

#include <algorithm>
#include <cstring>

#include "link/hid.h"
#include "link/parallel.h"
#include "link/serial.h"
#include "platform/platform.h"
#include "util/check_byte.h"

namespace yurn::link {

namespace {

bool link_is(LinkKind kind) { return process_values().link_kind == static_cast<int32_t>(kind); }

// Reads one byte of a reply on the byte link.
class ByteSource {
 public:
  explicit ByteSource(DeviceHandle handle) : handle_(handle), parallel_(is_parallel_handle(handle)) {}

  StatusCode first(uint8_t* byte, uint32_t wait_ms) const {
    return parallel_ ? lpt_read_first_byte(handle_, byte, wait_ms)
                     : serial_read_byte(handle_, byte, wait_ms);
  }
  StatusCode next(uint8_t* byte) const {
    return parallel_ ? lpt_read_byte(handle_, byte) : serial_read_byte(handle_, byte, kNextByteWaitMs);
  }

 private:
  DeviceHandle handle_;
  bool parallel_;
};

StatusCode verify(const ReplyFrame& reply) {
  const size_t total = reply.length() + kReplyOverhead;
  return xor_bytes(reply.raw(), total) == 0 ? status::kOk : status::kBadCheckByte;
}

// A reply announcing more data than any call expects is treated as a
// corrupt frame; its remaining bytes stay unread (the next send purges a
// serial port).
bool fits(uint16_t length) { return length <= kMaxReplyData; }

StatusCode receive_bytewise(DeviceHandle handle, ReplyFrame& reply, uint32_t first_wait_ms) {
  const ByteSource source(handle);
  if (is_parallel_handle(handle)) delay_ms(1);
  uint8_t* b = reply.raw();
  StatusCode result = source.first(&b[0], first_wait_ms);
  if (result != status::kOk) return result;
  if (b[0] != kReplyStart) return status::kBadStartByte;
  for (size_t i = 1; i < kReplyHeaderSize; ++i) {
    result = source.next(&b[i]);
    if (result != status::kOk) return result;
  }
  if (!fits(reply.length())) return status::kBadCheckByte;
  const size_t total = reply.length() + kReplyOverhead;
  for (size_t i = kReplyHeaderSize; i < total; ++i) {
    result = source.next(&b[i]);
    if (result != status::kOk) return result;
  }
  return verify(reply);
}

StatusCode receive_serial_blocks(DeviceHandle handle, ReplyFrame& reply) {
  uint8_t* b = reply.raw();
  StatusCode result = serial_read_block(handle, b, kReplyHeaderSize);
  if (result != status::kOk) return result;
  if (b[0] != kReplyStart) return status::kBadStartByte;
  if (!fits(reply.length())) return status::kBadCheckByte;
  result = serial_read_block(handle, b + kReplyHeaderSize, reply.length() + 1u);
  if (result != status::kOk) return result;
  return verify(reply);
}

}  // namespace

StatusCode send_frame(DeviceHandle handle, int16_t count, const uint8_t* bytes) {
  if (link_is(LinkKind::kHid)) return hid_send(handle, count, bytes);
  if (!link_is(LinkKind::kByte)) return status::kNoLink;
  if (!is_parallel_handle(handle)) return serial_send(handle, count, bytes);
  lpt_prepare_send();
  for (int i = 0; i < count; ++i) {
    const StatusCode result = lpt_write_byte(handle, bytes[i]);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

StatusCode receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait) {
  if (link_is(LinkKind::kHid)) return hid_receive(handle, reply);
  if (!link_is(LinkKind::kByte)) return status::kNoLink;
  const bool parallel = is_parallel_handle(handle);
  switch (wait) {
    case ReplyWait::kLong:
      return receive_bytewise(handle, reply, kLongFirstByteWaitMs);
    case ReplyWait::kBulk:
      if (!parallel) return receive_serial_blocks(handle, reply);
      [[fallthrough]];
    case ReplyWait::kOrdinary:
      break;
  }
  return receive_bytewise(handle, reply, parallel ? kParallelFirstByteWaitMs : kFirstByteWaitMs);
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

StatusCode transact(DeviceHandle handle, const RequestFrame& request, ReplyFrame& reply,
                    ReplyWait wait) {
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
  if (reply.length() < out.size()) return status::kReadFailed;
  std::copy_n(reply.data().begin(), out.size(), out.begin());
  return status::kOk;
}

}  // namespace yurn::link
