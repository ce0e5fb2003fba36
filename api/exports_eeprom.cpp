// Exports of the serial EEPROM cards: AT24C01A to AT24C64, 93C46A to 93C66.
#include "cards/memory/at24c.h"
#include "cards/memory/eeprom93c.h"
#include "yurn_32.h"

namespace {

using yurn::cards::at24c::Size;
using yurn::cards::eeprom93c::Chip;

}  // namespace

#define YURN_AT24C_EXPORTS(suffix, size)                                                           \
  int16_t YURN_API srd_##suffix(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {       \
    return yurn::cards::at24c::read(icdev, size, offset, len, data);                               \
  }                                                                                                \
  int16_t YURN_API swr_##suffix(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) { \
    return yurn::cards::at24c::write(icdev, size, offset, len, data);                              \
  }                                                                                                \
  int16_t YURN_API chk_##suffix(int32_t icdev) { return yurn::cards::at24c::probe(icdev, size); }

#define YURN_93C_EXPORTS(suffix, chip)                                                                     \
  int16_t YURN_API srd_##suffix(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {               \
    return yurn::cards::eeprom93c::read(icdev, chip, offset, len, data);                                   \
  }                                                                                                        \
  int16_t YURN_API swr_##suffix(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {         \
    return yurn::cards::eeprom93c::write(icdev, chip, offset, len, data);                                  \
  }                                                                                                        \
  int16_t YURN_API eral_##suffix(int32_t icdev) { return yurn::cards::eeprom93c::erase_all(icdev, chip); } \
  int16_t YURN_API chk_##suffix(int32_t icdev) { return yurn::cards::eeprom93c::probe(icdev, chip); }

extern "C" {

YURN_AT24C_EXPORTS(24c01a, Size::k01a)
YURN_AT24C_EXPORTS(24c02, Size::k02)
YURN_AT24C_EXPORTS(24c04, Size::k04)
YURN_AT24C_EXPORTS(24c08, Size::k08)
YURN_AT24C_EXPORTS(24c16, Size::k16)
YURN_AT24C_EXPORTS(24c32, Size::k32)
YURN_AT24C_EXPORTS(24c64, Size::k64)

YURN_93C_EXPORTS(93c46a, Chip::k46a)
YURN_93C_EXPORTS(93c46, Chip::k46)
YURN_93C_EXPORTS(93c57, Chip::k57)
YURN_93C_EXPORTS(93c66, Chip::k66)

}  // extern "C"
