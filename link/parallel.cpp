#include "link/parallel.h"

#include "platform/platform.h"

namespace yurn::link {

namespace {

constexpr uint8_t kReadyBit = 0x80;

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

  StatusCode fail() const {
    platform::current().port_out(control_register(), kControlIdle);
    return status::kTimeout;
  }
};

uint8_t nibble_of(uint8_t status_value) { return static_cast<uint8_t>((status_value >> 3) & 0x0F); }

StatusCode read_byte(const Handshake& h, DeviceHandle handle, uint8_t* byte, uint32_t first_wait) {
  if (handle == kParallelByteHandle) {
    h.control(kControlByteReady);
    if (!h.wait_level(true, first_wait)) return h.fail();
    *byte = h.read(data_register());
    h.control(kControlByteTaken);
    if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
    return status::kOk;
  }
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

}  // namespace

bool parallel_open(uint16_t base) {
  auto& os = platform::current();
  if (!os.parallel_acquire(base)) return false;
  process_values().parallel_base = base;
  os.port_out(control_register(), kControlIdle);
  os.port_out(data_register(), kDataIdle);
  return true;
}

void lpt_prepare_send() {
  auto& os = platform::current();
  os.port_out(control_register(), kControlSendIdle);
  os.port_out(data_register(), kDataIdle);
}

StatusCode lpt_write_byte(DeviceHandle /*handle*/, uint8_t byte) {
  const Handshake h;
  auto& os = platform::current();
  h.control(kControlSendIdle);
  if (!h.wait_level(true, kParallelPhaseLimitMs)) return h.fail();
  os.port_out(data_register(), byte);
  h.control(kControlSendValid);
  if (!h.wait_level(false, kParallelPhaseLimitMs)) return h.fail();
  h.control(kControlSendIdle);
  return status::kOk;
}

StatusCode lpt_read_first_byte(DeviceHandle handle, uint8_t* byte, uint32_t first_wait_ms) {
  return read_byte(Handshake{3}, handle, byte, first_wait_ms);
}

StatusCode lpt_read_byte(DeviceHandle handle, uint8_t* byte) {
  return read_byte(Handshake{1}, handle, byte, kParallelPhaseLimitMs);
}

}  // namespace yurn::link
