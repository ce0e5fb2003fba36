// SPDX-License-Identifier: MIT
#include "session/session.h"

#include <algorithm>
#include <cstring>

#include "link/discovery.h"
#include "link/exchange.h"
#include "link/hid.h"
#include "link/parallel.h"
#include "link/send_mode.h"
#include "link/serial.h"
#include "link/transport.h"
#include "session/card_state.h"
#include "state/process_values.h"

namespace yurn::session {

namespace {

// Finds and opens a reader, then reads its version and card state. ic_init takes the first that
// opens of a HID reader, a discovered serial bridge and the port the caller named, so port and
// speed have no effect when one of the first two is there. ic_init and ic_init_dev record the kind
// of link in the process-wide values for the exchanges that follow. Reading a version can also
// switch on whole-page mode, which nothing here switches off again.
constexpr uint8_t kCommandVersion = 0xB0;
constexpr int16_t kShortVersion = 10;
constexpr int16_t kLongVersion = 18;
constexpr uint32_t kHidReplyTimeoutMs = 5000;
constexpr uint32_t kHidPollIntervalMs = 0;
constexpr char kWholePageReader[] = "RDSPC";
constexpr char kWholePageNibbleReader[] = "SRD1";

void set_link_kind(LinkKind kind) { process_values().link_kind = static_cast<int32_t>(kind); }

// True when the first `copied` bytes received begin with `prefix`.
bool received_prefix(const uint8_t* bytes, int copied, const char* prefix) {
  // The length is tested first, so that a version cut short is not compared beyond the bytes
  // received.
  const auto length = static_cast<int>(std::strlen(prefix));
  return copied >= length && std::memcmp(bytes, prefix, static_cast<size_t>(length)) == 0;
}

int32_t open_parallel(uint16_t base, int32_t speed) {
  // The exchanges below travel over the byte link whatever came before.
  set_link_kind(LinkKind::kByte);
  if (!link::parallel_open(base)) return status::kNoLink;
  const auto variant = speed == 1 ? link::ParallelVariant::kByte : link::ParallelVariant::kNibble;
  const DeviceHandle handle = link::parallel_handle(variant);
  uint8_t version[kShortVersion] = {};
  int copied = 0;
  // A failed version read is not final: a reader whose card state reports 0x83 is still accepted.
  // copied is then 0, so the prefix test below does not match.
  if (read_version(handle, kShortVersion, version, &copied) != status::kOk) {
    int16_t state = 0;
    if (get_status0(handle, &state) != status::kReaderStatus83) return status::kNoLink;
  }
  if (variant == link::ParallelVariant::kNibble && received_prefix(version, copied, kWholePageNibbleReader)) {
    process_values().whole_page_mode = true;
  }
  return handle;
}

}  // namespace

// Unlike open_port_plain, the parallel branch exchanges data with the reader before it hands out a
// handle.
int32_t open_port_checked(int16_t port, int32_t speed) {
  if (port <= kHighestSerialPort) return link::serial_open(port, speed);
  return open_parallel(static_cast<uint16_t>(port), speed);
}

DeviceHandle open_hid_reader() {
  return link::hid_find_device(link::kHidVendor, link::kHidProduct, kHidReplyTimeoutMs, kHidPollIntervalMs);
}

int32_t ic_init(int16_t port, int32_t speed) {
  const DeviceHandle hid = open_hid_reader();
  if (hid != 0) {
    set_link_kind(LinkKind::kHid);
    return hid;
  }
  // Bridges are opened by the name discovery found, so a number from the
  // discovery never reaches the parallel-port branch.
  for (const std::string& name : link::discover_port_names()) {
    const int32_t opened = link::serial_open_name(name, kBridgeSpeed, link::SerialProfile::kSession);
    if (opened > 0) {
      set_link_kind(LinkKind::kByte);
      return opened;
    }
  }
  const int32_t opened = open_port_checked(port, speed);
  if (opened == 0) return status::kNoLink;
  set_link_kind(LinkKind::kByte);
  return opened;
}

// Looks for neither a HID reader nor a bridge: only the named device is opened, and its failure
// code is returned as it is.
int32_t ic_init_dev(const char* device, int32_t speed) {
  if (device == nullptr || *device == '\0') return status::kNoLink;
  const int32_t opened = link::serial_open_name(device, speed, link::SerialProfile::kSession);
  set_link_kind(LinkKind::kByte);
  return opened;
}

StatusCode ic_send_mode(DeviceHandle handle, int16_t mode) { return link::set_send_mode(handle, mode); }

StatusCode ic_exit(DeviceHandle handle) { return link::transport_for(handle).close(handle); }

StatusCode read_version(DeviceHandle handle, int16_t length, uint8_t* out, int* copied) {
  if (copied != nullptr) *copied = 0;
  // Only 10 and 18 are accepted, and out must have room for that many bytes.
  if (length != kShortVersion && length != kLongVersion) return status::kBadLength;
  const auto request = link::RequestFrame::with_count(kCommandVersion, link::kReaderTarget,
                                                      link::AddressField::none(), static_cast<uint16_t>(length));
  link::ReplyFrame reply;
  const StatusCode result = link::transact(handle, request, reply);
  if (result != status::kOk) return result;
  // The reader may send a shorter version than asked: copy what came, as
  // far as the low byte of the reply length says.
  const int n = std::min<int>(length, reply.raw()[3]);
  // Bytes past n are left untouched: if 18 are asked for and 10 come, the last 8 of out keep their
  // contents.
  std::memcpy(out, reply.data().data(), static_cast<size_t>(n));
  if (copied != nullptr) *copied = n;
  if (received_prefix(out, n, kWholePageReader)) process_values().whole_page_mode = true;
  return status::kOk;
}

StatusCode library_version(char* out) {
  // sizeof counts the terminating zero, so out needs room for 20 bytes: 19 characters and the
  // zero.
  std::memcpy(out, kLibraryVersion, sizeof kLibraryVersion);
  return status::kOk;
}

StatusCode get_status0(DeviceHandle handle, int16_t* state) {
  uint8_t raw = 0;
  const StatusCode result = read_card_state_byte(handle, CardStateRetry::kLinkFailuresOnly, raw);
  if (result != status::kOk) return result;
  *state = card_state_number(raw);
  return status::kOk;
}

}  // namespace yurn::session
