// SPDX-License-Identifier: MIT
#include "pcsc/device_name.h"

#include <array>
#include <charconv>

#include "link/send_mode.h"
#include "session/session.h"
#include "util/status.h"

namespace yurn::pcsc {
namespace {

// Index = the library's port number.
constexpr std::array<uint32_t, 4> kSerialChannels{0x0103F8, 0x0102F8, 0x0103E8, 0x0102E8};

}  // namespace

std::optional<DeviceName> parse_device_name(std::string_view name) {
  // The suffix comes off first, because the search for the last colon below would otherwise take
  // "burst" for the speed.
  const bool burst = name.ends_with(kBurstSuffix);
  if (burst) name.remove_suffix(kBurstSuffix.size());
  // Without a colon, substr takes the whole name and the default speed stays. "/dev/ttyUSB0:9600"
  // splits into "/dev/ttyUSB0" and 9600.
  const size_t colon = name.rfind(':');
  DeviceName device{std::string(name.substr(0, colon)), kDefaultSpeed, burst};
  if (colon != std::string_view::npos) {
    const std::string_view speed = name.substr(colon + 1);
    const char* end = speed.data() + speed.size();
    const auto [stop, error] = std::from_chars(speed.data(), end, device.speed);
    // from_chars stops at the first character that is no digit, so "9600x" leaves stop short of
    // end and is refused. A number too large for int32_t sets error.
    if (speed.empty() || error != std::errc() || stop != end || device.speed <= 0) return std::nullopt;
  }
  if (device.path.empty()) return std::nullopt;
  return device;
}

int32_t open_device_name(const DeviceName& device) {
  const int32_t handle = session::ic_init_dev(device.path.c_str(), device.speed);
  // A handle of 0 or below is the open's own failure and goes back unchanged.
  if (handle <= 0 || !device.burst) return handle;
  const StatusCode switched = session::ic_send_mode(handle, static_cast<int16_t>(link::SendMode::kWholeRequest));
  if (switched == status::kOk) return handle;
  (void)session::ic_exit(handle);
  return switched;
}

std::optional<int16_t> port_of_channel(uint32_t channel) {
  for (size_t port = 0; port < kSerialChannels.size(); ++port) {
    if (kSerialChannels[port] == channel) return static_cast<int16_t>(port);
  }
  return std::nullopt;
}

}  // namespace yurn::pcsc
