/* SPDX-License-Identifier: MIT */
/*
 * A 32-bit Windows program that drives YURN_32.dll the way an application
 * does: LoadLibraryA, GetProcAddress and its own declarations of the
 * exports (the library's header only for the status names). Each scenario prints what it did and
 * exits with 0 when every result is the expected one.
 *
 *   yurn_wine_client DLL session PORT
 *       ic_init(PORT, 115200), srd_ver, reader memory written and read
 *       back whole (384 bytes), val_set / val_read, ic_exit
 *   yurn_wine_client DLL init-fails PORT SPEED CODE
 *       ic_init(PORT, SPEED) returns CODE (a status name such as
 *       YURN_NO_LINK, or a number)
 *   yurn_wine_client DLL exchange-fails PORT CODE
 *       ic_init(PORT, 115200) opens; srd_ver returns CODE
 *   yurn_wine_client DLL whole-request PORT
 *       ic_init(PORT, 115200), ic_send_mode whole: srd_4442 of 200 bytes
 *       and the reader memory written and read back whole (384 bytes);
 *       byte by byte again for srd_ver; a bad mode and, after ic_exit, the
 *       closed handle are refused
 *   yurn_wine_client DLL sle4442 PORT
 *       ic_init(PORT, 115200), srd_4442 of 200 bytes from 0 on the card
 *       in the reader, whose first bytes identify an SLE4442
 *   yurn_wine_client DLL cpu PORT
 *       ic_init(PORT, 115200), cpu_reset, then cpu_protocol reading the
 *       16-byte file of the CPU card with an expected length of 0, which
 *       the card answers 6C 10 and the library re-sends
 *   yurn_wine_client DLL reader PORT VERSION
 *       ic_init(PORT, 9600) opens a port whose reader's version text
 *       begins with VERSION
 *   yurn_wine_client DLL cipher
 *       SetInit and Authenticate on known blocks give the known results
 *       (no reader)
 *   yurn_wine_client DLL at45d041 PORT
 *       ic_init(PORT, 115200), chk_45d041 accepts the flash, swr_45d041
 *       writes 2 bytes at page 5 offset 200, srd_45d041 reads them back
 *   yurn_wine_client DLL ssf1101 PORT
 *       chk_ssf1101, a two-step write read back, eral_ssf1101
 *   yurn_wine_client DLL speed PORT
 *       a reader at 9600: chk_baud finds it, auto_init(PORT, 115200)
 *       brings reader and port to 115200, set_baud puts it back to 9600
 *   yurn_wine_client DLL at88sc102 PORT
 *       ic_init(PORT, 115200), csc_102 presents the code FF FF, rsct_102
 *       counts 4 attempts, srd_102 reads zone 1 (70 bytes), srd_102 of 2
 *       bytes from zone 0 finds the identification 71 55
 *   yurn_wine_client DLL script PORT
 *       in a fresh directory, exp_dis runs a script that writes 41 0A 42 0A
 *       to the SLE4442 and reads it into a file with the default mode (the
 *       same 4 bytes) and one with "/wt" (each 0A as 0D 0A); a statement
 *       naming the mode "" fails with YURN_SCRIPT_FAILED and the process
 *       goes on, as does one whose output is the runner's own data file
 *       in a Windows spelling (.\DATA.TMP, DATA.TMP., "data.tmp. .",
 *       data.tmp::$DATA) and the script NUL (a device); no temporary file
 *       remains
 *   yurn_wine_client DLL script-dump PORT
 *       exp_dis fills an AT24C02 with 0A 41 0D 0A (64 times) and dumps it
 *       with the default mode: the file holds the 256 card bytes as they are
 */
#include "wine_api.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "yurn_32.h"

#define READER_MEMORY 384
#define LONG_VERSION 18
#define SESSION_SPEED 115200
#define PLAIN_SPEED 9600

