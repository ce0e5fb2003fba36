// SPDX-License-Identifier: MIT
// Export of card-type detection.
#include "detect/card_detection.h"
#include "yurn_32.h"

extern "C" {

int16_t YURN_API chk_card(int32_t icdev) { return yurn::detect::chk_card(icdev); }

}  // extern "C"
