// SPDX-License-Identifier: MIT
// Exports of the flash cards: AT45D041 and SSF1101.
#include "api/pointer_checks.h"
#include "cards/memory/at45d041.h"
#include "cards/memory/ssf1101.h"
#include "yurn_32.h"

namespace {
namespace at45d041 = yurn::cards::at45d041;
namespace ssf1101 = yurn::cards::ssf1101;
}  // namespace

using yurn::api::missing;

extern "C" {

// ---- AT45D041 ----

int16_t YURN_API srd_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t* data) {
  // The count widens to int64_t, so a negative len stays negative in the test: NULL data with len
  // 1 stops here, while NULL data with len 0 or -5 goes on to at45d041::read, which must settle it
  // without touching data.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at45d041::read(icdev, page, offset, len, data);
}
int16_t YURN_API swr_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at45d041::write(icdev, page, offset, len, data);
}
// Goes straight to the whole-page routine, so the caller picks the transfer method here, whereas
// srd_45d041 leaves that choice to at45d041::read.
int16_t YURN_API Read_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at45d041::read_whole_pages(icdev, page, offset, len, data);
}
int16_t YURN_API Write_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at45d041::write_whole_pages(icdev, page, offset, len, data);
}
// The result is one byte with no length argument, so the one-argument check applies and NULL is
// refused whatever else is passed.
int16_t YURN_API rdstrg_45d041(int32_t icdev, uint8_t* value) {
  if (missing(value)) return yurn::status::kNullBuffer;
  return at45d041::read_status_register(icdev, value);
}
int16_t YURN_API chk_45d041(int32_t icdev) {
  return at45d041::probe(icdev);
}

// ---- SSF1101 ----

int16_t YURN_API srd_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, uint8_t* data) {
  // len is 32 bits wide because the card outgrows int16_t: 512 blocks of 1024 bytes make 524288,
  // far above 32767. Block and offset are not range-checked at this level.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return ssf1101::read(icdev, block, offset, len, data);
}
int16_t YURN_API swr_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return ssf1101::write(icdev, block, offset, len, data);
}
// Takes no block or range, so one call is aimed at the whole card; there is no data pointer to
// check first.
int16_t YURN_API eral_ssf1101(int32_t icdev) {
  return ssf1101::erase_all(icdev);
}
int16_t YURN_API chk_ssf1101(int32_t icdev) {
  return ssf1101::probe(icdev);
}

}  // extern "C"
