// SPDX-License-Identifier: MIT
#include "pcsc/reader_link.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "link/transport.h"
#include "pcsc/device_name.h"
#include "session/session.h"

namespace yurn::pcsc {
namespace {

// Opens write the library's process-wide values (its link kind, the HID
// settings): one at a time, whichever reader's thread opens.
std::mutex& opening() {
  static std::mutex& lock = *new std::mutex;
  return lock;
}

}  // namespace

bool ReaderLink::open_with(std::function<int32_t()> open, LinkKind kind) {
  open_ = std::move(open);
  kind_ = kind;
  return reopen();
}

bool ReaderLink::open_device(std::string_view name) {
  if (name == kHidReaderName) return open_with(session::open_hid_reader, LinkKind::kHid);
  const std::optional<DeviceName> device = parse_device_name(name);
  if (!device) return false;
  return open_with([path = device->path, speed = device->speed] { return session::ic_init_dev(path.c_str(), speed); },
                   LinkKind::kByte);
}

bool ReaderLink::open_port(int16_t port) {
  return open_with([port] { return session::open_port_checked(port, kDefaultSpeed); }, LinkKind::kByte);
}

bool ReaderLink::reopen() {
  drop();
  if (!open_) return false;
  std::lock_guard guard(opening());
  const int32_t handle = open_();
  if (handle <= 0) return false;
  handle_ = handle;
  return true;
}

void ReaderLink::drop() {
  if (handle_ <= 0) return;
  // The close goes over this reader's own link, whatever the process's is.
  const link::ThreadLinkKind own_link(kind_);
  (void)session::ic_exit(handle_);
  handle_ = 0;
}

void ReaderLink::close() {
  drop();
  open_ = nullptr;
}

}  // namespace yurn::pcsc
