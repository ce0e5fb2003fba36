// SPDX-License-Identifier: MIT
// Exports of the AT88SC1604, 1604B and 1604C: argument widths of the ABI,
// each a call of the secure-memory engine with the variant's table. Pointers
// are checked first, as in every export (api/pointer_checks.h). The
// 1604B's and 1604C's fuse emulation and personalisation are one operation
// (the same frames), run with the 1604B's table under both names.
#include "api/pointer_checks.h"
#include "cards/secure_memory.h"
#include "cards/security/at88sc1604.h"
#include "util/status.h"
#include "yurn_32.h"

namespace {
namespace secure = yurn::cards::secure;
namespace at88sc1604 = yurn::cards::at88sc1604;
using yurn::api::missing;
using yurn::status::kNullBuffer;
}  // namespace

extern "C" {

// ---- AT88SC1604 ----

int16_t YURN_API srd_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  // Only the buffer is judged here. The zone and the offset are not looked at, so a bad value in
  // either is for the engine to answer.
  if (missing(data, len)) return kNullBuffer;
  // The table constant is what ties the call to the variant. The 1604, 1604B and 1604C exports of
  // this operation are otherwise alike, so a body copied from one to another compiles even with
  // the wrong table.
  return secure::read(icdev, at88sc1604::kCard1604, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API swr_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  return secure::write(icdev, at88sc1604::kCard1604, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API ser_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len) {
  // The zone, offset and len form the same kind of range as in a read or write, so an area written
  // by swr_1604 is erased by passing the same three numbers.
  return secure::erase(icdev, at88sc1604::kCard1604, {.zone = zone, .address = offset, .count = len});
}
int16_t YURN_API csc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // This card's codes are picked by number, which the ABI puts before the length and the engine
  // takes last. A call with number 1 and len 2 arrives as len 2, code, number 1. Both are int16_t,
  // so an exchange would go unnoticed by the compiler.
  return secure::present_code(icdev, at88sc1604::kCard1604, len, code, number);
}
int16_t YURN_API rsc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // The engine learns nothing of the buffer's size except len, so the caller must provide room for
  // at least that many bytes.
  return secure::read_code(icdev, at88sc1604::kCard1604, len, code, number);
}
int16_t YURN_API wsc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // The number must name the code to be replaced. It has the same place and type as in csc_1604,
  // so one number means the same selection when presenting, reading and writing.
  return secure::write_code(icdev, at88sc1604::kCard1604, len, code, number);
}
int16_t YURN_API rsct_1604(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  // The counter belongs to one code, so the number goes along. It follows the pointer here, though
  // it stands before it in the ABI.
  return secure::read_code_counter(icdev, at88sc1604::kCard1604, counter, number);
}
int16_t YURN_API cesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  // The last engine parameter is a general selector: the AT88SC102 exports fill it with a zone,
  // these fill it with the number of the erase key.
  return secure::present_erase_key(icdev, at88sc1604::kCard1604, len, key, number);
}
int16_t YURN_API wesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::write_erase_key(icdev, at88sc1604::kCard1604, len, key, number);
}
int16_t YURN_API resc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::read_erase_key(icdev, at88sc1604::kCard1604, len, key, number);
}
int16_t YURN_API resct_1604(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  // Erase keys have counters of their own, read by a different engine function from the one behind
  // rsct_1604. The arguments are the same, so only the function name keeps the two apart.
  return secure::read_erase_counter(icdev, at88sc1604::kCard1604, counter, number);
}
int16_t YURN_API clrpr_1604(int32_t icdev, int16_t zone) {
  // The flags are selected by zone, as the data calls are, and not by the number used for codes
  // and erase keys.
  return secure::clear_pr_flag(icdev, at88sc1604::kCard1604, zone);
}
int16_t YURN_API clrrd_1604(int32_t icdev, int16_t zone) {
  return secure::clear_rd_flag(icdev, at88sc1604::kCard1604, zone);
}
int16_t YURN_API fakefus_1604(int32_t icdev, int16_t flag) {
  // The flag is passed on as the full int16_t, neither narrowed nor checked, so its meaning is
  // settled in the engine.
  return secure::fuse_emulation(icdev, at88sc1604::kCard1604, flag);
}
int16_t YURN_API psnl_1604(int32_t icdev) {
  return secure::personalise(icdev, at88sc1604::kCard1604);
}
int16_t YURN_API chk_1604(int32_t icdev) {
  // Each of the three variants has a probe function of its own, which takes the handle alone. The
  // variant is therefore chosen by the function name here and not by a table.
  return at88sc1604::probe_1604(icdev);
}

// ---- AT88SC1604B ----

