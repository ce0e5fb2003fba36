/* SPDX-License-Identifier: MIT */
/* Finding the DLL's exports and reporting each scenario's results. */
#include "wine_api.h"

#include <stdio.h>
#include <stdlib.h>

/* Resolves the DLL's exports once into a shared table and keeps the running tally of wrong results
   for the scenarios. load must run before anything calls through the table, whose pointers are
   null until then. Results pass through check, which prints them and counts the wrong ones, and a
   scenario reads that count at its end to form its exit code. Failures that leave nothing to test
   end the process at once instead of being counted. */
struct wine_api api;

static int failures = 0;

int failure_count(void) { return failures; }

/* Only ok decides the outcome; got and wanted are just printed, so a caller may pass a looser
   condition than equality. */
void check(int ok, const char *what, long got, long wanted) {
  printf("%s %s: %ld (wanted %ld)\n", ok ? "ok  " : "FAIL", what, got, wanted);
  if (!ok) ++failures;
}

void check_equal(const char *what, long got, long wanted) { check(got == wanted, what, got, wanted); }

/* Any function pointer type converts to and from this one. */
typedef void (*any_function)(void);

static any_function must_find(HMODULE dll, const char *name) {
  FARPROC f = GetProcAddress(dll, name);
  if (f == NULL) {
    printf("FAIL export %s not found\n", name);
    exit(2);
  }
  /* The caller must cast back to the export's exact signature and calling convention, since
     neither compiler nor loader checks the match. */
  return (any_function)f;
}

/* The module is never freed, so the stored pointers stay valid until the process ends. */
void load(const char *path) {
  HMODULE dll = LoadLibraryA(path);
  if (dll == NULL) {
    printf("FAIL LoadLibraryA(%s): error %lu\n", path, (unsigned long)GetLastError());
    exit(2);
  }
  api.ic_init = (ic_init_fn)must_find(dll, "ic_init");
  api.ic_exit = (ic_exit_fn)must_find(dll, "ic_exit");
  api.ic_send_mode = (ic_send_mode_fn)must_find(dll, "ic_send_mode");
  api.srd_ver = (srd_ver_fn)must_find(dll, "srd_ver");
  api.lib_ver = (lib_ver_fn)must_find(dll, "lib_ver");
  api.srd_eeprom = (srd_eeprom_fn)must_find(dll, "srd_eeprom");
  api.swr_eeprom = (swr_eeprom_fn)must_find(dll, "swr_eeprom");
  api.val_set = (val_set_fn)must_find(dll, "val_set");
  api.val_read = (val_read_fn)must_find(dll, "val_read");
  api.srd_4442 = (srd_4442_fn)must_find(dll, "srd_4442");
  api.SetInit = (SetInit_fn)must_find(dll, "SetInit");
  api.Authenticate = (Authenticate_fn)must_find(dll, "Authenticate");
  api.csc_102 = (csc_102_fn)must_find(dll, "csc_102");
  api.rsct_102 = (rsct_102_fn)must_find(dll, "rsct_102");
  api.srd_102 = (srd_102_fn)must_find(dll, "srd_102");
  api.cpu_reset = (cpu_reset_fn)must_find(dll, "cpu_reset");
  api.cpu_protocol = (cpu_protocol_fn)must_find(dll, "cpu_protocol");
  api.srd_45d041 = (flash_read_fn)must_find(dll, "srd_45d041");
  api.swr_45d041 = (flash_write_fn)must_find(dll, "swr_45d041");
  api.chk_45d041 = (chk_fn)must_find(dll, "chk_45d041");
  api.srd_ssf1101 = (flash_read_fn)must_find(dll, "srd_ssf1101");
  api.swr_ssf1101 = (flash_write_fn)must_find(dll, "swr_ssf1101");
  api.chk_ssf1101 = (chk_fn)must_find(dll, "chk_ssf1101");
  api.eral_ssf1101 = (chk_fn)must_find(dll, "eral_ssf1101");
  api.set_baud = (set_baud_fn)must_find(dll, "set_baud");
  api.chk_baud = (chk_baud_fn)must_find(dll, "chk_baud");
  api.auto_init = (ic_init_fn)must_find(dll, "auto_init");
  api.exp_dis = (exp_dis_fn)must_find(dll, "exp_dis");
}

int open_session(short port, int speed) {
  int handle = api.ic_init(port, speed);
  /* Any positive handle passes: 104 prints as ok although the line says wanted 1. */
  check(handle > 0, "ic_init", handle, 1);
  if (handle <= 0) exit(1);
  return handle;
}

void close_session(int handle) { check_equal("ic_exit", api.ic_exit(handle), 0); }
