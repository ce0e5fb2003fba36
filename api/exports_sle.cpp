// SPDX-License-Identifier: MIT
// Exports of the SLE memory-card families: argument widths of the ABI,
// each a call of its family's code. Second names call the same code as
// their first name.
#include "api/pointer_checks.h"
#include "cards/memory/sle4404.h"
#include "cards/memory/sle4406.h"
#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "cards/secure_memory.h"
#include "yurn_32.h"

namespace {
using yurn::cards::sle4428::Chip;
namespace secure = yurn::cards::secure;
namespace sle44x2 = yurn::cards::sle44x2;
namespace sle4428 = yurn::cards::sle4428;
namespace sle4404 = yurn::cards::sle4404;
namespace sle4406 = yurn::cards::sle4406;
}  // namespace

using yurn::api::missing;

extern "C" {

// ---- SLE4442, SLE4432, 2042 ----

int16_t YURN_API srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  // The 4442, 4432 and 2042 reads all end in this one sle44x2::read, which is not told which name
  // was used. A change there alters all three exports, and a difference for one chip would need a
  // new argument.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read(icdev, offset, len, data);
}
int16_t YURN_API srd_4432(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read(icdev, offset, len, data);
}
int16_t YURN_API srd_2042(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read(icdev, offset, len, data);
}
// Writes follow the same pattern as the reads: three names, one sle44x2::write, no chip argument.
// Offset and length go through unchecked, so range rules belong in that function.
int16_t YURN_API swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write(icdev, offset, len, data);
}
int16_t YURN_API swr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write(icdev, offset, len, data);
}
int16_t YURN_API swr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write(icdev, offset, len, data);
}
// Takes a length but no offset, so the caller cannot ask for a part that begins further in; the
// family code decides where the read starts.
int16_t YURN_API prd_4442(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read_protection(icdev, len, data);
}
int16_t YURN_API prd_4432(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read_protection(icdev, len, data);
}
int16_t YURN_API prd_2042(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::read_protection(icdev, len, data);
}
// Protection on these chips cannot be undone: a protected byte stays read-only for good. Take care
// when testing a change to this path on a real card.
int16_t YURN_API pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write_protection(icdev, offset, len, data);
}
int16_t YURN_API pwr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write_protection(icdev, offset, len, data);
}
int16_t YURN_API pwr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle44x2::write_protection(icdev, offset, len, data);
}
// A wrong code uses up one of the card's tries, and an SLE4442 locks for writing after three in a
// row. Avoid retry loops around this call; rsct_4442 reads the counter without presenting
// anything.
int16_t YURN_API csc_4442(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::present_code(icdev, len, code);
}
int16_t YURN_API csc_2042(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::present_code(icdev, len, code);
}
// The SLE4442 accepts a new code only after the present one has been verified, so csc_4442 has to
// succeed first in the same powered session.
int16_t YURN_API wsc_4442(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::write_code(icdev, len, code);
}
int16_t YURN_API wsc_2042(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::write_code(icdev, len, code);
}
// Here code is an output buffer, unlike in csc_4442 and wsc_4442. The SLE4442 gives out its real
// code bytes only after a successful verification.
int16_t YURN_API rsc_4442(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::read_code(icdev, len, code);
}
int16_t YURN_API rsc_2042(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle44x2::read_code(icdev, len, code);
}
// The counter is a single int16_t result rather than a byte buffer, so the check has no length and
// NULL is always refused.
int16_t YURN_API rsct_4442(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return sle44x2::read_code_counter(icdev, counter);
}
int16_t YURN_API rsct_2042(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return sle44x2::read_code_counter(icdev, counter);
}
int16_t YURN_API chk_4442(int32_t icdev) {
  return sle44x2::probe_4442(icdev);
}
// Runs the SLE4442 probe, so chk_4432 and chk_4442 apply the same test and a result of 0 does not
// tell the two chips apart.
int16_t YURN_API chk_4432(int32_t icdev) {
  return sle44x2::probe_4442(icdev);
}
// The 2042 has a probe of its own although its reads, writes and code calls are shared with the
// SLE4442.
int16_t YURN_API chk_2042(int32_t icdev) {
  return sle44x2::probe_2042(icdev);
}

