// SPDX-License-Identifier: MIT
// Exports of the session and the reader's own commands.
#include "api/pointer_checks.h"
#include "session/reader_commands.h"
#include "session/session.h"
#include "state/id_codes.h"
#include "yurn_32.h"

namespace session = yurn::session;
namespace state = yurn::state;

using yurn::api::missing;

extern "C" {

// Returns either a handle or a negative status in one value, so a caller has to test the sign
// before passing the result on as icdev.
int32_t YURN_API ic_init(int16_t port, int32_t baud) {
  return session::ic_init(port, baud);
}
// Unlike ic_init, this call takes a pointer, so it is checked here first. The null status stays
// negative when widened to 32 bits and cannot be mistaken for a handle.
int32_t YURN_API ic_init_dev(const char* device, int32_t baud) {
  if (missing(device)) return yurn::status::kNullBuffer;
  return session::ic_init_dev(device, baud);
}
int16_t YURN_API ic_send_mode(int32_t icdev, int16_t mode) {
  return session::ic_send_mode(icdev, mode);
}
int16_t YURN_API ic_exit(int32_t icdev) {
  return session::ic_exit(icdev);
}
// The two-argument check refuses null only when len is above 0. Null with len 10 stops here, while
// null with len 0 goes on to read_version, whose length check must therefore come before any use
// of data.
int16_t YURN_API srd_ver(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::read_version(icdev, len, data);
}
// With no length argument, the null test is all that can be checked here; the caller must supply
// room for the whole text.
int16_t YURN_API lib_ver(char* data) {
  if (missing(data)) return yurn::status::kNullBuffer;
  return session::library_version(data);
}
int16_t YURN_API get_status0(int32_t icdev, int16_t* state) {
  if (missing(state)) return yurn::status::kNullBuffer;
  return session::get_status0(icdev, state);
}

// sam_power_on forwards to the same session function, so a change to session::turn_on alters both
// exports.
int16_t YURN_API turn_on(int32_t icdev) {
  return session::turn_on(icdev);
}
// Shared with sam_power_down in the same way.
int16_t YURN_API turn_off(int32_t icdev) {
  return session::turn_off(icdev);
}
int16_t YURN_API auto_pull(int32_t icdev) {
  return session::auto_pull(icdev);
}
int16_t YURN_API dv_beep(int32_t icdev, int16_t time10ms) {
  return session::dv_beep(icdev, time10ms);
}
int16_t YURN_API get_status(int32_t icdev, int16_t* state) {
  if (missing(state)) return yurn::status::kNullBuffer;
  return session::get_status(icdev, state);
}
// Only flag is checked here; bit passes through as given, whatever its value.
int16_t YURN_API get_status_DPEx(int32_t icdev, int16_t bit, int16_t* flag) {
  if (missing(flag)) return yurn::status::kNullBuffer;
  return session::get_status_DPEx(icdev, bit, flag);
}
// The pointer test outranks the range checks: null data with len 4 and offset 500 reports the null
// buffer, not the bad address.
int16_t YURN_API srd_eeprom(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::read_memory(icdev, offset, len, data);
}
int16_t YURN_API swr_eeprom(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::write_memory(icdev, offset, len, data);
}
int16_t YURN_API srd_snr(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::read_serial_number(icdev, len, data);
}
int16_t YURN_API swr_snr(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::write_serial_number(icdev, len, data);
}
int16_t YURN_API srd_dvsc(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::read_device_code(icdev, len, data);
}
int16_t YURN_API swr_dvsc(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::write_device_code(icdev, len, data);
}
int16_t YURN_API cmp_dvsc(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return session::compare_device_code(icdev, len, data);
}
int16_t YURN_API setsc_md(int32_t icdev, int16_t mode) {
  return session::set_code_mode(icdev, mode);
}
int16_t YURN_API val_read(int32_t icdev, uint32_t* value) {
  if (missing(value)) return yurn::status::kNullBuffer;
  return session::val_read(icdev, value);
}
int16_t YURN_API val_set(int32_t icdev, uint32_t value) {
  return session::val_set(icdev, value);
}
int16_t YURN_API val_inc(int32_t icdev, uint32_t amount) {
  return session::val_inc(icdev, amount);
}
int16_t YURN_API val_dec(int32_t icdev, uint32_t amount) {
  return session::val_dec(icdev, amount);
}
// The guard uses byte_count, not count, because byte_count says how much is copied from entries:
// count 3 with byte_count 0 and null entries passes. There is no icdev, since the call goes to the
// state code rather than to a reader session.
int16_t YURN_API set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t* entries) {
  if (missing(entries, byte_count)) return yurn::status::kNullBuffer;
  return state::set_code(slot, count, byte_count, entries);
}

}  // extern "C"
