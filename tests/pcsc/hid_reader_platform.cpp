// SPDX-License-Identifier: MIT
// For a test build of the driver only: the USB HID reader is an in-process
// virtual reader (an SLE4442 in it), every other call goes to the system,
// so one pcscd drives a HID reader and a serial one (yurn-sim) at once. The
// platform is installed when pcscd loads the driver.
#include <mutex>
#include <set>

#include "platform/platform.h"
#include "sim/card_model.h"
#include "sim/sim_platform.h"
#include "sim/virtual_reader.h"

namespace yurn::testing {
namespace {

class HidReaderPlatform : public platform::Platform {
 public:
  HidReaderPlatform() : system_(platform::native()) {
    reader_.insert_card(sim::make_card("sle4442"));
    hid_.hid_devices = {sim::SimPlatform::HidDevice{}};
  }

  // The virtual reader's replies come due on its own clock: each wait moves it on.
  uint32_t tick_ms() override { return system_.tick_ms(); }
  void sleep_ms(uint32_t ms) override {
    {
      const std::lock_guard guard(lock_);
      hid_.sleep_ms(ms);
    }
    system_.sleep_ms(ms);
  }

  platform::SerialOpenResult serial_open(const std::string& name) override { return system_.serial_open(name); }
  void serial_setup_queues(platform::OsHandle port, uint32_t input_size, uint32_t output_size) override {
    system_.serial_setup_queues(port, input_size, output_size);
  }
  bool serial_set_timeouts(platform::OsHandle port, const platform::SerialTimeouts& timeouts) override {
    return system_.serial_set_timeouts(port, timeouts);
  }
  bool serial_get_timeouts(platform::OsHandle port, platform::SerialTimeouts& timeouts) override {
    return system_.serial_get_timeouts(port, timeouts);
  }
  bool serial_get_state(platform::OsHandle port, platform::SerialLineState& state) override {
    return system_.serial_get_state(port, state);
  }
  bool serial_set_state(platform::OsHandle port, const platform::SerialLineState& state) override {
    return system_.serial_set_state(port, state);
  }
  bool serial_watch_tx_empty(platform::OsHandle port) override { return system_.serial_watch_tx_empty(port); }
  void serial_purge(platform::OsHandle port) override { system_.serial_purge(port); }
  platform::Transfer serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) override {
    return system_.serial_write(port, bytes, count);
  }
  bool serial_wait_tx_empty(platform::OsHandle port) override { return system_.serial_wait_tx_empty(port); }
  platform::Transfer serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) override {
    return system_.serial_read(port, bytes, count);
  }
  bool close_handle(platform::OsHandle handle) override {
    const std::lock_guard guard(lock_);
    if (hid_handles_.erase(handle) != 0) return hid_.close_handle(handle);
    return system_.close_handle(handle);
  }

  bool parallel_acquire(uint16_t base) override { return system_.parallel_acquire(base); }
  uint8_t port_in(uint16_t address) override { return system_.port_in(address); }
  void port_out(uint16_t address, uint8_t value) override { system_.port_out(address, value); }

  std::vector<std::string> hid_enumerate() override {
    const std::lock_guard guard(lock_);
    return hid_.hid_enumerate();
  }
  platform::OsHandle hid_open(const char* path) override {
    const std::lock_guard guard(lock_);
    const platform::OsHandle handle = hid_.hid_open(path);
    if (handle != platform::kInvalidHandle) hid_handles_.insert(handle);
    return handle;
  }
  bool hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) override {
    const std::lock_guard guard(lock_);
    return hid_.hid_attributes(device, vendor, product);
  }
  int32_t hid_feature_report_length(platform::OsHandle device) override {
    const std::lock_guard guard(lock_);
    return hid_.hid_feature_report_length(device);
  }
  bool hid_set_feature(platform::OsHandle device, const uint8_t* report, uint32_t length) override {
    const std::lock_guard guard(lock_);
    return hid_.hid_set_feature(device, report, length);
  }
  bool hid_get_feature(platform::OsHandle device, uint8_t* report, uint32_t length) override {
    const std::lock_guard guard(lock_);
    return hid_.hid_get_feature(device, report, length);
  }

 private:
  platform::Platform& system_;
  std::mutex lock_;
  sim::VirtualReader reader_;
  sim::SimPlatform hid_{reader_};
  std::set<platform::OsHandle> hid_handles_;
};

// Never destroyed: pcscd's reader threads may still call in at its exit.
[[maybe_unused]] const bool installed = [] {
  platform::install(new HidReaderPlatform);
  return true;
}();

}  // namespace
}  // namespace yurn::testing
