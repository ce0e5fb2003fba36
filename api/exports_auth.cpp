// SPDX-License-Identifier: MIT
// Exports of the authentication cipher and of the cards it serves (the
// AT88SC1608 and the AT88SC153): argument widths of the ABI, the pointer
// checks, then the family's code.
#include "api/pointer_checks.h"
#include "cards/security/at88sc153.h"
#include "cards/security/at88sc1608.h"
#include "util/auth_cipher.h"
#include "util/status.h"
#include "yurn_32.h"

namespace {

namespace at1608 = yurn::cards::at88sc1608;
namespace at153 = yurn::cards::at88sc153;
namespace auth_card = yurn::cards::auth_card;
}  // namespace

using yurn::api::missing;

extern "C" {

// ---- the authentication cipher ----

int16_t YURN_API SetInit(const uint8_t* a, const uint8_t* b, const uint8_t* c) {
  // All three pointers are tested before the cipher is touched, so a call with one of them missing
  // leaves the state of an earlier SetInit as it was. The status does not tell which pointer was
  // at fault. No length is given, so the cipher alone decides how many bytes it reads from each.
  if (missing(a) || missing(b) || missing(c)) return yurn::status::kNullBuffer;
  // The inputs are kept in the cipher object that process_cipher() hands out. There is no reader
  // handle, so the state belongs to no particular reader, and a second SetInit replaces what the
  // first one set.
  yurn::auth_cipher::process_cipher().set_init(a, b, c);
  return yurn::status::kOk;
}

// This takes no inputs, only room for two results. What it computes rests on the state in the
// shared cipher object, so SetInit has to come first. Callers that interleave their pairs of calls
// would work on each other's state.
int16_t YURN_API Authenticate(uint8_t* out1, uint8_t* out2) {
  if (missing(out1) || missing(out2)) return yurn::status::kNullBuffer;
  yurn::auth_cipher::process_cipher().authenticate(out1, out2);
  // Once the pointers have passed, the answer is kOk; the cipher call reports nothing that is used
  // here.
  return yurn::status::kOk;
}

// ---- AT88SC1608 ----

int16_t YURN_API reset_1608(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The reset goes through the code shared by both cards, with the table telling it which one is
  // meant. The data buffer is filled by the call, whereas init_auth_1608 only reads its own.
  return auth_card::reset(icdev, at1608::kCard, len, data);
}
int16_t YURN_API init_auth_1608(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::authenticate(icdev, at1608::kCard, len, data);
}
int16_t YURN_API srd_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // Zone, offset and len are passed by position, and all three are int16_t. Their order must match
  // the shared function exactly, as an exchange would still compile.
  return auth_card::read(icdev, at1608::kCard, zone, offset, len, data);
}
int16_t YURN_API swr_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write(icdev, at1608::kCard, zone, offset, len, data);
}
int16_t YURN_API srdconfig_1608(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The configuration is addressed by offset alone, so no zone is passed; it is reached through a
  // function separate from the data zones.
  return auth_card::read_config(icdev, at1608::kCard, offset, len, data);
}
int16_t YURN_API swrconfig_1608(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write_config(icdev, at1608::kCard, offset, len, data);
}
int16_t YURN_API srfus_1608(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // Fuse reading belongs to the card's own code and takes no table, unlike the calls around it.
  return at1608::read_fuses(icdev, len, data);
}
int16_t YURN_API csc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  // The ABI of the 1608 has len before rw, but the shared function wants rw before len. The call
  // (icdev, 1, 3, 0, code) has to arrive as index 1, rw 0, len 3. Passing the arguments straight
  // through would compile and take the length for the rw selector.
  return auth_card::present_code(icdev, at1608::kCard, index, rw, len, code);
}
int16_t YURN_API wsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return auth_card::write_code(icdev, at1608::kCard, index, rw, len, code);
}
int16_t YURN_API rsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return auth_card::read_code(icdev, at1608::kCard, index, rw, len, code);
}
int16_t YURN_API rsct_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t* counter) {
  if (missing(counter, len)) return yurn::status::kNullBuffer;
  // The counter comes back as len bytes here, not as one int16_t as in the secure-memory exports,
  // so the check includes the length. The same swap of len and rw applies.
  return auth_card::read_code_counter(icdev, at1608::kCard, index, rw, len, counter);
}
int16_t YURN_API rac_1608(int32_t icdev, int16_t index, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // An access register is picked by index alone; the rw selector of the code calls has no part in
  // it.
  return auth_card::read_access_register(icdev, at1608::kCard, index, len, data);
}
int16_t YURN_API wac_1608(int32_t icdev, int16_t index, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write_access_register(icdev, at1608::kCard, index, len, data);
}
int16_t YURN_API psnl_1608(int32_t icdev) {
  return at1608::personalise(icdev);
}
int16_t YURN_API chk_1608(int32_t icdev) {
  return at1608::probe(icdev);
}

