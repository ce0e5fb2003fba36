// SPDX-License-Identifier: MIT
// An in-process platform for tests and the CLI's --sim: serial ports wired
// to a VirtualReader, a virtual millisecond clock, a simulated registry and
// bridge list. A read with nothing to deliver advances the clock by its
// time-out, so a 2000 ms wait costs no real time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sim/hid_feature_link.h"
#include "sim/parallel_reader.h"
#include "sim/virtual_reader.h"

namespace yurn::sim {

class SimPlatform : public platform::Platform {
 public:
  // Attaches the reader to "COM1" and "/dev/ttyS0".
  explicit SimPlatform(VirtualReader& reader);

  // ---- test controls ----
  // Serial device names that reach the reader; other names fail to open.
  void attach_serial(const std::string& name) { reader_ports_.insert(name); }
  void detach_serial(const std::string& name) { reader_ports_.erase(name); }
  // Names that exist but that another program holds (access denied).
  void hold_port(const std::string& name) { held_ports_.insert(name); }
  // Device names that exist but have no reader behind them (nothing answers).
  void add_empty_port(const std::string& name) { empty_ports_.insert(name); }
  void set_now(uint32_t ms) { now_ = ms; }
  uint32_t now() const { return now_; }
  // Serial writes move 0 bytes from then on (a write time-out).
  void fail_writes(bool on) { fail_writes_ = on; }
  // The line hangs up: every read, write and wait on the port fails, as
  // the system's calls do on a pulled adapter, until it is closed.
  void hang_up(platform::OsHandle port) { hung_up_.insert(port); }
  void fail_get_state(bool on) { fail_get_state_ = on; }
  // Getting and setting serial time-outs fails from then on.
  void fail_timeout_calls(bool on) { fail_timeout_calls_ = on; }
  // Every time-out setting made since the last clear, in order.
  const std::vector<platform::SerialTimeouts>& timeouts_set() const { return timeouts_set_; }
  void clear_timeouts_set() { timeouts_set_.clear(); }

  // What the last serial open configured.
  struct PortRecord {
    std::string name;
    uint32_t input_queue = 0;
    uint32_t output_queue = 0;
    platform::SerialTimeouts timeouts;
    platform::SerialLineState line;
    bool tx_empty_watched = false;
    bool open = false;
  };
  const PortRecord* port(platform::OsHandle handle) const;
  const std::vector<std::string>& opened_names() const { return opened_names_; }
  int open_port_count() const;
  int wait_tx_empty_calls() const { return wait_tx_empty_calls_; }
  // The byte count of every serial write, in order.
  const std::vector<uint32_t>& write_sizes() const { return write_sizes_; }
  // Closed handles are given out again, lowest first, as POSIX descriptors are.
  void reuse_handles(bool on) { reuse_handles_ = on; }
  // The line speed of every serial state set, in order.
  const std::vector<uint32_t>& speeds_set() const { return speeds_set_; }
  // Every handle close_handle was called with, in order.
  const std::vector<platform::OsHandle>& closes() const { return closes_; }

  // A parallel-port reader at this base address (the process may use the
  // port's registers).
  void attach_parallel(uint16_t base) { parallel_.emplace(reader_, base); }
  const ParallelReader* parallel() const { return parallel_ ? &*parallel_ : nullptr; }

  // HID devices present, in enumeration order. One wired to the reader
  // answers feature reports the way the reader's HID interface does.
  struct HidDevice {
    uint16_t vendor = 0x10C4;
    uint16_t product = 0x82CD;
    int32_t feature_report_length = kHidFeatureReportLength;
    bool wired = true;
    // Report number of every reply report (a wrong one is a fault).
    uint8_t reply_report_number = kHidReportNumber;
    // The interface's path; empty: "sim-hid:" and the device's index.
    std::string path;
  };
  std::vector<HidDevice> hid_devices;
  int hid_reports_sent() const { return hid_reports_sent_; }

