// SPDX-License-Identifier: MIT
// The Windows platform: the communications API for serial ports, the HID
// class and SetupDi enumeration, the registry, GetTickCount, and direct
// port I/O where the system lets this process use it. Bridges are found
// through the registry alone.
//
// This header includes no system header; the units behind it do.
#pragma once

#include "platform/platform.h"

namespace yurn::platform::win32 {

class Win32Platform : public Platform {
 public:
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

  bool parallel_acquire(uint16_t base) override;
  uint8_t port_in(uint16_t address) override;
  void port_out(uint16_t address, uint8_t value) override;

  std::vector<std::string> hid_enumerate() override;
  OsHandle hid_open(const char* path) override;
  bool hid_attributes(OsHandle device, uint16_t& vendor, uint16_t& product) override;
  int32_t hid_feature_report_length(OsHandle device) override;
  bool hid_set_feature(OsHandle device, const uint8_t* report, uint32_t length) override;
  bool hid_get_feature(OsHandle device, uint8_t* report, uint32_t length) override;

  int platform_family() override;
  RegKey reg_open(const std::string& path) override;
  RegEnum reg_enum_subkey(RegKey key, uint32_t index, std::string& name) override;
  bool reg_value_size(RegKey key, const char* value_name, uint32_t& size) override;
  bool reg_read_string(RegKey key, const char* value_name, std::string& text, uint32_t capacity) override;
  void reg_close(RegKey key) override;
};

}  // namespace yurn::platform::win32
