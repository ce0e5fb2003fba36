// SPDX-License-Identifier: MIT
// Exports of the serial EEPROM cards: AT24C01A to AT24C64, 93C46A to 93C66.
#include "api/pointer_checks.h"
#include "cards/memory/at24c.h"
#include "cards/memory/eeprom93c.h"
#include "yurn_32.h"

namespace {
namespace at24c = yurn::cards::at24c;
namespace eeprom93c = yurn::cards::eeprom93c;
using at24c::Size;
using eeprom93c::Chip;
}  // namespace

using yurn::api::missing;

extern "C" {

// ---- AT24C01A ----

int16_t YURN_API srd_24c01a(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  // A missing buffer ends the call before any card access is attempted. The same status is used
  // for reads and writes on every chip here.
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The Size value is what tells the shared code which chip is in the reader. It matters beyond
  // the capacity, because the small chips of this family are addressed with one byte and the
  // larger ones with two.
  return at24c::read(icdev, Size::k01a, offset, len, data);
}
int16_t YURN_API swr_24c01a(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // Writing needs no erase beforehand, as these EEPROMs replace the old byte themselves; that is
  // why the AT24C group has no erase export.
  return at24c::write(icdev, Size::k01a, offset, len, data);
}
int16_t YURN_API chk_24c01a(int32_t icdev) {
  // The probe gets the size as well, so it is asked about one particular chip and not about the
  // family in general.
  return at24c::probe(icdev, Size::k01a);
}

// ---- AT24C02 ----

int16_t YURN_API srd_24c02(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // Offset and len are both int16_t and passed by position. For 16 bytes from offset 32 the call
  // must carry 32 first and 16 second; the reverse would compile too.
  return at24c::read(icdev, Size::k02, offset, len, data);
}
int16_t YURN_API swr_24c02(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::write(icdev, Size::k02, offset, len, data);
}
int16_t YURN_API chk_24c02(int32_t icdev) {
  return at24c::probe(icdev, Size::k02);
}

// ---- AT24C04 ----

int16_t YURN_API srd_24c04(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The 24C04 holds 512 bytes, more than one address byte can reach, so offsets from 256 up depend
  // on the right Size being passed.
  return at24c::read(icdev, Size::k04, offset, len, data);
}
int16_t YURN_API swr_24c04(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::write(icdev, Size::k04, offset, len, data);
}
int16_t YURN_API chk_24c04(int32_t icdev) {
  return at24c::probe(icdev, Size::k04);
}

// ---- AT24C08 ----

int16_t YURN_API srd_24c08(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // Nothing here compares offset plus len with the chip's capacity. The size goes along with them,
  // so the shared code has what it needs to judge the range.
  return at24c::read(icdev, Size::k08, offset, len, data);
}
int16_t YURN_API swr_24c08(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::write(icdev, Size::k08, offset, len, data);
}
int16_t YURN_API chk_24c08(int32_t icdev) {
  return at24c::probe(icdev, Size::k08);
}

// ---- AT24C16 ----

int16_t YURN_API srd_24c16(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::read(icdev, Size::k16, offset, len, data);
}
int16_t YURN_API swr_24c16(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The 24C16 is the largest of the chips here that still take a single address byte; the next
  // group up takes two.
  return at24c::write(icdev, Size::k16, offset, len, data);
}
int16_t YURN_API chk_24c16(int32_t icdev) {
  return at24c::probe(icdev, Size::k16);
}

// ---- AT24C32 ----

int16_t YURN_API srd_24c32(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // With 4096 bytes the last offset is 4095, so a caller can address the whole chip with the
  // signed 16-bit offset.
  return at24c::read(icdev, Size::k32, offset, len, data);
}
int16_t YURN_API swr_24c32(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::write(icdev, Size::k32, offset, len, data);
}
int16_t YURN_API chk_24c32(int32_t icdev) {
  return at24c::probe(icdev, Size::k32);
}

// ---- AT24C64 ----

int16_t YURN_API srd_24c64(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // This is the largest chip of the group, with 8192 bytes. Its last offset, 8191, is still far
  // below 32767, the limit of int16_t.
  return at24c::read(icdev, Size::k64, offset, len, data);
}
int16_t YURN_API swr_24c64(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return at24c::write(icdev, Size::k64, offset, len, data);
}
int16_t YURN_API chk_24c64(int32_t icdev) {
  return at24c::probe(icdev, Size::k64);
}

// ---- 93C46A ----

int16_t YURN_API srd_93c46a(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The 93C chips have their own module and their own Chip type. As Size and Chip are distinct
  // types here, a value of one family cannot be handed to the other by mistake if they are scoped
  // enumerations.
  return eeprom93c::read(icdev, Chip::k46a, offset, len, data);
}
int16_t YURN_API swr_93c46a(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return eeprom93c::write(icdev, Chip::k46a, offset, len, data);
}
int16_t YURN_API eral_93c46a(int32_t icdev) {
  // This acts on the whole chip, so there is neither a range nor a buffer to check. A single call
  // is enough to lose all the contents.
  return eeprom93c::erase_all(icdev, Chip::k46a);
}
int16_t YURN_API chk_93c46a(int32_t icdev) {
  return eeprom93c::probe(icdev, Chip::k46a);
}

// ---- 93C46 ----

int16_t YURN_API srd_93c46(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The 93C46 and the 93C46A have separate Chip values, so the suffix of the export must agree
  // with the value in all four of its calls.
  return eeprom93c::read(icdev, Chip::k46, offset, len, data);
}
int16_t YURN_API swr_93c46(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return eeprom93c::write(icdev, Chip::k46, offset, len, data);
}
int16_t YURN_API eral_93c46(int32_t icdev) {
  // The chip value is the only thing besides the handle that reaches the erase, so it has to match
  // the card that is inserted.
  return eeprom93c::erase_all(icdev, Chip::k46);
}
int16_t YURN_API chk_93c46(int32_t icdev) {
  return eeprom93c::probe(icdev, Chip::k46);
}

// ---- 93C57 ----

int16_t YURN_API srd_93c57(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The buffer receives len bytes, so it must be at least that large; the module is told nothing
  // else about its size.
  return eeprom93c::read(icdev, Chip::k57, offset, len, data);
}
int16_t YURN_API swr_93c57(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return eeprom93c::write(icdev, Chip::k57, offset, len, data);
}
int16_t YURN_API eral_93c57(int32_t icdev) {
  return eeprom93c::erase_all(icdev, Chip::k57);
}
int16_t YURN_API chk_93c57(int32_t icdev) {
  return eeprom93c::probe(icdev, Chip::k57);
}

// ---- 93C66 ----

int16_t YURN_API srd_93c66(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  return eeprom93c::read(icdev, Chip::k66, offset, len, data);
}
int16_t YURN_API swr_93c66(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  if (missing(data, len)) return yurn::status::kNullBuffer;
  // The source buffer is const and is only read. The status is returned unchanged, so a failed
  // write shows up only there.
  return eeprom93c::write(icdev, Chip::k66, offset, len, data);
}
int16_t YURN_API eral_93c66(int32_t icdev) {
  return eeprom93c::erase_all(icdev, Chip::k66);
}
int16_t YURN_API chk_93c66(int32_t icdev) {
  // As with the other exports here, the result goes back unaltered, with no translation into a yes
  // or no.
  return eeprom93c::probe(icdev, Chip::k66);
}

}  // extern "C"
