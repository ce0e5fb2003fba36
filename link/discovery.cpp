// SPDX-License-Identifier: MIT
#include "link/discovery.h"

#include "link/discovery_parse.h"
#include "link/discovery_registry.h"
#include "platform/platform.h"

namespace yurn::link {

namespace {

constexpr int16_t kUnsupportedPlatform = -1;

// Opened exclusively and closed at once: a port another program holds, or
// one that is gone, is no candidate.
bool opens_now(const std::string& name) {
  auto& os = platform::current();
  const platform::SerialOpenResult opened = os.serial_open(name);
  if (opened.status != platform::OpenStatus::kOpened) return false;
  os.close_handle(opened.handle);
  return true;
}

std::vector<std::string> openable_bridge_devices() {
  std::vector<std::string> names;
  for (const std::string& device : platform::current().usb_serial_devices(kBridgeVendor, kBridgeProduct)) {
    if (names.size() == kMaxDiscoveredPorts) break;
    if (opens_now(device)) names.push_back(device);
  }
  return names;
}

}  // namespace

int platform_family() { return platform::current().platform_family(); }

int16_t discover_ports(std::vector<int>& ports) {
  ports.clear();
  const int family = platform_family();
  if (registry_layout(family) == nullptr) return kUnsupportedPlatform;
  const RegistryScan scan = scan_registry_ports(family);
  if (!scan.ok) return 0;
  for (int number : scan.ports) {
    if (opens_now(com_device_name(number))) ports.push_back(number - 1);
  }
  return static_cast<int16_t>(ports.size());
}

std::vector<std::string> discover_port_names() {
  std::vector<int> ports;
  if (discover_ports(ports) == kUnsupportedPlatform) return openable_bridge_devices();
  std::vector<std::string> names;
  names.reserve(ports.size());
  // The candidate is opened by its own name: COM25 is "\\.\COM25", which
  // the caller's port-number table could not express.
  for (int port : ports) names.push_back(com_device_name(port + 1));
  return names;
}

}  // namespace yurn::link
