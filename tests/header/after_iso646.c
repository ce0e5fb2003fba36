/* SPDX-License-Identifier: MIT */
/* The public header compiles in C after <iso646.h>, where xor is a macro;
 * yurn_xor is declared all the same. */
#include <iso646.h>

#include "yurn_32.h"

uint8_t (*const yurn_xor_declared)(uint8_t, uint8_t) = yurn_xor;
