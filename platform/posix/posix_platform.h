// SPDX-License-Identifier: MIT
// The POSIX platform: termios serial ports, hidraw, ppdev, sysfs.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/kernel_line.h"
#include "platform/posix/tx_empty_wait.h"

namespace yurn::platform::posix {

enum class DescriptorKind { kSerial, kHid };

// What the platform knows of a descriptor it opened.
struct Descriptor {
  DescriptorKind kind = DescriptorKind::kSerial;
  SerialTimeouts timeouts{};
  // The device went away (hang-up, end of file, error): every later
  // transfer fails at once.
  bool gone = false;
  // A serial port's line time and what its driver shows of the transmitter.
  LineLedger line{};
};

// The descriptors this platform opened and has not closed. A handle is a
// descriptor number, so a stale or foreign one would reach whatever file
// now has that number: only the ones listed here are ever touched.
// Threads that each drive their own reader share the table, hence the lock.
class OpenDescriptors {
 public:
  void add(int fd, DescriptorKind kind);
  // The descriptor's entry when it is open and of that kind.
  std::optional<Descriptor> find(int fd, DescriptorKind kind) const;
  bool set_timeouts(int fd, const SerialTimeouts& timeouts);
  bool get_timeouts(int fd, SerialTimeouts& timeouts) const;
  void mark_gone(int fd);
  // Applies change(ledger) to the descriptor's line ledger; false when fd
  // is not listed.
  template <typename Change>
  bool change_line(int fd, Change change) {
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(fd);
    if (found == open_.end()) return false;
    change(found->second.line);
    return true;
  }
  // True when fd was listed; it no longer is.
  bool remove(int fd);

 private:
  mutable std::mutex mutex_;
  std::map<int, Descriptor> open_;
};

class PosixPlatform : public Platform {
 public:
  // Where the system's /proc and /sys are; tests point them at fake trees.
  explicit PosixPlatform(std::string proc_root = "/proc", std::string sysfs_root = "/sys");
  ~PosixPlatform() override;
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  uint32_t tick_ms() override;
  void sleep_ms(uint32_t ms) override;

  SerialOpenResult serial_open(const std::string& name) override;
  void serial_setup_queues(OsHandle port, uint32_t input_size, uint32_t output_size) override;
  bool serial_set_timeouts(OsHandle port, const SerialTimeouts& timeouts) override;
  bool serial_get_timeouts(OsHandle port, SerialTimeouts& timeouts) override;
  bool serial_get_state(OsHandle port, SerialLineState& state) override;
  bool serial_set_state(OsHandle port, const SerialLineState& state) override;
  bool serial_watch_tx_empty(OsHandle port) override;
  void serial_purge(OsHandle port) override;
  Transfer serial_write(OsHandle port, const uint8_t* bytes, uint32_t count) override;
  bool serial_wait_tx_empty(OsHandle port) override;
  Transfer serial_read(OsHandle port, uint8_t* bytes, uint32_t count) override;
  bool close_handle(OsHandle handle) override;

  // The port is held (claimed, locked) from an acquire until the release,
  // the acquire of another base, or the platform's end.
  bool parallel_acquire(uint16_t base) override;
  void parallel_release() override;
  uint8_t port_in(uint16_t address) override;
  void port_out(uint16_t address, uint8_t value) override;

  std::vector<std::string> hid_enumerate() override;
  OsHandle hid_open(const char* path) override;
  bool hid_attributes(OsHandle device, uint16_t& vendor, uint16_t& product) override;
  int32_t hid_feature_report_length(OsHandle device) override;
  bool hid_set_feature(OsHandle device, const uint8_t* report, uint32_t length) override;
  bool hid_get_feature(OsHandle device, uint8_t* report, uint32_t length) override;

  // No registry: bridges are found in sysfs.
  std::vector<std::string> usb_serial_devices(uint16_t vendor, uint16_t product) override;

  // Serial ports' transmitters as this view shows them rather than as the
  // kernel does (nullptr: the kernel's). A line model measures the wait on
  // a pseudo-terminal this way. The view outlives its use.
  void set_line_view(LineView* view) { line_view_ = view; }

 private:
  // The port's entry, or nothing for a handle that is not an open port of
  // this platform.
  std::optional<Descriptor> serial_port(OsHandle port) const;
  bool is_open_hid(OsHandle device) const;
  // Keeps the port's byte time in step with its line settings.
  void note_line_speed(OsHandle port, const SerialLineState& state);
  void note_written_bytes(OsHandle port, uint32_t count);
  LineView& line_view() { return line_view_ != nullptr ? *line_view_ : kernel_view_; }
  OpenDescriptors descriptors_;
  LineView* line_view_ = nullptr;
  KernelLineView kernel_view_;

  static constexpr int kDirectionUnknown = -1;
  // The ppdev descriptor of the acquired port, -1 when none is held.
  struct HeldParport {
    int fd = -1;
    uint16_t base = 0;
    int direction = kDirectionUnknown;  // 1: data lines as input, as last set
  };
  HeldParport parport_;
  std::string proc_root_;
  std::string sysfs_root_;
};

// The same open file under a descriptor that is not a reserved handle (the
// rejected one closed); -1 if none could be made.
int move_off_reserved(int fd);

// "COM3" and "\\.\COM12" name /dev/ttyS2 and /dev/ttyS11; any other name
// is a device path used as it stands.
std::string device_path(const std::string& name);

// Line settings through termios2, so that any speed (28800 has no B
// constant) can be set. Defined apart: <asm/termbits.h> and <termios.h>
// cannot meet in one file.
bool termios_get_line(int fd, SerialLineState& state);
bool termios_set_line(int fd, const SerialLineState& state);

// The hidraw nodes ("/dev/hidraw0") that sysfs_root/class/hidraw lists, by
// number (hidraw2 before hidraw10).
std::vector<std::string> hidraw_nodes(const std::string& sysfs_root);

// A vendor or product number as the device has it: the raw info's fields
// are signed 16-bit, so 0x82CD arrives as -32051.
uint16_t hidraw_id(int16_t field);

// Feature report length (report number byte included) of the largest
// feature report a HID report descriptor declares; 0 if it declares none.
int32_t feature_report_length(const uint8_t* descriptor, size_t size);

}  // namespace yurn::platform::posix
