// SPDX-License-Identifier: MIT
// The one seam between the library and the operating system.
//
// Every call maps onto one system service: the serial calls onto the
// Windows communications API (CreateFileA, SetupComm, SetCommTimeouts,
// Get/SetCommState, SetCommMask, PurgeComm, WriteFile, WaitCommEvent,
// ReadFile, CloseHandle), the HID calls onto the HID class and SetupDi
// enumeration, the registry calls onto RegOpenKeyExA and its siblings, the
// clock onto GetTickCount. POSIX builds implement the same contract with
// termios, hidraw, ppdev and sysfs. Tests and the CLI's --sim install an
// in-process platform wired to the virtual reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace yurn::platform {

// A system handle as the library hands it to applications (32 bits wide,
// like a HANDLE in a 32-bit process or a POSIX descriptor).
using OsHandle = int32_t;
inline constexpr OsHandle kInvalidHandle = -1;

// On the byte link these handles stand for the parallel-port reader (its
// nibble and byte variants) rather than for an open port.
inline constexpr OsHandle kParallelNibbleHandle = 6666;
inline constexpr OsHandle kParallelByteHandle = 8888;

// Values a platform never hands out, because the library reads them as
// something else: 0 as "no device", and the parallel-port reader's handles.
constexpr bool is_reserved_handle(OsHandle handle) {
  return handle == 0 || handle == kParallelNibbleHandle || handle == kParallelByteHandle;
}

enum class OpenStatus { kOpened, kAccessDenied, kFailed };

struct SerialOpenResult {
  OpenStatus status = OpenStatus::kFailed;
  OsHandle handle = kInvalidHandle;
};

// COMMTIMEOUTS, in milliseconds. A read of n bytes ends when n bytes came,
// when read_total_per_byte * n + read_total_constant passed, or when
// read_interval passed between two bytes after the first.
struct SerialTimeouts {
  uint32_t read_interval = 0;
  uint32_t read_total_per_byte = 0;
  uint32_t read_total_constant = 0;
  uint32_t write_total_per_byte = 0;
  uint32_t write_total_constant = 0;

  bool operator==(const SerialTimeouts&) const = default;
};

enum class Parity : uint8_t { kNone, kOdd, kEven, kMark, kSpace };
enum class StopBits : uint8_t { kOne, kOneAndHalf, kTwo };

// The fields of the port's communication state that the library reads or
// writes. A set_state touches these fields only; everything else the
// system keeps (hardware flow control, DTR and RTS modes).
struct SerialLineState {
  uint32_t baud = 9600;
  uint8_t data_bits = 8;
  Parity parity = Parity::kNone;
  StopBits stop_bits = StopBits::kOne;
  bool binary = true;
  bool out_xon_xoff = false;
  bool in_xon_xoff = false;
};

struct Transfer {
  bool ok = false;         // the system call itself succeeded
  uint32_t count = 0;      // bytes actually moved
};

// Result of enumerating one registry subkey.
enum class RegEnum { kName, kNoMore, kError };

