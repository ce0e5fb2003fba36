#include "link/exchange.h"

#include <algorithm>

namespace yurn::link {

StatusCode send_frame(DeviceHandle handle, int16_t count, const uint8_t* bytes) {
  return transport_for(handle).send(handle, count, bytes);
}

StatusCode receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait) {
  const StatusCode result = transport_for(handle).receive(handle, reply, wait);
  reply.set_checked(result == status::kOk);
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
  reply.set_checked(false);
  if (!request.valid()) return status::kBadLength;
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