static int session(short port) {
  char library[32] = {0};
  unsigned char version[LONG_VERSION + 1] = {0};
  unsigned char written[READER_MEMORY], read[READER_MEMORY];
  unsigned int value = 0;
  int handle, i;

  check_equal("lib_ver", api.lib_ver(library), 0);
  check(strcmp(library, "RDP###DRVSFT-V9.40B") == 0, "lib_ver text", (long)strlen(library), 19);

  handle = open_session(port, SESSION_SPEED);
  check_equal("srd_ver", api.srd_ver(handle, LONG_VERSION, version), 0);
  printf("     reader version \"%s\"\n", (const char *)version);
  check(version[0] != 0, "srd_ver data", version[0], 1);

  for (i = 0; i < READER_MEMORY; ++i) written[i] = (unsigned char)(i * 7 + 3);
  memset(read, 0, sizeof read);
  check_equal("swr_eeprom(0, 384)", api.swr_eeprom(handle, 0, READER_MEMORY, written), 0);
  check_equal("srd_eeprom(0, 384)", api.srd_eeprom(handle, 0, READER_MEMORY, read), 0);
  check(memcmp(read, written, sizeof read) == 0, "reader memory read back", 0, 0);
  check_equal("srd_eeprom(0, 385)", api.srd_eeprom(handle, 0, READER_MEMORY + 1, read), YURN_BAD_LENGTH);

  check_equal("val_set", api.val_set(handle, 0x12345678u), 0);
  check_equal("val_read", api.val_read(handle, &value), 0);
  check_equal("value counter", (long)value, 0x12345678L);

  close_session(handle);
  return failure_count();
}

#define SLE4442_READ 200