// An open registry key; 0 is no key.
using RegKey = uintptr_t;

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- clock ----
  // Milliseconds since some start, wrapping at 2^32.
  virtual uint32_t tick_ms() = 0;
  // Blocks the caller for about ms milliseconds (a virtual clock just
  // advances). Callers recheck tick_ms(), so waking early is harmless.
  virtual void sleep_ms(uint32_t ms) = 0;

  // ---- serial port ----
  // Opens an existing device for reading and writing, not shared, not
  // overlapped. The handle is never a reserved one.
  virtual SerialOpenResult serial_open(const std::string& name) = 0;
  virtual void serial_setup_queues(OsHandle port, uint32_t input_size, uint32_t output_size) = 0;
  virtual bool serial_set_timeouts(OsHandle port, const SerialTimeouts& timeouts) = 0;
  // The time-outs in force; false, touching nothing, for a handle that is
  // not an open port.
  virtual bool serial_get_timeouts(OsHandle /*port*/, SerialTimeouts& /*timeouts*/) { return false; }
  virtual bool serial_get_state(OsHandle port, SerialLineState& state) = 0;
  virtual bool serial_set_state(OsHandle port, const SerialLineState& state) = 0;
  // Enables the transmit-queue-empty event, and only that one.
  virtual bool serial_watch_tx_empty(OsHandle port) = 0;
  // Aborts and clears pending output and input.
  virtual void serial_purge(OsHandle port) = 0;
  // Writes under the configured write time-outs.
  virtual Transfer serial_write(OsHandle port, const uint8_t* bytes, uint32_t count) = 0;
  // Waits for the next enabled event: the transmit queue has emptied, so
  // every byte written since the last wait has left the wire (POSIX counts
  // their line time, posix/tx_empty_wait.h). False when it had not emptied
  // within the port's write time-out (flow control holding the line), the
  // line hung up, or the handle is not an open port.
  virtual bool serial_wait_tx_empty(OsHandle port) = 0;
  // Reads under the configured read time-outs.
  virtual Transfer serial_read(OsHandle port, uint8_t* bytes, uint32_t count) = 0;
  // Closes a serial port or HID device handle. False, touching nothing,
  // for a handle this platform did not open or has closed already.
  virtual bool close_handle(OsHandle handle) = 0;

  // ---- parallel port registers ----
  // Makes the three registers at base..base+2 usable from this process;
  // false where the system gives no access to them.
  virtual bool parallel_acquire(uint16_t base) = 0;
  // Gives back what acquiring holds, if anything (the registers keep their
  // values); the library touches no register again before another acquire.
  virtual void parallel_release() {}
  virtual uint8_t port_in(uint16_t address) = 0;
  virtual void port_out(uint16_t address, uint8_t value) = 0;

  // ---- HID ----
  // Paths of the HID interfaces present now, in the system's order, from
  // one enumeration; the list ends before the first interface whose path
  // cannot be read.
  virtual std::vector<std::string> hid_enumerate() = 0;
  // Opens a path for reading and writing, not shared, never as a reserved
  // handle; kInvalidHandle on failure.
  virtual OsHandle hid_open(const char* path) = 0;
  virtual bool hid_attributes(OsHandle device, uint16_t& vendor, uint16_t& product) = 0;
  // Feature report length from the device's capabilities; 0 or less when
  // the preparsed data or capabilities cannot be read.
  virtual int32_t hid_feature_report_length(OsHandle device) = 0;
  virtual bool hid_set_feature(OsHandle device, const uint8_t* report, uint32_t length) = 0;
  virtual bool hid_get_feature(OsHandle device, uint8_t* report, uint32_t length) = 0;

  // ---- port discovery ----
  // A system finds USB-to-serial bridges one way: Windows in its registry,
  // POSIX by USB identity. Both ways default to "nothing there", so that
  // each platform overrides only the way it has.
  //
  // 1 for the 9x family, 2 for the NT family, 0 for anything else.
  virtual int platform_family() { return 0; }
  // Read-only registry access under the local-machine root.
  virtual RegKey reg_open(const std::string& /*path*/) { return 0; }
  virtual RegEnum reg_enum_subkey(RegKey /*key*/, uint32_t /*index*/, std::string& /*name*/) {
    return RegEnum::kError;
  }
  // Size in bytes of a value, false if the key has no such value.
  virtual bool reg_value_size(RegKey /*key*/, const char* /*value_name*/, uint32_t& /*size*/) { return false; }
  // Reads a value as text (at most capacity - 1 characters); false on failure.
  virtual bool reg_read_string(RegKey /*key*/, const char* /*value_name*/, std::string& /*text*/,
                               uint32_t /*capacity*/) {
    return false;
  }
  virtual void reg_close(RegKey /*key*/) {}
  // Device names of USB-to-serial bridges with this identity, in a stable
  // order (POSIX: from sysfs).
  virtual std::vector<std::string> usb_serial_devices(uint16_t /*vendor*/, uint16_t /*product*/) { return {}; }
};

// The platform in use: the native one unless a test or the CLI's --sim
// installed another.
Platform& current();
// Installs a platform (nullptr restores the native one). The caller keeps
// ownership and keeps it alive while installed.
void install(Platform* platform);
// The build's native platform.
Platform& native();

}  // namespace yurn::platform
