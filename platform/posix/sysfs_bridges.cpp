// SPDX-License-Identifier: MIT
#include "platform/posix/sysfs_bridges.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <tuple>

#include "platform/posix/numbered_name.h"

namespace yurn::platform::posix {

namespace fs = std::filesystem;

namespace {

// Lists the tty class directory, keeps entries named by a known prefix and a number, and climbs
// from each to the USB device that holds its identity. The matches are sorted before the list is
// cut to its limit, so the cut drops the last in order. Filesystem errors are not reported: they
// drop an entry or end the scan, leaving a shorter or empty list.
constexpr std::array<std::string_view, 2> kUsbTtyPrefixes = {"ttyUSB", "ttyACM"};
constexpr size_t kMaxDevices = 300;
// A tty sits a few directories below its USB device
// (usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0); the walk up never goes further.
constexpr int kMaxLevelsToDevice = 8;

struct TtyName {
  std::string name;
  size_t prefix = 0;  // index in kUsbTtyPrefixes
  unsigned long number = 0;
};

std::optional<TtyName> usb_tty_name(const std::string& name) {
  for (size_t i = 0; i < kUsbTtyPrefixes.size(); ++i) {
    if (const std::optional<unsigned long> number = name_number(name, kUsbTtyPrefixes[i])) {
      return TtyName{name, i, *number};
    }
  }
  return std::nullopt;
}

// A sysfs attribute such as idVendor: four hexadecimal digits and a newline.
std::optional<uint16_t> read_hex_id(const fs::path& file) {
  std::ifstream in(file);
  std::string text;
  if (!in || !std::getline(in, text)) return std::nullopt;
  // The length limit keeps the value within 16 bits, and the character check refuses signs, blanks
  // and an 0x prefix, which strtoul would accept. "1a86" gives 6790.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return std::nullopt;
  }
  return static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// Whether the nearest USB device above a tty has this identity.
bool belongs_to(const fs::path& tty, const fs::path& root, uint16_t vendor, uint16_t product) {
  std::error_code error;
  // Entries of the tty class are symbolic links; only the resolved path has the USB device among
  // its parents.
  fs::path dir = fs::canonical(tty, error);
  if (error) return false;
  for (int level = 0; level < kMaxLevelsToDevice && dir != root && dir.has_relative_path(); ++level) {
    dir = dir.parent_path();
    // Levels without both files, such as the interface directory, are passed over. The first level
    // with both decides, so a hub further up is not compared.
    if (!fs::exists(dir / "idVendor", error) || !fs::exists(dir / "idProduct", error)) continue;
    return read_hex_id(dir / "idVendor") == vendor && read_hex_id(dir / "idProduct") == product;
  }
  return false;
}

}  // namespace

std::vector<std::string> find_usb_serial_devices(const std::string& sysfs_root, uint16_t vendor,
                                                 uint16_t product) {
  std::error_code error;
  // The walk in belongs_to stops by comparing paths with root, so both must be canonical.
  const fs::path root = fs::canonical(sysfs_root, error);
  if (error) return {};
  std::vector<TtyName> found;
  for (fs::directory_iterator it(root / "class" / "tty", error), end; !error && it != end; it.increment(error)) {
    const std::optional<TtyName> tty = usb_tty_name(it->path().filename().string());
    if (tty && belongs_to(it->path(), root, vendor, product)) found.push_back(*tty);
  }
  // The prefix index counts before the number: ttyUSB10 (0, 10) precedes ttyACM0 (1, 0).
  std::sort(found.begin(), found.end(), [](const TtyName& a, const TtyName& b) {
    return std::tie(a.prefix, a.number, a.name) < std::tie(b.prefix, b.number, b.name);
  });
  std::vector<std::string> devices;
  for (const TtyName& tty : found) {
    if (devices.size() == kMaxDevices) break;
    devices.push_back("/dev/" + tty.name);
  }
  return devices;
}

}  // namespace yurn::platform::posix
