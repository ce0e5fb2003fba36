// SPDX-License-Identifier: MIT
#include "link/discovery_registry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace yurn::link {

namespace {

constexpr char k9xKey[] = "Enum\\USB\\AU9720";
constexpr char kNtKey[] = "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_058f&Pid_9720";
constexpr RegistryLayout k9xLayout{k9xKey, "PortName", PortMarker::kPortName};
constexpr RegistryLayout kNtLayout{kNtKey, "FriendlyName", PortMarker::kFriendlyName};

// A registry key name holds at most 255 characters.
constexpr size_t kMaxSubkeyName = 255;
// Friendly names and port names are short; a longer value is read this far.
constexpr uint32_t kMaxValueText = 1024;
// An enumeration that fails at the same index this many times in a row
// is taken as ended.
constexpr int kEnumAttempts = 3;

// The longest key path: the longest layout key and its terminator, a
// backslash, a subkey name.
constexpr size_t kKeyPathCapacity = std::max(sizeof k9xKey, sizeof kNtKey) + 1 + kMaxSubkeyName;

// "key\subkey" into path; false when it would not fit.
bool subkey_path(const char* key, const std::string& subkey, std::array<char, kKeyPathCapacity>& path) {
  if (subkey.size() > kMaxSubkeyName) return false;
  const int written = std::snprintf(path.data(), path.size(), "%s\\%s", key, subkey.c_str());
  return written >= 0 && static_cast<size_t>(written) < path.size();
}

enum class SubkeyOutcome { kNoValue, kPort, kNoPort, kFailed };

// Opens one bridge subkey and reads its port.
SubkeyOutcome read_subkey_port(const RegistryLayout& layout, const std::string& subkey, int& number) {
  auto& os = platform::current();
  std::array<char, kKeyPathCapacity> path{};
  if (!subkey_path(layout.key, subkey, path)) return SubkeyOutcome::kFailed;
  const platform::RegKey key = os.reg_open(path.data());
  if (key == 0) return SubkeyOutcome::kFailed;

  SubkeyOutcome outcome = SubkeyOutcome::kNoValue;
  uint32_t size = 0;
  std::string text;
  if (os.reg_value_size(key, layout.value_name, size) &&
      os.reg_read_string(key, layout.value_name, text, std::min(size, kMaxValueText) + 1)) {
    const ParsedPort parsed = parse_port_text(text, layout.marker);
    number = parsed.number;
    outcome = !parsed.has_marker ? SubkeyOutcome::kFailed
                                 : (parsed.number != 0 ? SubkeyOutcome::kPort : SubkeyOutcome::kNoPort);
  }
  os.reg_close(key);
  return outcome;
}

}  // namespace

const RegistryLayout* registry_layout(int family) {
  switch (family) {
    case 1: return &k9xLayout;
    case 2: return &kNtLayout;
    default: return nullptr;
  }
}

RegistryScan scan_registry_ports(int family) {
  RegistryScan scan;
  const RegistryLayout* layout = registry_layout(family);
  if (layout == nullptr) return scan;
  auto& os = platform::current();
  const platform::RegKey key = os.reg_open(layout->key);
  if (key == 0) return scan;

  int failures = 0;
  for (uint32_t index = 0; scan.ports.size() < kMaxDiscoveredPorts;) {
    std::string subkey;
    const platform::RegEnum entry = os.reg_enum_subkey(key, index, subkey);
    if (entry == platform::RegEnum::kNoMore) break;
    if (entry == platform::RegEnum::kError) {
      // Asked again at the same index, but not for ever.
      if (++failures >= kEnumAttempts) break;
      continue;
    }
    failures = 0;
    ++index;
    int number = 0;
    const SubkeyOutcome outcome = read_subkey_port(*layout, subkey, number);
    if (outcome == SubkeyOutcome::kFailed) {
      // Nothing found so far counts.
      os.reg_close(key);
      scan.ports.clear();
      return scan;
    }
    if (outcome == SubkeyOutcome::kPort) scan.ports.push_back(number);
  }
  os.reg_close(key);
  scan.ok = true;
  return scan;
}

}  // namespace yurn::link
