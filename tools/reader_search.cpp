// SPDX-License-Identifier: MIT
#include "tools/reader_search.h"

#include <vector>

#include "link/discovery.h"
#include "link/transport.h"
#include "tools/os/console.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

constexpr int16_t kFirstSerialPort = 0;  // COM1

// Every reader tells its version; one question and one reply wait, where
// the card state is asked again after a silence.
constexpr int16_t kShortVersion = 10;

bool answers(int32_t handle) {
  uint8_t version[kShortVersion] = {};
  return srd_ver(handle, kShortVersion, version) == YURN_OK;
}

}  // namespace

FoundReader find_reader(int32_t baud) {
  // Asked first, so that the bridge ic_init opens can be named: it takes
  // the first of these that opens.
  const std::vector<std::string> bridges = link::discover_port_names();
  const int32_t handle = ic_init(kFirstSerialPort, baud);
  if (handle <= 0) return {};
  if (&link::transport_for(handle) == &link::kHidTransport) return {handle, "the HID reader"};
  if (!bridges.empty()) return {handle, "the reader on the USB-serial bridge " + bridges.front()};
  if (!answers(handle)) {
    ic_exit(handle);
    return {};
  }
  return {handle, "the reader on COM1 (" + os::device_of_port(kFirstSerialPort) + ")"};
}

}  // namespace yurn::cli
