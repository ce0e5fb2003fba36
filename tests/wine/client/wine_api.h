/* SPDX-License-Identifier: MIT */
/*
 * The Wine client's view of YURN_32.dll: its own declarations of the
 * exports it calls, found with GetProcAddress as an application would,
 * and the checks every scenario reports through.
 */
#ifndef YURN_WINE_API_H
#define YURN_WINE_API_H

#include <windows.h>

typedef int(WINAPI *ic_init_fn)(short port, int speed);
typedef short(WINAPI *ic_exit_fn)(int icdev);
typedef short(WINAPI *ic_send_mode_fn)(int icdev, short mode);
typedef short(WINAPI *srd_ver_fn)(int icdev, short len, unsigned char *data);
typedef short(WINAPI *lib_ver_fn)(char *data);
typedef short(WINAPI *srd_eeprom_fn)(int icdev, short offset, short len, unsigned char *data);
typedef short(WINAPI *swr_eeprom_fn)(int icdev, short offset, short len, const unsigned char *data);
typedef short(WINAPI *val_set_fn)(int icdev, unsigned int value);
typedef short(WINAPI *val_read_fn)(int icdev, unsigned int *value);
typedef short(WINAPI *srd_4442_fn)(int icdev, short offset, short len, unsigned char *data);
typedef short(WINAPI *SetInit_fn)(const unsigned char *a, const unsigned char *b, const unsigned char *c);
typedef short(WINAPI *Authenticate_fn)(unsigned char *out1, unsigned char *out2);
typedef short(WINAPI *csc_102_fn)(int icdev, short len, const unsigned char *code);
typedef short(WINAPI *rsct_102_fn)(int icdev, short *counter);
typedef short(WINAPI *srd_102_fn)(int icdev, short zone, short offset, short len, unsigned char *data);
typedef short(WINAPI *cpu_reset_fn)(int icdev, unsigned char *answer);
typedef short(WINAPI *flash_read_fn)(int icdev, short page, short offset, int len, unsigned char *data);
typedef short(WINAPI *flash_write_fn)(int icdev, short page, short offset, int len, const unsigned char *data);
typedef short(WINAPI *chk_fn)(int icdev);
typedef short(WINAPI *set_baud_fn)(int icdev, int baud);
typedef int(WINAPI *chk_baud_fn)(short port);
typedef short(WINAPI *cpu_protocol_fn)(int icdev, short len, const unsigned char *block, unsigned char *out);
typedef short(WINAPI *exp_dis_fn)(int icdev, const char *path, short *failing_statement);

struct wine_api {
  ic_init_fn ic_init;
  ic_exit_fn ic_exit;
  ic_send_mode_fn ic_send_mode;
  srd_ver_fn srd_ver;
  lib_ver_fn lib_ver;
  srd_eeprom_fn srd_eeprom;
  swr_eeprom_fn swr_eeprom;
  val_set_fn val_set;
  val_read_fn val_read;
  srd_4442_fn srd_4442;
  SetInit_fn SetInit;
  Authenticate_fn Authenticate;
  csc_102_fn csc_102;
  rsct_102_fn rsct_102;
  srd_102_fn srd_102;
  cpu_reset_fn cpu_reset;
  cpu_protocol_fn cpu_protocol;
  flash_read_fn srd_45d041;
  flash_write_fn swr_45d041;
  chk_fn chk_45d041;
  flash_read_fn srd_ssf1101;
  flash_write_fn swr_ssf1101;
  chk_fn chk_ssf1101;
  chk_fn eral_ssf1101;
  set_baud_fn set_baud;
  chk_baud_fn chk_baud;
  ic_init_fn auto_init;
  exp_dis_fn exp_dis;
};

extern struct wine_api api;

/* Loads the DLL and finds every export above; exits 2 when one is missing. */
void load(const char *path);

/* Prints one result; a wrong one counts as a failure. */
void check(int ok, const char *what, long got, long wanted);
void check_equal(const char *what, long got, long wanted);
/* The failures counted so far. */
int failure_count(void);

/* ic_init that must succeed (the scenario ends with 1 otherwise), and
 * ic_exit that must return 0. */
int open_session(short port, int speed);
void close_session(int handle);

#endif
