// SPDX-License-Identifier: MIT
// Exports of the AT88SC101 and AT88SC102: argument widths of the ABI, each
// a call of the secure-memory engine with the card's table. Pointers are
// checked first, as in every export (api/pointer_checks.h).
#include "api/pointer_checks.h"
#include "cards/secure_memory.h"
#include "cards/security/at88sc10x.h"
#include "util/status.h"
#include "yurn_32.h"

namespace {
namespace secure = yurn::cards::secure;
namespace at88sc10x = yurn::cards::at88sc10x;
using yurn::api::missing;
using yurn::status::kNullBuffer;
}  // namespace

extern "C" {

// ---- AT88SC101 ----

int16_t YURN_API srd_101(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  // The check stands before the engine call, so a missing buffer is answered with kNullBuffer and
  // the engine is not entered. The length goes into the check too, unlike for the counters further
  // down, which are a single int16_t.
  if (missing(data, len)) return kNullBuffer;
  // No zone is named, as the 101 exports take none; the field keeps the default of its type.
  // Address and count are both int16_t, so values given by position could be swapped and still
  // compile. With offset 10 and len 8 the engine gets address 10 and count 8.
  return secure::read(icdev, at88sc10x::kCard101, {.address = offset, .count = len}, data);
}
int16_t YURN_API swr_101(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  return secure::write(icdev, at88sc10x::kCard101, {.address = offset, .count = len}, data);
}
// An erase carries no data, so there is no pointer to check. Offset and len go on as the caller
// gave them; judging the range is left to the engine.
int16_t YURN_API ser_101(int32_t icdev, int16_t offset, int16_t len) {
  return secure::erase(icdev, at88sc10x::kCard101, {.address = offset, .count = len});
}
int16_t YURN_API csc_101(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // The same engine function serves the AT88SC1604, whose exports add a code number as the last
  // argument. Leaving it out here makes the parameter's default apply.
  return secure::present_code(icdev, at88sc10x::kCard101, len, code);
}
int16_t YURN_API rsc_101(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::read_code(icdev, at88sc10x::kCard101, len, code);
}
int16_t YURN_API wsc_101(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // This call has the same argument list as present_code, so mixing up the two would compile. One
  // presents a code to the card, the other stores a new one.
  return secure::write_code(icdev, at88sc10x::kCard101, len, code);
}
int16_t YURN_API rsct_101(int32_t icdev, int16_t* counter) {
  // The counter is one int16_t with no length beside it, so the form of the check that takes the
  // pointer alone is used.
  if (missing(counter)) return kNullBuffer;
  return secure::read_code_counter(icdev, at88sc10x::kCard101, counter);
}
int16_t YURN_API cesc_101(int32_t icdev, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  // The erase key is also given without a selector here, while cesc_102 has to name a zone.
  return secure::present_erase_key(icdev, at88sc10x::kCard101, len, key);
}
int16_t YURN_API wesc_101(int32_t icdev, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::write_erase_key(icdev, at88sc10x::kCard101, len, key);
}
int16_t YURN_API resc_101(int32_t icdev, int16_t len, uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::read_erase_key(icdev, at88sc10x::kCard101, len, key);
}
int16_t YURN_API resct_101(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_erase_counter(icdev, at88sc10x::kCard101, counter);
}
int16_t YURN_API clrpr_101(int32_t icdev) {
  return secure::clear_pr_flag(icdev, at88sc10x::kCard101);
}
int16_t YURN_API clrrd_101(int32_t icdev) {
  return secure::clear_rd_flag(icdev, at88sc10x::kCard101);
}
int16_t YURN_API fakefus_101(int32_t icdev, int16_t flag) {
  return secure::fuse_emulation(icdev, at88sc10x::kCard101, flag);
}
int16_t YURN_API psnl_101(int32_t icdev) {
  return secure::personalise(icdev, at88sc10x::kCard101);
}
int16_t YURN_API chk_101(int32_t icdev) {
  // The probe is the card family's own function and takes no table, so kCard101 does not appear.
  // Its result is returned unchanged.
  return at88sc10x::probe_101(icdev);
}

// ---- AT88SC102 ----

int16_t YURN_API srd_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  // Designated initialisers must follow the order in which the fields are declared, so zone has to
  // stay in front of address and count.
  return secure::read(icdev, at88sc10x::kCard102, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API swr_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  return secure::write(icdev, at88sc10x::kCard102, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API ser_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len) {
  return secure::erase(icdev, at88sc10x::kCard102, {.zone = zone, .address = offset, .count = len});
}
int16_t YURN_API csc_102(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::present_code(icdev, at88sc10x::kCard102, len, code);
}
int16_t YURN_API rsc_102(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::read_code(icdev, at88sc10x::kCard102, len, code);
}
int16_t YURN_API wsc_102(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::write_code(icdev, at88sc10x::kCard102, len, code);
}
int16_t YURN_API rsct_102(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_code_counter(icdev, at88sc10x::kCard102, counter);
}
int16_t YURN_API cesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  // The zone moves from second place in the ABI to last place in the engine call. For example,
  // cesc_102(icdev, 2, 4, key) becomes len 4, key, zone 2. Both numbers are int16_t, so the
  // compiler would not notice if they were exchanged.
  return secure::present_erase_key(icdev, at88sc10x::kCard102, len, key, zone);
}
int16_t YURN_API wesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::write_erase_key(icdev, at88sc10x::kCard102, len, key, zone);
}
int16_t YURN_API resc_102(int32_t icdev, int16_t zone, int16_t len, uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::read_erase_key(icdev, at88sc10x::kCard102, len, key, zone);
}
int16_t YURN_API resct_102(int32_t icdev, int16_t zone, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_erase_counter(icdev, at88sc10x::kCard102, counter, zone);
}
int16_t YURN_API clrpr_102(int32_t icdev, int16_t zone) {
  return secure::clear_pr_flag(icdev, at88sc10x::kCard102, zone);
}
int16_t YURN_API clrrd_102(int32_t icdev, int16_t zone) {
  return secure::clear_rd_flag(icdev, at88sc10x::kCard102, zone);
}
int16_t YURN_API fakefus_102(int32_t icdev, int16_t flag) {
  return secure::fuse_emulation(icdev, at88sc10x::kCard102, flag);
}
int16_t YURN_API psnl_102(int32_t icdev) {
  // Only the handle and the table go in, so the table is all that sets this call apart from
  // psnl_101.
  return secure::personalise(icdev, at88sc10x::kCard102);
}
int16_t YURN_API chk_102(int32_t icdev) {
  return at88sc10x::probe_102(icdev);
}

}  // extern "C"
