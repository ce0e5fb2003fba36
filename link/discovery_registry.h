// SPDX-License-Identifier: MIT
// The registry keys where USB-to-serial bridge drivers record the COM port
// of each bridge instance, one layout per platform family.
#pragma once

#include <cstddef>
#include <vector>

#include "link/discovery_parse.h"

namespace yurn::link {

// Room kept for port numbers in each list of the discovery.
inline constexpr size_t kMaxDiscoveredPorts = 300;

struct RegistryLayout {
  const char* key;         // under the local-machine root
  const char* value_name;  // in each subkey of the key
  PortMarker marker;
};

// The layout of a platform family (1: 9x, 2: NT), or nullptr.
const RegistryLayout* registry_layout(int family);

struct RegistryScan {
  bool ok = false;
  std::vector<int> ports;  // 1-based, in subkey order, at most kMaxDiscoveredPorts
};

// Reads the port of every bridge subkey. A missing key, a subkey that
// cannot be opened, or a value without the port marker fail the scan;
// a subkey without the value is skipped.
RegistryScan scan_registry_ports(int family);

}  // namespace yurn::link
