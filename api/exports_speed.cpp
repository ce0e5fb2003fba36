// SPDX-License-Identifier: MIT
// Exports of the reader's speed and handshake variant.
#include "session/reader_speed.h"
#include "yurn_32.h"

namespace session = yurn::session;

extern "C" {

int16_t YURN_API set_baud(int32_t icdev, int32_t baud) {
  return session::set_baud(icdev, baud);
}
int32_t YURN_API chk_baud(int16_t port) {
  return session::chk_baud(port);
}
int32_t YURN_API auto_init(int16_t port, int32_t baud) {
  return session::auto_init(port, baud);
}
int32_t YURN_API Init_45(int16_t base) {
  return session::init_45(static_cast<uint16_t>(base));
}

}  // extern "C"
