// SPDX-License-Identifier: MIT
#include "platform/posix/proc_parports.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace yurn::platform::posix {

namespace fs = std::filesystem;

namespace {

constexpr char kParportPrefix[] = "parport";
constexpr size_t kParportPrefixLength = sizeof kParportPrefix - 1;
// Port numbers are small; a longer digit string is no port directory.
constexpr size_t kMaxNumberDigits = 4;

// N of a "parportN" directory; nothing for "default" and the like.
std::optional<unsigned long> port_number(const std::string& name) {
  if (name.size() <= kParportPrefixLength || name.compare(0, kParportPrefixLength, kParportPrefix) != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(kParportPrefixLength);
  if (digits.size() > kMaxNumberDigits || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::strtoul(digits.c_str(), nullptr, 10);
}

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
    const std::optional<unsigned long> number = port_number(it->path().filename().string());
    if (!number || (chosen && *chosen < *number)) continue;
    if (base_address(it->path() / "base-addr") == base) chosen = number;
  }
  return chosen ? "/dev/parport" + std::to_string(*chosen) : std::string();
}

}  // namespace yurn::platform::posix
