// SPDX-License-Identifier: MIT
// How pcscd's reader is reached: a serial device by name, the USB HID
// reader, or a serial port of the library's numbering. The link kind is
// the reader's own, so readers on links of different kinds work side by
// side in one pcscd; and a reader whose line went away is opened again
// the way it was first opened.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "link/transport.h"

#include "util/types.h"

namespace yurn::pcsc {

// The DEVICENAME of the USB HID reader, in pcscd's own form for USB devices.
inline constexpr std::string_view kHidReaderName = "usb:10c4/82cd";

class ReaderLink {
 public:
  // "DEVICE[:SPEED]" of a serial device, or kHidReaderName; false when the
  // name is malformed or the open failed.
  bool open_device(std::string_view name);
  // Serial port 0 to 3 of the library's numbering (COM1 to COM4).
  bool open_port(int16_t port);
  // Opens the reader again as it was first opened; false while it cannot
  // be (the line is still gone), or when it never was.
  bool reopen();
  // Closes the handle; reopen() may bring it back.
  void drop();
  // Closes the handle for good.
  void close();

  bool is_open() const { return handle_ > 0; }
  DeviceHandle handle() const { return handle_; }
  // The link kind every exchange of this reader uses.
  LinkKind kind() const { return kind_; }

 private:
  bool open_with(std::function<int32_t()> open, LinkKind kind);

  std::function<int32_t()> open_;
  DeviceHandle handle_ = 0;
  LinkKind kind_ = LinkKind::kByte;
};

}  // namespace yurn::pcsc
