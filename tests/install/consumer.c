/* SPDX-License-Identifier: MIT */
/* A C program built against the installed header and library. */
#include <stdio.h>
#include <string.h>

#include <yurn_32.h>

int main(void) {
  char version[20];
  uint8_t out[2];
  if (lib_ver(version) != 0 || strcmp(version, "RDP###DRVSFT-V9.40B") != 0) return 1;
  short_uchar(300, out);
  if (out[0] != 0x2C || out[1] != 0x01) return 2;
  if (xor(0x0F, 0xF0) != 0xFF) return 3;
  /* No reader behind a path that does not exist. */
  if (ic_init_dev("/nonexistent/tty", 9600) != YURN_NO_LINK) return 4;
  puts("consumer ok");
  return 0;
}
