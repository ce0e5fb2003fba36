/* SPDX-License-Identifier: MIT */
/* The public header in plain C declares both names of the XOR helper. */
#include "yurn_32.h"

uint8_t (*const xor_declared)(uint8_t, uint8_t) = xor;
uint8_t (*const yurn_xor_declared)(uint8_t, uint8_t) = yurn_xor;
