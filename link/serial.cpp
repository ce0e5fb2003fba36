// SPDX-License-Identifier: MIT
#include "link/serial.h"

#include <cstdio>

#include "link/byte_reply.h"
#include "link/late_reply_guard.h"
#include "link/send_mode.h"
#include "platform/platform.h"

namespace yurn::link {

namespace {

constexpr uint32_t kReadIntervalMs = 200;
constexpr uint32_t kWriteConstantMs = 200;
constexpr uint32_t kSessionQueueSize = 2124;
constexpr uint32_t kProbeQueueSize = 1024;
constexpr uint32_t kProbeReadPerByteMs = 200;

platform::SerialTimeouts profile_timeouts(SerialProfile profile, int32_t requested_speed) {
  platform::SerialTimeouts t;
  t.read_interval = kReadIntervalMs;
  // This goes by the requested speed, not the accepted one: a request for 14400 opens the port at
  // 9600 but gets 200 ms per byte, not the 300 ms of a requested 9600.
  t.read_total_per_byte = profile == SerialProfile::kSession
                              ? session_read_timeout_per_byte(requested_speed)
                              : kProbeReadPerByteMs;
  // With no constant part, a read's total limit grows with its byte count alone: one byte at 9600
  // gets 300 ms, ten bytes 3000 ms.
  t.read_total_constant = 0;
  t.write_total_per_byte = write_per_byte_ms(SendMode::kBytewise);
  t.write_total_constant = kWriteConstantMs;
  return t;
}

// A failed read call means the port is gone: every later call fails at once.
StatusCode block_result(DeviceHandle port, const platform::Transfer& read, uint32_t count) {
  if (!read.ok) {
    mark_link_lost(port);
    return status::kReadFailed;
  }
  // A call that worked but brought too few bytes is only a time-out; the link is not marked lost.
  return read.count < count ? status::kTimeout : status::kOk;
}

StatusCode read_next_byte(DeviceHandle port, uint8_t* byte) { return serial_read_byte(port, byte, kNextByteWaitMs); }

constexpr ByteReader kSerialBytes{serial_read_byte, read_next_byte};

// A block read into the reply at `offset`, counting what came.
StatusCode read_reply_block(DeviceHandle port, ReplyFrame& reply, size_t offset, uint32_t count) {
  const platform::Transfer read = platform::current().serial_read(port, reply.raw() + offset, count);
  // The count is stored before the result is judged, so that after a short read note_receive still
  // sees that a reply had begun.
  reply.set_received(offset + read.count);
  return block_result(port, read, count);
}

// Each step runs only while the ones before it succeeded. The order matters: the length must pass
// check_length before it sizes the second read. A length of 10 makes that read 11 bytes, the last
// one being there for check_sum.
StatusCode receive_blocks(DeviceHandle port, ReplyFrame& reply) {
  StatusCode result = read_reply_block(port, reply, 0, kReplyHeaderSize);
  if (result == status::kOk) result = reply.check_start();
  if (result == status::kOk) result = reply.check_length();
  if (result == status::kOk) result = read_reply_block(port, reply, kReplyHeaderSize, reply.length() + 1u);
  if (result == status::kOk) result = reply.check_sum();
  return result;
}

// One write, then one wait for the transmitter to empty. A write that
// moved fewer bytes, or a transmitter that does not empty within the write
// time-out: flow control is holding the line.
bool write_and_drain(platform::Platform& os, DeviceHandle port, const uint8_t* bytes, int count) {
  const platform::Transfer written = os.serial_write(port, bytes, static_cast<uint32_t>(count));
  // A failed write call means the port is gone.
  if (!written.ok) mark_link_lost(port);
  // The wait is skipped when the write failed or came up short. Neither a short write nor a
  // transmitter that stays full marks the link lost, so a later send may try again.
  return written.ok && written.count == static_cast<uint32_t>(count) && os.serial_wait_tx_empty(port);
}

}  // namespace

// set_send_mode recognises serial ports by this object's address, so serial handles must keep
// resolving to this very object.
const Transport kSerialTransport{serial_send, serial_receive, serial_close};

// Port numbers count from 0, names from 1. Windows opens COM10 and above only through the device
// prefix, so 9 gives "\\.\COM10".
std::string serial_port_name(int16_t port) {
  char name[16];
  if (port >= 0 && port <= 8) {
    std::snprintf(name, sizeof name, "COM%d", port + 1);
  } else if (port >= 9 && port <= 19) {
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port + 1);
  } else {
    return "COM1";
  }
  return name;
}

// A negative request turns into a huge unsigned number, matches no entry and so ends at the
// default.
uint32_t accepted_speed(int32_t requested) {
  for (uint32_t speed : kAcceptedSpeeds) {
    if (static_cast<uint32_t>(requested) == speed) return speed;
  }
  return kDefaultSpeed;
}

uint32_t session_read_timeout_per_byte(int32_t requested) {
  const auto speed = static_cast<uint32_t>(requested);
  if (speed == 4800) return 600;
  if (speed == 9600) return 300;
  if (speed > 22800) return 150;  // negative requests land here as well
  return 200;
}