static int sle4442(short port) {
  unsigned char data[SLE4442_READ + 1];
  int handle, i;
  memset(data, 0xEE, sizeof data);
  handle = open_session(port, SESSION_SPEED);
  check_equal("srd_4442(0, 200)", api.srd_4442(handle, 0, SLE4442_READ, data), 0);
  /* The card's identification bytes: 81 15 at addresses 6 and 7. */
  check_equal("byte 6", data[6], 0x81);
  check_equal("byte 7", data[7], 0x15);
  for (i = 8; i < SLE4442_READ && data[i] == 0xFF; ++i) {
  }
  check_equal("erased bytes up to 200", i, SLE4442_READ);
  check_equal("byte after the buffer's 200", data[SLE4442_READ], 0xEE);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

static int whole_request(short port) {
  unsigned char data[SLE4442_READ];
  unsigned char written[READER_MEMORY], read[READER_MEMORY];
  unsigned char version[LONG_VERSION + 1] = {0};
  int handle, i;

  handle = open_session(port, SESSION_SPEED);
  check_equal("ic_send_mode(whole)", api.ic_send_mode(handle, YURN_SEND_WHOLE), 0);
  check_equal("srd_4442(0, 200)", api.srd_4442(handle, 0, SLE4442_READ, data), 0);
  check_equal("byte 6", data[6], 0x81);
  check_equal("byte 7", data[7], 0x15);
  for (i = 0; i < READER_MEMORY; ++i) written[i] = (unsigned char)(i * 5 + 1);
  memset(read, 0, sizeof read);
  check_equal("swr_eeprom(0, 384)", api.swr_eeprom(handle, 0, READER_MEMORY, written), 0);
  check_equal("srd_eeprom(0, 384)", api.srd_eeprom(handle, 0, READER_MEMORY, read), 0);
  check(memcmp(read, written, sizeof read) == 0, "reader memory read back", 0, 0);
  check_equal("ic_send_mode(2)", api.ic_send_mode(handle, 2), YURN_BAD_LENGTH);
  check_equal("ic_send_mode(bytewise)", api.ic_send_mode(handle, YURN_SEND_BYTEWISE), 0);
  check_equal("srd_ver", api.srd_ver(handle, LONG_VERSION, version), 0);
  close_session(handle);
  check_equal("ic_send_mode(closed handle)", api.ic_send_mode(handle, YURN_SEND_WHOLE), YURN_NO_LINK);
  return failure_count() == 0 ? 0 : 1;
}

#define AT88SC102_ZONE1 70

static int at88sc102(short port) {
  static const unsigned char code[2] = {0xFF, 0xFF};
  unsigned char zone[AT88SC102_ZONE1 + 1];
  unsigned char id[2] = {0, 0};
  short attempts = -1;
  int handle, i;
  memset(zone, 0xEE, sizeof zone);
  handle = open_session(port, SESSION_SPEED);
  check_equal("csc_102", api.csc_102(handle, 2, code), 0);
  check_equal("rsct_102", api.rsct_102(handle, &attempts), 0);
  check_equal("attempts", attempts, 4);
  check_equal("srd_102(1, 0, 70)", api.srd_102(handle, 1, 0, AT88SC102_ZONE1, zone), 0);
  for (i = 0; i < AT88SC102_ZONE1 && zone[i] == 0xFF; ++i) {
  }
  check_equal("erased bytes of zone 1", i, AT88SC102_ZONE1);
  check_equal("byte after the buffer's 70", zone[AT88SC102_ZONE1], 0xEE);
  check_equal("srd_102(0, 0, 2)", api.srd_102(handle, 0, 0, 2, id), 0);
  check_equal("identification byte 0", id[0], 0x71);
  check_equal("identification byte 1", id[1], 0x55);
  check_equal("srd_102(3, 0, 1)", api.srd_102(handle, 3, 0, 1, id), YURN_BAD_ADDRESS);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

static int at45d041(short port) {
  static const unsigned char data[2] = {0x12, 0x34};
  unsigned char back[3] = {0, 0, 0xEE};
  int handle = open_session(port, SESSION_SPEED);
  check_equal("chk_45d041", api.chk_45d041(handle), 0);
  check_equal("swr_45d041(5, 200, 2)", api.swr_45d041(handle, 5, 200, 2, data), 0);
  check_equal("srd_45d041(5, 200, 2)", api.srd_45d041(handle, 5, 200, 2, back), 0);
  check_equal("byte 0 read back", back[0], 0x12);
  check_equal("byte 1 read back", back[1], 0x34);
  check_equal("byte after the buffer's 2", back[2], 0xEE);
  check_equal("srd_45d041(0, 264, 1)", api.srd_45d041(handle, 0, 264, 1, back), YURN_BAD_ADDRESS);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

/* The status byte and the erase under their own serial time-outs
 * (GetCommTimeouts and SetCommTimeouts), the two-step write. */
static int ssf1101(short port) {
  static const unsigned char data[2] = {0xAB, 0xCD};
  unsigned char back[2] = {0, 0};
  int handle = open_session(port, SESSION_SPEED);
  check_equal("chk_ssf1101", api.chk_ssf1101(handle), 0);
  check_equal("swr_ssf1101(0, 0, 2)", api.swr_ssf1101(handle, 0, 0, 2, data), 0);
  check_equal("srd_ssf1101(0, 0, 2)", api.srd_ssf1101(handle, 0, 0, 2, back), 0);
  check_equal("byte 0 read back", back[0], 0xAB);
  check_equal("byte 1 read back", back[1], 0xCD);
  check_equal("eral_ssf1101", api.eral_ssf1101(handle), 0);
  check_equal("srd_ssf1101 after the erase", api.srd_ssf1101(handle, 0, 0, 2, back), 0);
  check_equal("byte 0 erased", back[0], 0xFF);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

/* The speed calls through GetCommState and SetCommState. */
static int speed(short port) {
  int handle;
  check_equal("chk_baud", api.chk_baud(port), PLAIN_SPEED);
  handle = api.auto_init(port, SESSION_SPEED);
  check(handle > 0, "auto_init", handle, 1);
  if (handle <= 0) return 1;
  check_equal("set_baud(9600)", api.set_baud(handle, PLAIN_SPEED), 0);
  close_session(handle);
  check_equal("chk_baud after set_baud", api.chk_baud(port), PLAIN_SPEED);
  return failure_count() == 0 ? 0 : 1;
}

#define CPU_OUT 64

static int cpu(short port) {
  /* READ BINARY expecting 0 bytes, in an information block with N(S) 0. */
  static const unsigned char read_file[9] = {0x00, 0x00, 0x05, 0x00, 0xB0, 0x00, 0x00, 0x00, 0xB5};
  /* The card's second information block: N(S) 1, the file, 90 00, EDC. */
  static const unsigned char response[22] = {0x00, 0x40, 0x12, 'Y', 'U', 'R', 'N', '-', 'S', 'I', 'M',
                                             ' ',  'F',  'I',  'L', 'E', ' ', '0', '1', 0x90, 0x00, 0xAF};
  unsigned char answer[YURN_MAX_ANSWER_TO_RESET];
  unsigned char out[CPU_OUT];
  int handle;
  memset(out, 0xEE, sizeof out);
  handle = open_session(port, SESSION_SPEED);
  check_equal("cpu_reset", api.cpu_reset(handle, answer), 0);
  check_equal("answer to reset TS", answer[0], 0x3B);
  check_equal("cpu_protocol", api.cpu_protocol(handle, sizeof read_file, read_file, out), 0);
  check(memcmp(out, response, sizeof response) == 0, "response block", out[2], response[2]);
  check_equal("byte after the response", out[sizeof response], 0xEE);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

/* ---- script ---- */

static const char kScript[] =
    "csc_4442(h, 3) {0xFF 0xFF 0xFF}\r\n"
    "swr_4442(h, 32, 0) {0x41 0x0A 0x42 0x0A}\r\n"
    "srd_4442(h, 32, 4, \"card.bin\") {}\r\n"
    "srd_4442(h, 32, 4, \"text.txt/wt\") {}\r\n";

/* The bytes of a file, at most `size`; -1 when it cannot be opened. */
static long file_bytes(const char *path, unsigned char *bytes, size_t size) {
  FILE *file = fopen(path, "rb");
  size_t count;
  if (file == NULL) return -1;
  count = fread(bytes, 1, size, file);
  fclose(file);
  return (long)count;
}

static int write_text(const char *path, const char *text) {
  FILE *file = fopen(path, "wb");
  if (file == NULL) return 0;
  fputs(text, file);
  return fclose(file) == 0;
}

static int enter_fresh_directory(void) {
  char path[MAX_PATH];
  DWORD length = GetTempPathA(sizeof path, path);
  if (length == 0 || length + 32 > sizeof path) return 0;
  snprintf(path + length, sizeof path - length, "yurn-script-%lu", (unsigned long)GetCurrentProcessId());
  CreateDirectoryA(path, NULL);
  return SetCurrentDirectoryA(path);
}

static int script(short port) {
  static const unsigned char card[] = {0x41, 0x0A, 0x42, 0x0A};
  static const unsigned char text[] = {0x41, 0x0D, 0x0A, 0x42, 0x0D, 0x0A};
  static const char *const temporary[] = {"ins.ins", "data.tmp", "data.tmq"};
  static const char *const own_spellings[] = {".\\DATA.TMP", "DATA.TMP.", "data.tmp. .", "data.tmp::$DATA"};
  unsigned char got[16];
  short failing = -1;
  int handle, i;
  check_equal("a fresh directory", enter_fresh_directory(), 1);
  check_equal("script written", write_text("script.txt", kScript), 1);
  check_equal("bad mode written", write_text("mode.txt", "srd_4442(h, 0, 1, \"o.bin/\") {}"), 1);
  handle = open_session(port, SESSION_SPEED);
  check_equal("exp_dis", api.exp_dis(handle, "script.txt", &failing), 0);
  check_equal("failing statement", failing, 0);
  check_equal("card.bin size", file_bytes("card.bin", got, sizeof got), sizeof card);
  check_equal("card.bin bytes", memcmp(got, card, sizeof card), 0);
  check_equal("text.txt size", file_bytes("text.txt", got, sizeof got), sizeof text);
  check_equal("text.txt bytes", memcmp(got, text, sizeof text), 0);
  failing = -1;
  check_equal("exp_dis with the mode \"\"", api.exp_dis(handle, "mode.txt", &failing), YURN_SCRIPT_FAILED);
  check_equal("failing statement", failing, 0);
  check_equal("no o.bin", GetFileAttributesA("o.bin") == INVALID_FILE_ATTRIBUTES, 1);
  /* A device is no script: refused before it is read. */
  check_equal("exp_dis of NUL", api.exp_dis(handle, "NUL", &failing), YURN_SCRIPT_FAILED);
  /* Windows names ignore case, take a backslash, lose trailing dots and
     spaces and may name the file's data stream: still the runner's own file. */
  for (i = 0; i < (int)(sizeof own_spellings / sizeof own_spellings[0]); ++i) {
    char statement[96];
    snprintf(statement, sizeof statement, "srd_4442(h, 32, 4, \"%s/wb\") {}", own_spellings[i]);
    check_equal("own name written", write_text("own.txt", statement), 1);
    failing = -1;
    check_equal(own_spellings[i], api.exp_dis(handle, "own.txt", &failing), YURN_SCRIPT_FAILED);
    check_equal("failing statement", failing, 0);
  }
  for (i = 0; i < 3; ++i) {
    check_equal(temporary[i], GetFileAttributesA(temporary[i]) == INVALID_FILE_ATTRIBUTES, 1);
  }
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

/* Line ends in card data: a dump whose 0A bytes came out as 0D 0A would be
   longer than the card. */
static const char kDumpScript[] =
    "swr_24c02(h, 0, 0) { (0x0A 0x41 0x0D 0x0A)*64 }\r\n"
    "srd_24c02(h, 0, 256, \"dump.bin\") {}\r\n";

static int script_dump(short port) {
  static const unsigned char quad[] = {0x0A, 0x41, 0x0D, 0x0A};
  unsigned char got[300];
  short failing = -1;
  int handle, i, same = 1;
  check_equal("a fresh directory", enter_fresh_directory(), 1);
  check_equal("script written", write_text("dump.txt", kDumpScript), 1);
  handle = open_session(port, SESSION_SPEED);
  check_equal("exp_dis", api.exp_dis(handle, "dump.txt", &failing), 0);
  check_equal("dump.bin size", file_bytes("dump.bin", got, sizeof got), 256);
  for (i = 0; i < 256; ++i) same = same && got[i] == quad[i % 4];
  check_equal("dump.bin bytes", same, 1);
  close_session(handle);
  return failure_count() == 0 ? 0 : 1;
}

static int init_fails(short port, int speed, int code) {
  check_equal("ic_init", api.ic_init(port, speed), code);
  return failure_count();
}

static int exchange_fails(short port, int code) {
  unsigned char version[LONG_VERSION] = {0};
  int handle = open_session(port, SESSION_SPEED);
  check_equal("srd_ver", api.srd_ver(handle, LONG_VERSION, version), code);
  close_session(handle);
  return failure_count();
}

static int reader(short port, const char *expected) {
  unsigned char version[LONG_VERSION + 1] = {0};
  int handle = open_session(port, PLAIN_SPEED);
  check_equal("srd_ver", api.srd_ver(handle, LONG_VERSION, version), 0);
  printf("     reader version \"%s\"\n", (const char *)version);
  check(strncmp((const char *)version, expected, strlen(expected)) == 0, "reader behind the opened port", 0, 0);
  close_session(handle);
  return failure_count();
}

#define CIPHER_BLOCK 8

static void check_block(const char *what, const unsigned char *got, const unsigned char *wanted) {
  check(memcmp(got, wanted, CIPHER_BLOCK) == 0, what, got[0], wanted[0]);
}

/* The counting blocks, then a second Authenticate that goes on from the
 * registers the first one left. */
static int cipher(void) {
  static const unsigned char a[CIPHER_BLOCK] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  static const unsigned char b[CIPHER_BLOCK] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  static const unsigned char c[CIPHER_BLOCK] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};
  static const unsigned char first1[CIPHER_BLOCK] = {0x0F, 0x4C, 0xC4, 0x3C, 0xE8, 0xAD, 0xA7, 0x6E};
  static const unsigned char first2[CIPHER_BLOCK] = {0x97, 0x0E, 0x88, 0xE6, 0xCB, 0x75, 0x80, 0xBB};
  static const unsigned char second1[CIPHER_BLOCK] = {0x59, 0xED, 0x03, 0x30, 0x05, 0x79, 0x2C, 0xFA};
  static const unsigned char second2[CIPHER_BLOCK] = {0x15, 0xAF, 0xE5, 0xD4, 0xA1, 0x25, 0xFD, 0x4F};
  unsigned char out1[CIPHER_BLOCK], out2[CIPHER_BLOCK];
  check_equal("SetInit", api.SetInit(a, b, c), 0);
  check_equal("Authenticate", api.Authenticate(out1, out2), 0);
  check_block("out1", out1, first1);
  check_block("out2", out2, first2);
  check_equal("Authenticate again", api.Authenticate(out1, out2), 0);
  check_block("out1 again", out1, second1);
  check_block("out2 again", out2, second2);
  return failure_count();
}

/* A status given by its header name (YURN_TIMEOUT) or as a number. */
static int status_code(const char *text) {
#define YURN_NAMED(code) {#code, code}
  static const struct {
    const char *name;
    int code;
  } names[] = {YURN_NAMED(YURN_TIMEOUT), YURN_NAMED(YURN_NO_LINK), YURN_NAMED(YURN_BAD_CHECK_BYTE),
               YURN_NAMED(YURN_PORT_BUSY)};
#undef YURN_NAMED
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
    if (strcmp(text, names[i].name) == 0) return names[i].code;
  }
  return atoi(text);
}

int main(int argc, char **argv) {
  setvbuf(stdout, NULL, _IONBF, 0);
  if (argc == 3 && strcmp(argv[2], "cipher") == 0) {
    load(argv[1]);
    return cipher();
  }
  if (argc < 4) {
    printf("usage: %s DLL session|init-fails|exchange-fails|reader PORT ... | cipher\n", argv[0]);
    return 2;
  }
  load(argv[1]);
  const char *scenario = argv[2];
  const short port = (short)atoi(argv[3]);
  if (strcmp(scenario, "session") == 0) return session(port);
  if (strcmp(scenario, "sle4442") == 0) return sle4442(port);
  if (strcmp(scenario, "whole-request") == 0) return whole_request(port);
  if (strcmp(scenario, "at88sc102") == 0) return at88sc102(port);
  if (strcmp(scenario, "cpu") == 0) return cpu(port);
  if (strcmp(scenario, "at45d041") == 0) return at45d041(port);
  if (strcmp(scenario, "ssf1101") == 0) return ssf1101(port);
  if (strcmp(scenario, "speed") == 0) return speed(port);
  if (strcmp(scenario, "script") == 0) return script(port);
  if (strcmp(scenario, "script-dump") == 0) return script_dump(port);
  if (strcmp(scenario, "init-fails") == 0 && argc == 6) return init_fails(port, atoi(argv[4]), status_code(argv[5]));
  if (strcmp(scenario, "exchange-fails") == 0 && argc == 5) return exchange_fails(port, status_code(argv[4]));
  if (strcmp(scenario, "reader") == 0 && argc == 5) return reader(port, argv[4]);
  printf("unknown scenario or arguments: %s\n", scenario);
  return 2;
}
