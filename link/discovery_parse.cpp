// SPDX-License-Identifier: MIT
#include "link/discovery_parse.h"

#include <cstdio>

namespace yurn::link {

namespace {

constexpr std::string_view kFriendlyMarker = "(COM";
constexpr std::string_view kFriendlyEnd = ")";
constexpr std::string_view kPortNameMarker = "COM";
constexpr int kDeviceNamespaceFrom = 10;

// A port number written as decimal digits and nothing else; 0 otherwise.
int port_number(std::string_view digits) {
  if (digits.empty()) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > kHighestComPort) return 0;  // also keeps long digit runs from overflowing
  }
  return value >= kLowestComPort ? value : 0;
}

}  // namespace

ParsedPort parse_port_text(std::string_view text, PortMarker marker) {
  ParsedPort parsed;
  const std::string_view wanted = marker == PortMarker::kFriendlyName ? kFriendlyMarker : kPortNameMarker;
  const size_t at = text.find(wanted);
  if (at == std::string_view::npos) return parsed;
  parsed.has_marker = true;
  std::string_view rest = text.substr(at + wanted.size());
  if (marker == PortMarker::kFriendlyName) {
    const size_t end = rest.find(kFriendlyEnd);
    if (end == std::string_view::npos) return parsed;  // no ")": the number never ends
    rest = rest.substr(0, end);
  }
  parsed.number = port_number(rest);
  return parsed;
}

std::string com_device_name(int number) {
  char name[24];  // "\\.\COM" and any int
  if (number < kDeviceNamespaceFrom) {
    std::snprintf(name, sizeof name, "COM%d", number);
  } else {
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", number);
  }
  return name;
}

}  // namespace yurn::link