  // Registry: key path -> subkeys, each with its values.
  struct RegistrySubkey {
    std::string name;
    std::map<std::string, std::string> values;
  };
  std::map<std::string, std::vector<RegistrySubkey>> registry;
  int family = 0;
  // Keys whose subkey enumeration fails (not "no more") at every index.
  std::set<std::string> failing_enumerations;
  std::vector<std::string> bridges;

  // ---- Platform ----
  uint32_t tick_ms() override { return now_; }
  void sleep_ms(uint32_t ms) override { now_ += ms == 0 ? 1 : ms; }

  platform::SerialOpenResult serial_open(const std::string& name) override;
  void serial_setup_queues(platform::OsHandle port, uint32_t input_size, uint32_t output_size) override;
  bool serial_set_timeouts(platform::OsHandle port, const platform::SerialTimeouts& timeouts) override;
  bool serial_get_timeouts(platform::OsHandle port, platform::SerialTimeouts& timeouts) override;
  bool serial_get_state(platform::OsHandle port, platform::SerialLineState& state) override;
  bool serial_set_state(platform::OsHandle port, const platform::SerialLineState& state) override;
  bool serial_watch_tx_empty(platform::OsHandle port) override;
  void serial_purge(platform::OsHandle port) override;
  platform::Transfer serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) override;
  bool serial_wait_tx_empty(platform::OsHandle port) override;
  platform::Transfer serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) override;
  bool close_handle(platform::OsHandle handle) override;

  bool parallel_acquire(uint16_t base) override;
  uint8_t port_in(uint16_t address) override;
  void port_out(uint16_t address, uint8_t value) override;

  std::vector<std::string> hid_enumerate() override;
  platform::OsHandle hid_open(const char* path) override;
  bool hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) override;
  int32_t hid_feature_report_length(platform::OsHandle device) override;
  bool hid_set_feature(platform::OsHandle device, const uint8_t* report, uint32_t length) override;
  bool hid_get_feature(platform::OsHandle device, uint8_t* report, uint32_t length) override;

  int platform_family() override { return family; }
  platform::RegKey reg_open(const std::string& path) override;
  platform::RegEnum reg_enum_subkey(platform::RegKey key, uint32_t index, std::string& name) override;
  bool reg_value_size(platform::RegKey key, const char* value_name, uint32_t& size) override;
  bool reg_read_string(platform::RegKey key, const char* value_name, std::string& text,
                       uint32_t capacity) override;
  void reg_close(platform::RegKey key) override;
  std::vector<std::string> usb_serial_devices(uint16_t vendor, uint16_t product) override;

 private:
  struct OpenPort {
    PortRecord record;
    bool wired = false;  // a reader answers behind it
  };
  OpenPort* find(platform::OsHandle handle);
  // The next handle to give out, never a reserved one.
  platform::OsHandle take_handle();
  std::string hid_path(size_t device) const;
  struct OpenHid {
    size_t device = 0;
    HidFeatureLink link;
  };
  OpenHid* find_hid(platform::OsHandle handle);
  std::map<platform::OsHandle, OpenHid> hids_;
  int hid_reports_sent_ = 0;
  std::optional<ParallelReader> parallel_;

  VirtualReader& reader_;
  uint32_t now_ = 1000;
  bool fail_timeout_calls_ = false;
  std::vector<platform::SerialTimeouts> timeouts_set_;
  std::set<std::string> reader_ports_;
  std::set<std::string> held_ports_;
  std::set<std::string> empty_ports_;
  std::map<platform::OsHandle, OpenPort> ports_;
  std::vector<std::string> opened_names_;
  static constexpr platform::OsHandle kFirstHandle = 100;
  platform::OsHandle next_handle_ = kFirstHandle;
  bool fail_writes_ = false;
  std::set<platform::OsHandle> hung_up_;
  bool fail_get_state_ = false;
  int wait_tx_empty_calls_ = 0;
  std::vector<uint32_t> write_sizes_;
  bool reuse_handles_ = false;
  std::vector<uint32_t> speeds_set_;
  std::vector<platform::OsHandle> closes_;
  // Registry handles: key path for each open key.
  std::map<platform::RegKey, std::string> open_keys_;
  platform::RegKey next_key_ = 1;
};

}  // namespace yurn::sim
