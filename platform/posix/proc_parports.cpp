// SPDX-License-Identifier: MIT
#include "platform/posix/proc_parports.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/posix/numbered_name.h"

namespace yurn::platform::posix {

namespace fs = std::filesystem;

namespace {

// Scans the port directories under proc_root, reads the base address of each candidate and builds
// the /dev path from the number of the match.
constexpr std::string_view kParportPrefix = "parport";

// The first number of base-addr: the base in decimal ("888\t1912": the
// ECP registers' base follows).
std::optional<unsigned long> base_address(const fs::path& file) {
  std::ifstream in(file);
  unsigned long base = 0;
  if (!(in >> base)) return std::nullopt;
  return base;
}

}  // namespace

std::string find_parport_device(const std::string& proc_root, uint16_t base) {
  std::error_code error;
  std::optional<unsigned long> chosen;
  const fs::path ports = fs::path(proc_root) / "sys" / "dev" / "parport";
  for (fs::directory_iterator it(ports, error), end; !error && it != end; it.increment(error)) {
    const std::optional<unsigned long> number = name_number(it->path().filename().string(), kParportPrefix);
    // Directory order is unspecified, so the scan goes on after a match and a lower number
    // replaces it; higher ones are skipped before their file is opened.
    if (!number || (chosen && *chosen < *number)) continue;
    // A missing or unreadable file gives nullopt, which equals no base.
    if (base_address(it->path() / "base-addr") == base) chosen = number;
  }
  return chosen ? "/dev/parport" + std::to_string(*chosen) : std::string();
}

}  // namespace yurn::platform::posix