// ---- SLE4418, SLE4428 ----

int16_t YURN_API srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  // Unlike the sle44x2 calls, this family passes the chip along. The exports for the two chips
  // differ in the Chip value alone, so a wrong constant here would compile and quietly apply the
  // other chip's handling.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::read(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::read(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write(icdev, Chip::kSle4428, offset, len, data);
}
// The NULL test is made on len, but the output is twice as large: len 16 needs room for 32 bytes
// in data. Nothing here can detect a buffer sized for len.
int16_t YURN_API rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::read_with_protection(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::read_with_protection(icdev, Chip::kSle4428, offset, len, data);
}
// Writes data and sets protection in one operation. Protection on these chips is permanent, so
// wrong data written this way cannot be corrected later; swr_4418 is the plain write.
int16_t YURN_API wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write_with_protection(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write_with_protection(icdev, Chip::kSle4428, offset, len, data);
}
// Takes data as well as a range, as the sle44x2 version does, so the caller supplies the byte
// values and not just the addresses to protect.
int16_t YURN_API pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write_protection(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return sle4428::write_protection(icdev, Chip::kSle4428, offset, len, data);
}
// The code calls take no Chip argument, since of the two chips only the SLE4428 has a security
// code. A wrong code costs one of the card's tries.
int16_t YURN_API csc_4428(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle4428::present_code(icdev, len, code);
}
// As with the SLE4442, the chip lets its code be changed only after the current one was presented,
// so csc_4428 comes first.
int16_t YURN_API wsc_4428(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle4428::write_code(icdev, len, code);
}
int16_t YURN_API rsc_4428(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return sle4428::read_code(icdev, len, code);
}
int16_t YURN_API rsct_4428(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return sle4428::read_code_counter(icdev, counter);
}
int16_t YURN_API chk_4428(int32_t icdev) {
  return sle4428::probe_4428(icdev);
}
int16_t YURN_API chk_4418(int32_t icdev) {
  return sle4428::probe_4418(icdev);
}
// Despite its general name this is the same probe as chk_4418, so it adds no information about
// which card is inserted.
int16_t YURN_API auto_chk(int32_t icdev) {
  return sle4428::probe_4418(icdev);
}

// ---- SLE4404 ----