int32_t serial_open_name(const std::string& name, int32_t speed, SerialProfile profile) {
  auto& os = platform::current();
  const platform::SerialOpenResult opened = os.serial_open(name);
  if (opened.status == platform::OpenStatus::kAccessDenied) return status::kPortBusy;
  if (opened.status != platform::OpenStatus::kOpened) return status::kNoLink;
  const platform::OsHandle port = opened.handle;

  const uint32_t queue = profile == SerialProfile::kSession ? kSessionQueueSize : kProbeQueueSize;
  os.serial_setup_queues(port, queue, queue);
  os.serial_set_timeouts(port, profile_timeouts(profile, speed));

  // The current state is read first and then altered, so that settings not named below keep the
  // values the system had. From here on each failure has to close the handle, as the caller gets
  // only a status.
  platform::SerialLineState line;
  if (!os.serial_get_state(port, line)) {
    os.close_handle(port);
    return status::kNoLink;
  }
  line.baud = accepted_speed(speed);
  line.data_bits = 8;
  line.parity = platform::Parity::kNone;
  line.stop_bits = platform::StopBits::kOne;
  line.binary = true;
  line.out_xon_xoff = false;
  line.in_xon_xoff = false;
  if (!os.serial_set_state(port, line) || !os.serial_watch_tx_empty(port)) {
    os.close_handle(port);
    return status::kNoLink;
  }
  os.serial_purge(port);
  // The system may hand out a handle value again, so whatever was remembered under this value must
  // go before the first send.
  forget_port(port);
  forget_send_mode(port);
  return port;
}

int32_t serial_open(int16_t port, int32_t speed) {
  return serial_open_name(serial_port_name(port), speed, SerialProfile::kSession);
}

int32_t serial_open_plain(int16_t port, int32_t speed) {
  return serial_open_name(serial_port_name(port), speed, SerialProfile::kProbe);
}

StatusCode serial_send(DeviceHandle port, int16_t count, const uint8_t* bytes) {
  if (count > 0) {
    // Settling comes before the purge because a purge drops only what has already arrived, while
    // settling can wait for bytes still on their way. An empty request skips both calls but still
    // purges.
    settle_serial_if_needed(port);
    note_sent(port);
  }
  auto& os = platform::current();
  os.serial_purge(port);
  // Whole-request mode: one piece of every byte; else one piece per byte.
  const int piece = send_mode(port) == SendMode::kWholeRequest ? count : 1;
  // For 5 bytes this makes five writes byte by byte, or a single one in whole-request mode. The
  // first failure ends the request with the rest unsent. A count of 0 never enters the loop, so a
  // piece of 0 cannot stall it.
  for (int i = 0; i < count; i += piece) {
    if (!write_and_drain(os, port, bytes + i, piece)) return status::kWriteFailed;
  }
  return status::kOk;
}

StatusCode serial_read_byte(DeviceHandle port, uint8_t* byte, uint32_t wait_ms) {
  auto& os = platform::current();
  const uint32_t start = os.tick_ms();
  for (;;) {
    // Each read blocks for at most the port's per-byte time-out.
    const platform::Transfer read = os.serial_read(port, byte, 1);
    if (!read.ok || read.count == 1) return block_result(port, read, 1);
    // The limit is checked only between reads, so the wait can overrun by about one read: with 300
    // ms reads and a limit of 2000, it gives up at about 2100 ms. The unsigned difference stays
    // right when the tick counter wraps.
    if (static_cast<uint32_t>(os.tick_ms() - start) > wait_ms) return status::kTimeout;
  }
}

// Unlike serial_receive, this does not call note_receive, so a short read here leaves nothing for
// the next send to settle.
StatusCode serial_read_block(DeviceHandle port, uint8_t* bytes, uint32_t count) {
  return block_result(port, platform::current().serial_read(port, bytes, count), count);
}

namespace {

StatusCode receive_with_wait(DeviceHandle port, ReplyFrame& reply, ReplyWait wait) {
  switch (wait) {
    case ReplyWait::kBulk:
      return receive_blocks(port, reply);
    case ReplyWait::kLong:
      return receive_bytewise(port, reply, kLongFirstByteWaitMs, kSerialBytes);
    case ReplyWait::kOrdinary:
      break;
  }
  return receive_bytewise(port, reply, kFirstByteWaitMs, kSerialBytes);
}

}  // namespace

StatusCode serial_receive(DeviceHandle port, ReplyFrame& reply, ReplyWait wait) {
  // The reply is reset before any byte is read, or a count left from an earlier use could pass for
  // the start of this reply.
  start_receive(reply);
  const StatusCode result = receive_with_wait(port, reply, wait);
  note_receive(port, result, reply);
  return result;
}

StatusCode serial_close(DeviceHandle port) {
  // Both records are dropped while the handle is still open. Once it is closed, another thread's
  // open may get the same value, and forgetting then would wipe the new port's state.
  forget_port(port);
  forget_send_mode(port);
  return platform::current().close_handle(port) ? status::kOk : status::kNoLink;
}

}  // namespace yurn::link