// ---- AT88SC153 ----

int16_t YURN_API reset_153(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // From here the same shared functions run with the AT88SC153's table. A change in one of them
  // therefore affects both cards.
  return auth_card::reset(icdev, at153::kCard, len, data);
}
int16_t YURN_API init_auth_153(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::authenticate(icdev, at153::kCard, len, data);
}
int16_t YURN_API srd_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::read(icdev, at153::kCard, zone, offset, len, data);
}
int16_t YURN_API swr_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write(icdev, at153::kCard, zone, offset, len, data);
}
int16_t YURN_API srdconfig_153(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::read_config(icdev, at153::kCard, offset, len, data);
}
int16_t YURN_API swrconfig_153(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write_config(icdev, at153::kCard, offset, len, data);
}
int16_t YURN_API rac_153(int32_t icdev, int16_t index, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::read_access_register(icdev, at153::kCard, index, len, data);
}
int16_t YURN_API wac_153(int32_t icdev, int16_t index, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return auth_card::write_access_register(icdev, at153::kCard, index, len, data);
}
int16_t YURN_API rdcr_153(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The device configuration is reached by the card's own function, without an offset, and is
  // separate from the configuration read by srdconfig_153.
  return at153::read_device_config(icdev, len, data);
}
int16_t YURN_API wdcr_153(int32_t icdev, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at153::write_device_config(icdev, len, data);
}
int16_t YURN_API rautht_153(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // This counter takes no index or rw, in contrast to the code counters of rsct_153.
  return at153::read_authentication_counter(icdev, len, data);
}
int16_t YURN_API csc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  // The 153 already has rw before len in its ABI, so nothing is swapped. The call (icdev, 1, 0, 3,
  // code) gives the same index, rw and len as (icdev, 1, 3, 0, code) does for csc_1608. Copying a
  // body between the two cards is fine, copying a signature is not.
  return auth_card::present_code(icdev, at153::kCard, index, rw, len, code);
}
int16_t YURN_API rsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return auth_card::read_code(icdev, at153::kCard, index, rw, len, code);
}
int16_t YURN_API wsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t* code) {
  if (missing(code, len)) return yurn::status::kNullBuffer;
  return auth_card::write_code(icdev, at153::kCard, index, rw, len, code);
}
int16_t YURN_API rsct_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t* counter) {
  if (missing(counter, len)) return yurn::status::kNullBuffer;
  return auth_card::read_code_counter(icdev, at153::kCard, index, rw, len, counter);
}
int16_t YURN_API srfus_153(int32_t icdev, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at153::read_fuses(icdev, len, data);
}
// The fuse number travels in one byte.
int16_t YURN_API swfus_153(int32_t icdev, int16_t fuse) {
  // The cast keeps the low eight bits: 3 arrives as 3, 259 also as 3, and -1 as 255.
  return at153::blow_fuse(icdev, static_cast<uint8_t>(fuse));
}
int16_t YURN_API psnl_153(int32_t icdev) {
  return at153::personalise(icdev);
}
int16_t YURN_API chk_153(int32_t icdev) {
  return at153::probe(icdev);
}

}  // extern "C"