int16_t YURN_API srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // From here on the generic secure-memory code does the work and kCard tells it which chip it
  // serves. The braces also reject narrowing at compile time, so offset and len cannot be silently
  // cut if the field types change.
  return secure::read(icdev, sle4404::kCard, {.address = offset, .count = len}, data);
}
int16_t YURN_API swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return secure::write(icdev, sle4404::kCard, {.address = offset, .count = len}, data);
}
// With no data pointer there is no check at this level: a zero or negative len reaches
// secure::erase as given, and that function has to judge the range.
int16_t YURN_API ser_4404(int32_t icdev, int16_t offset, int16_t len) {
  return secure::erase(icdev, sle4404::kCard, {.address = offset, .count = len});
}
// The same secure::present_code serves csc_4406 with another card description, so a change to it
// must be tried with both chips.
int16_t YURN_API csc_4404(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::present_code(icdev, sle4404::kCard, len, code);
}
int16_t YURN_API wsc_4404(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::write_code(icdev, sle4404::kCard, len, code);
}
int16_t YURN_API rsc_4404(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::read_code(icdev, sle4404::kCard, len, code);
}
int16_t YURN_API rsct_4404(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return secure::read_code_counter(icdev, sle4404::kCard, counter);
}
// The erase key is separate from the secure code: it has its own present, write, read and counter
// calls, and csc_4404 does not stand in for this one.
int16_t YURN_API cesc_4404(int32_t icdev, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return yurn::status::kNullBuffer;
  return secure::present_erase_key(icdev, sle4404::kCard, len, key);
}
int16_t YURN_API wesc_4404(int32_t icdev, int16_t len, const uint8_t* key) {
  if (missing(key, len)) return yurn::status::kNullBuffer;
  return secure::write_erase_key(icdev, sle4404::kCard, len, key);
}
int16_t YURN_API resc_4404(int32_t icdev, int16_t len, uint8_t* key) {
  if (missing(key, len)) return yurn::status::kNullBuffer;
  return secure::read_erase_key(icdev, sle4404::kCard, len, key);
}
// Reads the erase key's counter; rsct_4404 reads the one that belongs to the secure code. Both
// have the same signature, so mixing them up compiles without a warning.
int16_t YURN_API resct_4404(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return secure::read_erase_counter(icdev, sle4404::kCard, counter);
}
// This call and clrrd_4404 have the same shape and pass no address, so the caller has no say in
// which location is changed.
int16_t YURN_API clrpr_4404(int32_t icdev) {
  return secure::clear_pr_flag(icdev, sle4404::kCard);
}
int16_t YURN_API clrrd_4404(int32_t icdev) {
  return secure::clear_rd_flag(icdev, sle4404::kCard);
}
// flag is passed on as a plain int16_t without a range check, so the meaning of each value is
// settled in secure::fuse_emulation.
int16_t YURN_API fakefus_4404(int32_t icdev, int16_t flag) {
  return secure::fuse_emulation(icdev, sle4404::kCard, flag);
}
// Uses the shared personalise routine with this chip's description, while psnl_4406 has a routine
// of its own; a change to the shared one does not reach the SLE4406.
int16_t YURN_API psnl_4404(int32_t icdev) {
  return secure::personalise(icdev, sle4404::kCard);
}
// The probe comes from the chip's own code and not from the generic secure-memory code, as do
// those of the 4406 and 4436.
int16_t YURN_API chk_4404(int32_t icdev) {
  return sle4404::probe(icdev);
}

// ---- SLE4406, SLE4436 ----

int16_t YURN_API srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  // Same generic path as srd_4404, with the SLE4406 description in place of the SLE4404 one.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return secure::read(icdev, sle4406::kCard, {.address = offset, .count = len}, data);
}
int16_t YURN_API swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return secure::write(icdev, sle4406::kCard, {.address = offset, .count = len}, data);
}
// Takes an offset but neither length nor data, so the caller chooses the place and
// sle4406::counter_operation decides what happens there. The offset is not checked here.
int16_t YURN_API eswc_4406(int32_t icdev, int16_t offset) {
  return sle4406::counter_operation(icdev, offset);
}
int16_t YURN_API csc_4406(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::present_code(icdev, sle4406::kCard, len, code);
}
int16_t YURN_API wsc_4406(int32_t icdev, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::write_code(icdev, sle4406::kCard, len, code);
}
int16_t YURN_API rsc_4406(int32_t icdev, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return secure::read_code(icdev, sle4406::kCard, len, code);
}
// Gives the counter kept for the secure code, not the counters that eswc_4406 works on.
int16_t YURN_API rsct_4406(int32_t icdev, int16_t* counter) {
  if (missing(counter)) return yurn::status::kNullBuffer;
  return secure::read_code_counter(icdev, sle4406::kCard, counter);
}
// Bypasses secure::personalise, so steps added to the generic routine must be repeated in sle4406
// if this chip needs them too.
int16_t YURN_API psnl_4406(int32_t icdev) {
  return sle4406::personalise(icdev);
}
int16_t YURN_API chk_4406(int32_t icdev) {
  return sle4406::probe_4406(icdev);
}
// The SLE4436 has a probe of its own, so chk_4406 and chk_4436 can answer differently for the same
// card.
int16_t YURN_API chk_4436(int32_t icdev) {
  return sle4406::probe_4436(icdev);
}

}  // extern "C"
