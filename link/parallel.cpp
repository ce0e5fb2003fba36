// SPDX-License-Identifier: MIT
#include "link/parallel.h"

#include "link/byte_reply.h"
#include "link/timing.h"
#include "platform/platform.h"
#include "state/process_values.h"

namespace yurn::link {

namespace {

constexpr uint8_t kReadyBit = 0x80;
// The reader is given a millisecond between a request's last byte and the
// first handshake of its reply.
constexpr int32_t kTurnaroundMs = 1;

uint16_t data_register() { return process_values().parallel_base; }
uint16_t status_register() { return static_cast<uint16_t>(process_values().parallel_base + 1); }
uint16_t control_register() { return static_cast<uint16_t>(process_values().parallel_base + 2); }

// The first byte of a reply is read with every control value written three
// times and every level confirmed by three successive reads, to ride out
// line noise while the reader wakes up.
struct Handshake {
  int repeats = 1;

  void control(uint8_t value) const {
    for (int i = 0; i < repeats; ++i) platform::current().port_out(control_register(), value);
  }

  uint8_t read(uint16_t address) const {
    uint8_t value = 0;
    for (int i = 0; i < repeats; ++i) value = platform::current().port_in(address);
    return value;
  }

  // Waits for status bit 7 to show `ready` (true: 1), for at most limit ms.
  bool wait_level(bool ready, uint32_t limit_ms) const {
    auto& os = platform::current();
    const uint32_t start = os.tick_ms();
    int seen = 0;
    for (;;) {
      const bool level = (os.port_in(status_register()) & kReadyBit) != 0;
      seen = level == ready ? seen + 1 : 0;
      if (seen >= repeats) return true;
      if (static_cast<uint32_t>(os.tick_ms() - start) > limit_ms) return false;
    }
  }

  // Idle again, written as every other control value of this handshake.
  StatusCode fail() const {
    control(kControlIdle);
    return status::kTimeout;
  }
};

constexpr Handshake kFirstByteHandshake{3};
constexpr Handshake kHandshake{1};

uint8_t nibble_of(uint8_t status_value) { return static_cast<uint8_t>((status_value >> 3) & 0x0F); }

StatusCode read_nibbles(const Handshake& h, uint8_t* byte, uint32_t first_wait) {
  h.control(kControlNibbleReady);
  if (!h.wait_level(true, first_wait)) return h.fail();
  const uint8_t low = nibble_of(h.read(status_register()));
  h.control(kControlIdle);
  if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
  h.control(kControlNibbleReady);
  if (!h.wait_level(true, kParallelPhaseLimitMs)) return h.fail();
  const uint8_t high = nibble_of(h.read(status_register()));
  h.control(kControlIdle);
  if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
  *byte = static_cast<uint8_t>(high << 4 | low);
  return status::kOk;
}

StatusCode read_whole_byte(const Handshake& h, uint8_t* byte, uint32_t first_wait) {
  h.control(kControlByteReady);
  if (!h.wait_level(true, first_wait)) return h.fail();
  *byte = h.read(data_register());
  h.control(kControlByteTaken);
  if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
  return status::kOk;
}

StatusCode write_byte(uint8_t byte) {
  const Handshake& h = kHandshake;
  h.control(kControlSendIdle);
  if (!h.wait_level(true, kParallelPhaseLimitMs)) return h.fail();
  platform::current().port_out(data_register(), byte);
  h.control(kControlSendValid);
  if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
  h.control(kControlSendIdle);
  return status::kOk;
}

StatusCode nibble_first(DeviceHandle, uint8_t* byte, uint32_t wait) {
  return read_nibbles(kFirstByteHandshake, byte, wait);
}
StatusCode nibble_next(DeviceHandle, uint8_t* byte) { return read_nibbles(kHandshake, byte, kParallelPhaseLimitMs); }
StatusCode byte_first(DeviceHandle, uint8_t* byte, uint32_t wait) {
  return read_whole_byte(kFirstByteHandshake, byte, wait);
}
StatusCode byte_next(DeviceHandle, uint8_t* byte) { return read_whole_byte(kHandshake, byte, kParallelPhaseLimitMs); }

constexpr ByteReader kNibbleBytes{nibble_first, nibble_next};
constexpr ByteReader kWholeBytes{byte_first, byte_next};

bool registers_acquired() { return process_values().parallel_registers_acquired; }

StatusCode parallel_send(DeviceHandle, int16_t count, const uint8_t* bytes) {
  if (!registers_acquired()) return status::kNoLink;
  auto& os = platform::current();
  os.port_out(control_register(), kControlSendIdle);
  os.port_out(data_register(), kDataIdle);
  for (int i = 0; i < count; ++i) {
    const StatusCode result = write_byte(bytes[i]);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

// The bulk wait means nothing here: it is the ordinary receive.
StatusCode parallel_receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait, const ByteReader& reader) {
  if (!registers_acquired()) return status::kNoLink;
  delay_ms(kTurnaroundMs);
  const uint32_t first_wait = wait == ReplyWait::kLong ? kLongFirstByteWaitMs : kParallelFirstByteWaitMs;
  return receive_bytewise(handle, reply, first_wait, reader);
}

StatusCode nibble_receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait) {
  return parallel_receive(handle, reply, wait, kNibbleBytes);
}
StatusCode byte_receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait) {
  return parallel_receive(handle, reply, wait, kWholeBytes);
}

// Ending the session gives the port back to the system (other programs
// may print on it) and leaves its registers as they are. Either handle
// does it: both variants share the one port. Until the next open, the
// parallel handles fail with kNoLink and touch no register.
StatusCode parallel_close(DeviceHandle) {
  process_values().parallel_registers_acquired = false;
  platform::current().parallel_release();
  return status::kOk;
}

}  // namespace

const Transport kParallelNibbleTransport{parallel_send, nibble_receive, parallel_close};
const Transport kParallelByteTransport{parallel_send, byte_receive, parallel_close};

DeviceHandle parallel_handle(ParallelVariant variant) {
  return variant == ParallelVariant::kByte ? platform::kParallelByteHandle : platform::kParallelNibbleHandle;
}

bool is_parallel_handle(DeviceHandle handle) {
  return handle == platform::kParallelNibbleHandle || handle == platform::kParallelByteHandle;
}

bool parallel_open(uint16_t base) {
  auto& os = platform::current();
  ProcessValues& values = process_values();
  values.parallel_registers_acquired = false;
  if (base == 0 || !os.parallel_acquire(base)) return false;
  values.parallel_base = base;
  values.parallel_registers_acquired = true;
  os.port_out(control_register(), kControlIdle);
  os.port_out(data_register(), kDataIdle);
  return true;
}

}  // namespace yurn::link