int16_t YURN_API srd_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  // From here on the calls repeat the 1604 pattern with the 1604B's table. C linkage allows no
  // overloads, so every variant needs its own set of names.
  return secure::read(icdev, at88sc1604::kCard1604B, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API swr_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  return secure::write(icdev, at88sc1604::kCard1604B, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API ser_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len) {
  // There is no buffer to check, so the engine is called at once and any refusal comes from there.
  return secure::erase(icdev, at88sc1604::kCard1604B, {.zone = zone, .address = offset, .count = len});
}
int16_t YURN_API csc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // The number again moves behind the code pointer, as in csc_1604.
  return secure::present_code(icdev, at88sc1604::kCard1604B, len, code, number);
}
int16_t YURN_API rsc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::read_code(icdev, at88sc1604::kCard1604B, len, code, number);
}
int16_t YURN_API wsc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // The code is only read from the caller's memory, hence the const pointer; rsc_1604b needs a
  // writable one because the engine fills it.
  return secure::write_code(icdev, at88sc1604::kCard1604B, len, code, number);
}
int16_t YURN_API rsct_1604b(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_code_counter(icdev, at88sc1604::kCard1604B, counter, number);
}
int16_t YURN_API cesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  // Presenting an erase key and presenting a code take the same arguments, so the function name
  // alone decides which secret the bytes are treated as.
  return secure::present_erase_key(icdev, at88sc1604::kCard1604B, len, key, number);
}
int16_t YURN_API wesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::write_erase_key(icdev, at88sc1604::kCard1604B, len, key, number);
}
int16_t YURN_API resc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::read_erase_key(icdev, at88sc1604::kCard1604B, len, key, number);
}
int16_t YURN_API resct_1604b(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  // The engine stores the result through the pointer, while the returned int16_t is the status. A
  // caller has to look at the status before using the counter.
  return secure::read_erase_counter(icdev, at88sc1604::kCard1604B, counter, number);
}
int16_t YURN_API clrpr_1604b(int32_t icdev, int16_t zone) {
  return secure::clear_pr_flag(icdev, at88sc1604::kCard1604B, zone);
}
int16_t YURN_API clrrd_1604b(int32_t icdev, int16_t zone) {
  return secure::clear_rd_flag(icdev, at88sc1604::kCard1604B, zone);
}
int16_t YURN_API fakefus_1604b(int32_t icdev, int16_t flag) {
  return secure::fuse_emulation(icdev, at88sc1604::kCard1604B, flag);
}
int16_t YURN_API psnl_1604b(int32_t icdev) {
  // This call and the fuse emulation above also serve the 1604C exports, so a change to how the
  // 1604B's table drives them reaches both variants.
  return secure::personalise(icdev, at88sc1604::kCard1604B);
}
int16_t YURN_API chk_1604b(int32_t icdev) {
  return at88sc1604::probe_1604b(icdev);
}

// ---- AT88SC1604C ----

int16_t YURN_API srd_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  // The 1604C has its own table for data, codes, erase keys and flags; the fuse emulation and
  // personalisation further down are the exceptions.
  return secure::read(icdev, at88sc1604::kCard1604C, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API swr_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return kNullBuffer;
  return secure::write(icdev, at88sc1604::kCard1604C, {.zone = zone, .address = offset, .count = len}, data);
}
int16_t YURN_API ser_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len) {
  return secure::erase(icdev, at88sc1604::kCard1604C, {.zone = zone, .address = offset, .count = len});
}
int16_t YURN_API csc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  // Same reordering as in the other variants: number 2 with len 3 arrives as len 3, code, number
  // 2.
  return secure::present_code(icdev, at88sc1604::kCard1604C, len, code, number);
}
int16_t YURN_API rsc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::read_code(icdev, at88sc1604::kCard1604C, len, code, number);
}
int16_t YURN_API wsc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return kNullBuffer;
  return secure::write_code(icdev, at88sc1604::kCard1604C, len, code, number);
}
int16_t YURN_API rsct_1604c(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_code_counter(icdev, at88sc1604::kCard1604C, counter, number);
}
int16_t YURN_API cesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::present_erase_key(icdev, at88sc1604::kCard1604C, len, key, number);
}
int16_t YURN_API wesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  return secure::write_erase_key(icdev, at88sc1604::kCard1604C, len, key, number);
}
int16_t YURN_API resc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t* key) {
  if (missing(key, len)) return kNullBuffer;
  // The key is written into the caller's buffer, so the check has to precede this call; len also
  // bounds how much the caller must have reserved.
  return secure::read_erase_key(icdev, at88sc1604::kCard1604C, len, key, number);
}
int16_t YURN_API resct_1604c(int32_t icdev, int16_t number, int16_t* counter) {
  if (missing(counter)) return kNullBuffer;
  return secure::read_erase_counter(icdev, at88sc1604::kCard1604C, counter, number);
}
int16_t YURN_API clrpr_1604c(int32_t icdev, int16_t zone) {
  // A zone goes in, although the neighbouring calls for codes and keys pass a number in the same
  // last place.
  return secure::clear_pr_flag(icdev, at88sc1604::kCard1604C, zone);
}
int16_t YURN_API clrrd_1604c(int32_t icdev, int16_t zone) {
  return secure::clear_rd_flag(icdev, at88sc1604::kCard1604C, zone);
}
int16_t YURN_API fakefus_1604c(int32_t icdev, int16_t flag) {
  // Putting kCard1604C here for the sake of symmetry would make the emulation depend on that
  // table's entries, which the other name does not use.
  return secure::fuse_emulation(icdev, at88sc1604::kCard1604B, flag);
}
int16_t YURN_API psnl_1604c(int32_t icdev) {
  return secure::personalise(icdev, at88sc1604::kCard1604B);
}
int16_t YURN_API chk_1604c(int32_t icdev) {
  // The probe stays specific to the 1604C even though personalisation is shared, so the check can
  // still answer for this variant separately.
  return at88sc1604::probe_1604c(icdev);
}

}  // extern "C"
