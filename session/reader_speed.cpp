// SPDX-License-Identifier: MIT
#include "session/reader_speed.h"

#include <algorithm>
#include <array>
#include <optional>

#include "link/exchange.h"
#include "link/parallel.h"
#include "link/serial.h"
#include "link/serial_speed.h"
#include "link/timing.h"
#include "session/session.h"
#include "state/process_values.h"

namespace yurn::session {

namespace {

// Brings a reader and the host port to a common speed or handshake variant. Whether a setting
// works is tested by asking for the card state: an accepted answer proves the link, and the state
// itself is dropped. chk_baud only searches and reports what it found, while auto_init hunts by
// changing the host port's speed, then programs the wanted setting into the reader and probes
// again. The parallel-port opens first select the byte link in the process-wide values, since the
// exchanges that follow travel over it.
inline constexpr uint8_t kReadMemory = 0xB7;
inline constexpr uint8_t kWriteConfig = 0xB1;
inline constexpr uint16_t kConfigAddress = 0x0180;
// The high four bits of the configuration byte hold the variant, the low four the speed code.
inline constexpr uint8_t kVariantBits = 0xF0;
inline constexpr uint8_t kByteWideMode = 0xF0;
inline constexpr uint8_t kNibbleMode = 0x0F;
// These two are passed where a speed is expected, so 0 and 1 select a variant and are not looked
// up as speeds.
inline constexpr int32_t kNibbleVariant = 0;
inline constexpr int32_t kByteVariant = 1;
inline constexpr uint8_t kDefaultSpeedCode = 4;  // 9600

inline constexpr int32_t kAfterConfigWriteMs = 2000;
inline constexpr int32_t kBetweenSpeedsMs = 500;
inline constexpr int32_t kBeforeProbeMs = 100;
inline constexpr int32_t kAfterReprogramMs = 5;
inline constexpr int32_t kBetweenModeWritesMs = 800;

inline constexpr std::array<int32_t, 9> kCheckOrder{9600, 115200, 38400, 57600, 19200, 28800, 4800, 2400, 1200};
inline constexpr std::array<int32_t, 5> kHuntOrder{9600, 115200, 19200, 38400, 57600};

// The reader's code of a speed: its place in the accepted speeds, from 1.
uint8_t speed_code(int32_t speed) {
  const auto found = std::find(link::kAcceptedSpeeds.begin(), link::kAcceptedSpeeds.end(), speed);
  if (speed <= 0 || found == link::kAcceptedSpeeds.end()) return kDefaultSpeedCode;
  return static_cast<uint8_t>(found - link::kAcceptedSpeeds.begin() + 1);
}

// Changes one half of the byte and keeps the other. Variant 0 turns 0xF4 into 0x04, variant 1
// turns 0x04 into 0xF4, and a speed with code 4 turns 0xF2 into 0xF4.
uint8_t new_config(uint8_t old, int32_t speed) {
  if (speed == kNibbleVariant) return static_cast<uint8_t>(old & ~kVariantBits);
  if (speed == kByteVariant) return static_cast<uint8_t>(old | kVariantBits);
  return static_cast<uint8_t>((old & kVariantBits) | speed_code(speed));
}

StatusCode write_config(DeviceHandle handle, uint8_t value) {
  return link::exchange(handle, link::RequestFrame::make(kWriteConfig, link::kReaderTarget,
                                                         link::AddressField::none(), {&value, 1}));
}

// get_status0 repeats link failures but returns a bad reply status at once, so a reader that
// answers with 0x83 is recognised without further attempts.
StatusCode probe_status(DeviceHandle handle) {
  int16_t state = 0;
  return get_status0(handle, &state);
}

// A reader that reports status 0x83 answers all the same.
bool answers(StatusCode result) { return result == status::kOk || result == status::kReaderStatus83; }

int32_t open_parallel_plain(uint16_t base, int32_t speed) {
  process_values().link_kind = static_cast<int32_t>(LinkKind::kByte);
  if (!link::parallel_open(base)) return status::kNoLink;
  return link::parallel_handle(speed == kByteVariant ? link::ParallelVariant::kByte : link::ParallelVariant::kNibble);
}

// Tries the nibble variant first and the byte-wide one after a pause. The result is the variant
// number itself, which set_baud and auto_init take as their speed.
int32_t check_parallel(int16_t port) {
  const int32_t nibble = open_port_plain(port, kNibbleVariant);
  // A port the process may not use: its code is no handle to ask on.
  if (nibble < 0) return nibble;
  if (answers(probe_status(nibble))) return kNibbleVariant;
  link::delay_ms(kAfterConfigWriteMs);
  const int32_t byte_wide = open_port_plain(port, kByteVariant);
  if (byte_wide >= 0 && answers(probe_status(byte_wide))) return kByteVariant;
  return status::kOutOfReach;
}

int32_t check_serial(const SpeedOpen& open_at) {
  for (size_t i = 0; i < kCheckOrder.size(); ++i) {
    const int32_t handle = open_at(kCheckOrder[i]);
    if (handle < 0) return handle;
    const StatusCode result = probe_status(handle);
    if (result == status::kOk) {
      ic_exit(handle);
      return kCheckOrder[i];
    }
    if (i > 0) link::delay_ms(kBetweenSpeedsMs);
    ic_exit(handle);
    if (result == status::kReaderStatus83) return result;
  }
  return status::kOutOfReach;
}

// The handle is given up: a serial port or a HID reader is closed (a HID
// reader left open would keep the next open from finding it); the
// parallel-port reader's handles are no handles of the system's.
int32_t fail_port_state(DeviceHandle handle) {
  if (!link::is_parallel_handle(handle)) link::transport_for(handle).close(handle);
  return status::kNoLink;
}

// Sets the host port's speed and asks the reader; nothing when the port's
// state could not be changed.
std::optional<StatusCode> probe_at(DeviceHandle handle, int32_t speed) {
  if (link::set_serial_speed(handle, speed) != status::kOk) return std::nullopt;
  link::delay_ms(kBeforeProbeMs);
  return probe_status(handle);
}

}  // namespace

// The old byte is read first because new_config keeps half of it; if that read fails, nothing is
// written. Only the reader is changed: after a new speed the caller must move the host port too,
// as auto_init does.
StatusCode set_baud(DeviceHandle handle, int32_t speed) {
  uint8_t old = 0;
  const StatusCode read = link::exchange(
      handle, link::RequestFrame::with_count(kReadMemory, link::kReaderTarget, link::AddressField::at(kConfigAddress), 1),
      {&old, 1});
  if (read != status::kOk) return read;
  const StatusCode written = write_config(handle, new_config(old, speed));
  if (written != status::kOk) return written;
  link::delay_ms(kAfterConfigWriteMs);
  return status::kOk;
}

// Numbers up to 100 are serial ports; a larger one is itself the base address of a parallel port,
// such as 0x378.
int32_t open_port_plain(int16_t port, int32_t speed) {
  if (port <= kHighestSerialPort) return link::serial_open_plain(port, speed);
  return open_parallel_plain(static_cast<uint16_t>(port), speed);
}

StatusCode write_reader_mode(DeviceHandle handle, bool byte_wide) {
  return write_config(handle, byte_wide ? kByteWideMode : kNibbleMode);
}

// Port 100 goes the serial way, as every open treats it.
int32_t chk_baud(int16_t port) {
  if (port > kHighestSerialPort) return check_parallel(port);
  return check_serial([port](int32_t speed) { return ic_init(port, speed); });
}

int32_t chk_baud_dev(const char* device) {
  return check_serial([device](int32_t speed) { return ic_init_dev(device, speed); });
}

int32_t auto_init(int16_t port, int32_t speed) {
  return auto_init_with([port](int32_t at) { return ic_init(port, at); }, speed);
}

int32_t auto_init_dev(const char* device, int32_t speed) {
  return auto_init_with([device](int32_t at) { return ic_init_dev(device, at); }, speed);
}

int32_t auto_init_with(const SpeedOpen& open_at, int32_t speed) {
  const int32_t handle = open_at(speed);
  if (handle < 0) return handle;
  link::delay_ms(kBeforeProbeMs);
  if (answers(probe_status(handle))) return handle;
  int32_t found = 0;
  for (const int32_t host_speed : kHuntOrder) {
    const std::optional<StatusCode> result = probe_at(handle, host_speed);
    if (!result) return fail_port_state(handle);
    if (answers(*result)) {
      found = host_speed;
      break;
    }
  }
  if (found == 0) {
    ic_exit(handle);
    return status::kOutOfReach;
  }
  set_baud(handle, speed);
  link::delay_ms(kAfterReprogramMs);
  const std::optional<StatusCode> result = probe_at(handle, speed);
  if (!result) return fail_port_state(handle);
  if (answers(*result)) return handle;
  ic_exit(handle);
  return *result;
}

// Each mode is written through the handle of the same variant, so a successful exchange also
// proves that the variant works. Byte-wide gets two attempts, then nibble two. A reader that takes
// neither write is still accepted on the nibble handle if it answers the probe.
int32_t init_45(uint16_t base) {
  process_values().link_kind = static_cast<int32_t>(LinkKind::kByte);
  link::parallel_open(base);
  const DeviceHandle byte_wide = link::parallel_handle(link::ParallelVariant::kByte);
  const DeviceHandle nibble = link::parallel_handle(link::ParallelVariant::kNibble);
  if (write_reader_mode(byte_wide, true) == status::kOk) return byte_wide;
  link::delay_ms(kBetweenModeWritesMs);
  if (write_reader_mode(byte_wide, true) == status::kOk) return byte_wide;
  link::delay_ms(kBetweenModeWritesMs);
  if (write_reader_mode(nibble, false) == status::kOk) return nibble;
  link::delay_ms(kBetweenModeWritesMs);
  if (write_reader_mode(nibble, false) == status::kOk) return nibble;
  return answers(probe_status(nibble)) ? nibble : status::kNoLink;
}

}  // namespace yurn::session
