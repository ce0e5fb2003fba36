/* SPDX-License-Identifier: MIT */
/*
 * YURN_32: contact smart-card reader library.
 *
 * Every call but the helpers takes the handle that ic_init returned and
 * returns a 16-bit status: 0 for success, a negative code for a failure
 * (a reader status s comes back as -s). Buffers belong to the caller and
 * must hold what the call writes.
 *
 * Pointers are checked first, before any other argument: a NULL buffer or
 * result pointer that the call would read or write returns
 * YURN_NULL_BUFFER (-150); nothing is sent and nothing is written through
 * the other pointers. A result pointer (a state, a counter, a value) and a
 * text are always used; a buffer is used when its length or count argument
 * is above 0, so with a length of 0 or less it may be NULL and the call's
 * own checks give the result (as a rule -143). The helpers that return a
 * value rather than a status return their empty value for a NULL pointer
 * they would use: 0 from cr_bcc, comm_bcc, DES_Encrypt and DES_Decrypt,
 * and from ck_bcc the non-zero value that marks a span as not valid.
 *
 * Export names are an operation prefix, an underscore and the chip. Each
 * prefix is one operation, named by the same verb in the library's code
 * for every family:
 *
 *   srd_      read                  swr_      write
 *   ser_      erase                 eral_     erase_all
 *   csc_      present_code          wsc_      write_code
 *   rsc_      read_code             rsct_     read_code_counter
 *   cesc_     present_erase_key     wesc_     write_erase_key
 *   resc_     read_erase_key        resct_    read_erase_counter
 *   prd_      read_protection       pwr_      write_protection
 *   rdwpb_    read_with_protection  wrwpb_    write_with_protection
 *   clrpr_    clear_pr_flag         clrrd_    clear_rd_flag
 *   fakefus_  fuse_emulation        psnl_     personalise
 *   eswc_     counter_operation     cmp_      compare
 *   srdconfig_ read_config          swrconfig_ write_config
 *   rac_      read_access_register  wac_      write_access_register
 *   rdcr_     read_device_config    wdcr_     write_device_config
 *   srfus_    read_fuses            swfus_    blow_fuse
 *   reset_    reset                 init_auth_ authenticate
 *   rautht_   read_authentication_counter
 *   chk_      probe                 (0: the card is this chip; -133: it is not)
 *
 * Reader calls carry a plain verb (turn_on, dv_beep, get_status) and keep
 * it inside the library too. A second name of one operation (srd_4432 of
 * srd_4442) is the same operation exported under both names.
 */
#ifndef YURN_32_H
#define YURN_32_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define YURN_API __stdcall
#else
#define YURN_API
#endif

#if defined(YURN_BUILDING_LIBRARY) && !defined(_WIN32)
#define YURN_EXPORT __attribute__((visibility("default")))
#else
#define YURN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- status codes (generated from util/status.h by scripts/gen-status-macros.py) ---- */
#define YURN_OK 0
#define YURN_HID_SEND_FAILED (-1)
#define YURN_HID_REPORT_MISMATCH (-2)
#define YURN_HID_TIMEOUT (-17)
#define YURN_HID_NO_HANDLE (-18)
#define YURN_READ_FAILED (-128)
#define YURN_WRITE_FAILED (-129)
#define YURN_READER_STATUS_83 (-131)
#define YURN_TIMEOUT (-132)
#define YURN_NOT_THIS_CARD (-133)
#define YURN_NO_CARD_86 (-134)
#define YURN_VALUE_TOO_SMALL (-135)
#define YURN_NO_LINK (-136)
#define YURN_NO_CARD_89 (-137)
#define YURN_BAD_CHECK_BYTE (-138)
#define YURN_OUT_OF_REACH (-141)
#define YURN_BAD_START_BYTE (-142)
#define YURN_BAD_LENGTH (-143)
#define YURN_BAD_ADDRESS (-144)
#define YURN_READER_BUSY_94 (-148)
#define YURN_PORT_BUSY (-149)
#define YURN_NULL_BUFFER (-150)
#define YURN_BAD_SLOT (-201)
#define YURN_SCRIPT_FAILED 254
/* ---- end of status codes ---- */

/* ---- session ---- */
YURN_EXPORT int32_t YURN_API ic_init(int16_t port, int32_t baud);
/* Opens a serial device by name ("/dev/ttyUSB0", "COM7") at a speed. */
YURN_EXPORT int32_t YURN_API ic_init_dev(const char *device, int32_t baud);
/* How an open serial port sends each request:
 *   YURN_SEND_BYTEWISE  each byte written alone, waiting for the
 *                       transmitter to empty before the next (the default:
 *                       the reader never gets bytes faster than the line
 *                       carries them);
 *   YURN_SEND_WHOLE     the whole request in one write, then one wait for
 *                       the transmitter to empty, for readers and adapters
 *                       known to take back-to-back bytes. The write
 *                       time-out then grows by 10 ms a byte, so that a
 *                       request's line time fits at every speed.
 * The bytes on the wire are the same. The mode belongs to the handle: a
 * port opens byte by byte, another handle keeps its own mode, and ic_exit
 * forgets it. Returns 0; YURN_BAD_LENGTH (-143) for any other mode;
 * YURN_NO_LINK (-136) for a handle that is not an open serial port (never
 * opened, closed, the USB HID or parallel-port reader's, whose links have
 * one way of sending). On a failure the handle keeps its mode. */
#define YURN_SEND_BYTEWISE 0
#define YURN_SEND_WHOLE 1
YURN_EXPORT int16_t YURN_API ic_send_mode(int32_t icdev, int16_t mode);
YURN_EXPORT int16_t YURN_API ic_exit(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_ver(int32_t icdev, int16_t len, uint8_t *data);
/* Writes the 19-character version and a zero byte (20 bytes). */
YURN_EXPORT int16_t YURN_API lib_ver(char *data);
YURN_EXPORT int16_t YURN_API get_status0(int32_t icdev, int16_t *state);

/* ---- status texts ---- */
/* The short English text of any status a call returns (a reader status
 * without a meaning of its own reads "reader status 0xNN"): never NULL, a
 * static string that no later call changes. */
YURN_EXPORT const char *YURN_API yurn_status_text(int16_t code);

/* ---- reader commands ---- */
YURN_EXPORT int16_t YURN_API turn_on(int32_t icdev);
YURN_EXPORT int16_t YURN_API turn_off(int32_t icdev);
YURN_EXPORT int16_t YURN_API auto_pull(int32_t icdev);
YURN_EXPORT int16_t YURN_API dv_beep(int32_t icdev, int16_t time10ms);
YURN_EXPORT int16_t YURN_API get_status(int32_t icdev, int16_t *state);
YURN_EXPORT int16_t YURN_API get_status_DPEx(int32_t icdev, int16_t bit, int16_t *flag);
YURN_EXPORT int16_t YURN_API srd_eeprom(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_eeprom(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_snr(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_snr(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_dvsc(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_dvsc(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API cmp_dvsc(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API setsc_md(int32_t icdev, int16_t mode);
YURN_EXPORT int16_t YURN_API val_read(int32_t icdev, uint32_t *value);
YURN_EXPORT int16_t YURN_API val_set(int32_t icdev, uint32_t value);
YURN_EXPORT int16_t YURN_API val_inc(int32_t icdev, uint32_t amount);
YURN_EXPORT int16_t YURN_API val_dec(int32_t icdev, uint32_t amount);
/* Registers identification codes for the card probes (slots 0..8). */
YURN_EXPORT int16_t YURN_API set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t *entries);

/* ---- conversions and check bytes ---- */
YURN_EXPORT int16_t YURN_API short_uchar(int16_t value, uint8_t *out);
YURN_EXPORT int16_t YURN_API uchar_short(const uint8_t *in, int16_t *value);
YURN_EXPORT int16_t YURN_API long_uchar(int32_t value, uint8_t *out);
YURN_EXPORT int16_t YURN_API float_uchar(float value, uint8_t *out);
YURN_EXPORT int16_t YURN_API uchar_long(const uint8_t *in, int32_t *value);
YURN_EXPORT int16_t YURN_API uchar_float(const uint8_t *in, float *value);
YURN_EXPORT uint8_t YURN_API cr_bcc(int16_t len, const uint8_t *data);
YURN_EXPORT uint8_t YURN_API ck_bcc(int16_t len, const uint8_t *data);
/* Upper-cases text in place, then converts 2 * len characters. */
YURN_EXPORT int16_t YURN_API asc_hex(char *text, uint8_t *out, int16_t len);
/* Writes 2 * len characters and a zero byte. */
YURN_EXPORT int16_t YURN_API hex_asc(const uint8_t *data, char *out, int16_t len);
YURN_EXPORT int16_t YURN_API asc_asc(const uint8_t *src, uint8_t *dst, uint32_t len);
/* "xor" is an alternative token in C++, and a macro in C after <iso646.h>:
 * there the name cannot be declared, and callers use yurn_xor, the same
 * function. */
#ifndef __cplusplus
#ifndef xor
YURN_EXPORT uint8_t YURN_API xor(uint8_t a, uint8_t b);
#endif
#endif
YURN_EXPORT uint8_t YURN_API yurn_xor(uint8_t a, uint8_t b);
/* Replaces hexadecimal text by its bytes, their check byte and a zero byte. */
YURN_EXPORT uint8_t YURN_API comm_bcc(int16_t len, char *text);

/* ---- DES (ECB); the output holds the length rounded up to 8 ---- */
YURN_EXPORT uint32_t YURN_API DES_Encrypt(const uint8_t *key, int16_t key_len, const uint8_t *in,
                                          uint32_t len, uint8_t *out);
YURN_EXPORT uint32_t YURN_API DES_Decrypt(const uint8_t *key, int16_t key_len, const uint8_t *in,
                                          uint32_t len, uint8_t *out);
YURN_EXPORT int16_t YURN_API ic_encrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out);
YURN_EXPORT int16_t YURN_API ic_decrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out);

/* ---- memory cards: SLE4442/4432/2042, SLE4428/4418, SLE4404/4406/4436 ---- */
/* SLE4442 and SLE4432 (the 2042 card uses the SLE4442 calls); second names
 * run the same operation. */
YURN_EXPORT int16_t YURN_API srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_4432(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_2042(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/* The 4 protection bytes: a 0 bit marks its byte (0..31) protected. */
YURN_EXPORT int16_t YURN_API prd_4442(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API prd_4432(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API prd_2042(int32_t icdev, int16_t len, uint8_t *data);
/* Protects bytes 0..31 that hold data, then verifies bits and bytes. */
YURN_EXPORT int16_t YURN_API pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API pwr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API pwr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API csc_4442(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API csc_2042(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_4442(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_2042(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_4442(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_2042(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_4442(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API rsct_2042(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API chk_4442(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_4432(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_2042(int32_t icdev);

/* SLE4418 and SLE4428; rdwpb_ returns 2 bytes per card byte. */
YURN_EXPORT int16_t YURN_API srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API csc_4428(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_4428(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_4428(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_4428(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API chk_4428(int32_t icdev);
/* Always 0, sending nothing: the SLE4418 cannot be told apart. */
YURN_EXPORT int16_t YURN_API chk_4418(int32_t icdev);
YURN_EXPORT int16_t YURN_API auto_chk(int32_t icdev);

/* SLE4404 */
YURN_EXPORT int16_t YURN_API srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/* Erases may start at 0..13 or 40..51. */
YURN_EXPORT int16_t YURN_API ser_4404(int32_t icdev, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_4404(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_4404(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_4404(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_4404(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_4404(int32_t icdev, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_4404(int32_t icdev, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_4404(int32_t icdev, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_4404(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_4404(int32_t icdev);
YURN_EXPORT int16_t YURN_API clrrd_4404(int32_t icdev);
YURN_EXPORT int16_t YURN_API fakefus_4404(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_4404(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_4404(int32_t icdev);

/* SLE4406; the SLE4436 is read with these calls. */
YURN_EXPORT int16_t YURN_API srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eswc_4406(int32_t icdev, int16_t offset);
/* Presents the code and reads it back (-129 when it differs). */
YURN_EXPORT int16_t YURN_API csc_4406(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_4406(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_4406(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_4406(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API psnl_4406(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_4406(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_4436(int32_t icdev);

/* ---- memory cards: AT24C and 93C serial EEPROMs ---- */
/* The chk_ probes write a test byte near the top of the memory and put the old one back. */
YURN_EXPORT int16_t YURN_API srd_24c01a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c01a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c01a(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c02(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c02(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c02(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c04(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c04(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c04(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c08(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c08(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c08(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c16(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c16(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c16(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c32(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c32(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c32(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_24c64(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_24c64(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API chk_24c64(int32_t icdev);
/* 93C46A: offset and len count 16-bit words; each word is two bytes of data, in buffer order. */
YURN_EXPORT int16_t YURN_API srd_93c46a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_93c46a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eral_93c46a(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_93c46a(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_93c46(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_93c46(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eral_93c46(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_93c46(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_93c57(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_93c57(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eral_93c57(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_93c57(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_93c66(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_93c66(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eral_93c66(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_93c66(int32_t icdev);

/* ---- security memory cards: AT88SC101, AT88SC102, AT88SC1604/1604B/1604C ---- */
/* AT88SC101: one flat space of 172 bytes. A secure code or erase key is
 * written by erasing exactly its bytes first. */
YURN_EXPORT int16_t YURN_API srd_101(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_101(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API ser_101(int32_t icdev, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_101(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_101(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_101(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_101(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_101(int32_t icdev, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_101(int32_t icdev, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_101(int32_t icdev, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_101(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_101(int32_t icdev);
YURN_EXPORT int16_t YURN_API clrrd_101(int32_t icdev);
YURN_EXPORT int16_t YURN_API fakefus_101(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_101(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_101(int32_t icdev);

/* AT88SC102: zones 0..2; reads and erases from zone 0 or 1 may run on to
 * the end of the card, writes stay in their zone. cesc_, wesc_, resc_ take
 * the zone the key erases (1: 6 bytes, 2: 4 bytes). */
YURN_EXPORT int16_t YURN_API srd_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API ser_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_102(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_102(int32_t icdev, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_102(int32_t icdev, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_102(int32_t icdev, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_102(int32_t icdev, int16_t zone, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_102(int32_t icdev, int16_t zone, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_102(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API clrrd_102(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API fakefus_102(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_102(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_102(int32_t icdev);

/* AT88SC1604, 1604B, 1604C: zones 0..4, code numbers 0..4, key numbers 1..4;
 * clrpr_ and clrrd_ take zones 1..4. */
YURN_EXPORT int16_t YURN_API srd_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API ser_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_1604(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_1604(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_1604(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API clrrd_1604(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API fakefus_1604(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_1604(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_1604(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API ser_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_1604b(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_1604b(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_1604b(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API clrrd_1604b(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API fakefus_1604b(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_1604b(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_1604b(int32_t icdev);
YURN_EXPORT int16_t YURN_API srd_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API ser_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
YURN_EXPORT int16_t YURN_API csc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_1604c(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API cesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API wesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
YURN_EXPORT int16_t YURN_API resc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
YURN_EXPORT int16_t YURN_API resct_1604c(int32_t icdev, int16_t number, int16_t *counter);
YURN_EXPORT int16_t YURN_API clrpr_1604c(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API clrrd_1604c(int32_t icdev, int16_t zone);
YURN_EXPORT int16_t YURN_API fakefus_1604c(int32_t icdev, int16_t flag);
YURN_EXPORT int16_t YURN_API psnl_1604c(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_1604c(int32_t icdev);
/* ---- CPU card and SAM slots ---- */
/* Slot 0 is the main contact, slots 1 to 5 the SAM slots; a slot number
 * outside 0 to 5 returns YURN_BAD_SLOT with nothing sent. Blocks are 1 to
 * 250 bytes (YURN_BAD_LENGTH otherwise); the block buffer may be the output
 * buffer, and outputs are written only on success. The block calls copy as
 * many bytes as the low byte of the reply's length field (at most 255). */
/* cpu_reset copies the whole answer to reset and returns no count: the
 * buffer must hold YURN_MAX_ANSWER_TO_RESET bytes. A longer answer returns
 * YURN_BAD_LENGTH with nothing copied. */
#define YURN_MAX_ANSWER_TO_RESET 300
YURN_EXPORT int16_t YURN_API cpu_reset(int32_t icdev, uint8_t *answer);
/* A complete T=1 block; a 6C xx answer is re-sent with the length xx. */
YURN_EXPORT int16_t YURN_API cpu_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out);
/* Bytes passed through to the card; the reply is not inspected. */
YURN_EXPORT int16_t YURN_API cpu_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out);
YURN_EXPORT int16_t YURN_API set_card_baud(int32_t icdev, uint8_t slot, uint8_t code);
YURN_EXPORT int16_t YURN_API sam_power_on(int32_t icdev);
YURN_EXPORT int16_t YURN_API sam_power_down(int32_t icdev);
/* The SAM resets set *count to 0 first and to the bytes copied on success. */
YURN_EXPORT int16_t YURN_API sam_reset(int32_t icdev, int16_t *count, uint8_t *answer);
YURN_EXPORT int16_t YURN_API sam_slt_reset(int32_t icdev, uint8_t slot, int16_t *count, uint8_t *answer);
YURN_EXPORT int16_t YURN_API sam_select(int32_t icdev, uint8_t selection);
YURN_EXPORT int16_t YURN_API sam_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out);
/* *inf_len receives the response block's LEN byte (0 if the reply held none). */
YURN_EXPORT int16_t YURN_API sam_slt_protocol(int32_t icdev, uint8_t slot, int16_t len, const uint8_t *block,
                                              int16_t *inf_len, uint8_t *out);
YURN_EXPORT int16_t YURN_API sam_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out);

/* ---- authentication cipher and the cards it serves: AT88SC1608, AT88SC153 ---- */
/* The cipher keeps one state for the process: SetInit takes three 8-byte
 * blocks and clears it; Authenticate mixes the blocks in and writes two
 * 8-byte results (a second call goes on from where the first left off).
 * The library never passes the results to a card: the application hands
 * them to init_auth_1608 or init_auth_153. */
YURN_EXPORT int16_t YURN_API SetInit(const uint8_t *a, const uint8_t *b, const uint8_t *c);
YURN_EXPORT int16_t YURN_API Authenticate(uint8_t *out1, uint8_t *out2);

/* AT88SC1608: zones 0..7 of 256 bytes and zone 8 of 128; the
 * configuration area by its own address (0x80 the fuse byte). rw selects
 * the write password (0) or the read password (any other value); the
 * password calls take the length before it. */
YURN_EXPORT int16_t YURN_API reset_1608(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API init_auth_1608(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/* At most 255 bytes read, 250 written, in one request. */
YURN_EXPORT int16_t YURN_API srdconfig_1608(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swrconfig_1608(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srfus_1608(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API csc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *code);
/* The attempt counter byte as the card keeps it. */
YURN_EXPORT int16_t YURN_API rsct_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *counter);
YURN_EXPORT int16_t YURN_API rac_1608(int32_t icdev, int16_t index, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API wac_1608(int32_t icdev, int16_t index, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API psnl_1608(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_1608(int32_t icdev);

/* AT88SC153: zones 0..2 and the configuration area of 64 bytes each, one
 * request per call. The password calls take rw before the length. */
YURN_EXPORT int16_t YURN_API reset_153(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API init_auth_153(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srd_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API srdconfig_153(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swrconfig_153(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API rac_153(int32_t icdev, int16_t index, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API wac_153(int32_t icdev, int16_t index, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API rdcr_153(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API wdcr_153(int32_t icdev, int16_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API rautht_153(int32_t icdev, int16_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API csc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *code);
YURN_EXPORT int16_t YURN_API wsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code);
YURN_EXPORT int16_t YURN_API rsct_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *counter);
YURN_EXPORT int16_t YURN_API srfus_153(int32_t icdev, int16_t len, uint8_t *data);
/* Blows fuse 1, 2 or 4 (in that order) and checks the fuse byte: -129
 * when it disagrees, and for any other number (sent all the same). */
YURN_EXPORT int16_t YURN_API swfus_153(int32_t icdev, int16_t fuse);
YURN_EXPORT int16_t YURN_API psnl_153(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_153(int32_t icdev);

/* ---- flash cards: AT45D041 and SSF1101 ---- */
/* 2048 pages of 264 bytes. With the reader's whole-page mode (chosen when
 * the session opens) srd_ and swr_ are Read_45 and Write_45; otherwise they
 * move 144 bytes per exchange after chk_45d041 accepts the card (-128 or
 * -129 when it does not). */
YURN_EXPORT int16_t YURN_API srd_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API Read_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API Write_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API rdstrg_45d041(int32_t icdev, uint8_t *value);
YURN_EXPORT int16_t YURN_API chk_45d041(int32_t icdev);
/* SSF1101: 512 blocks of 1024 bytes. A write may start at offset 1024 (the
 * end of its block); a count of 0 or less writes nothing and returns 0. The
 * status byte (chk_ssf1101) and the erase run under long serial time-outs,
 * put back before the call returns. A HID request holds 600 bytes at most,
 * so over a HID reader a write whose piece (up to the block's end) is above
 * 598 bytes fails with -141. */
YURN_EXPORT int16_t YURN_API srd_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, uint8_t *data);
YURN_EXPORT int16_t YURN_API swr_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, const uint8_t *data);
YURN_EXPORT int16_t YURN_API eral_ssf1101(int32_t icdev);
YURN_EXPORT int16_t YURN_API chk_ssf1101(int32_t icdev);

/* ---- reader speed and parallel-port handshake variant ---- */
/* set_baud: a speed of the table (1200 .. 115200), or 1 (byte-wide) and 0
 * (nibble) for the parallel-port reader; other values choose 9600. The
 * host port keeps its speed: auto_init brings both to a speed. chk_baud
 * returns the speed a serial reader answers at, or the parallel-port
 * reader's variant (port above 100); Init_45 returns 8888 or 6666. */
YURN_EXPORT int16_t YURN_API set_baud(int32_t icdev, int32_t baud);
YURN_EXPORT int32_t YURN_API chk_baud(int16_t port);
YURN_EXPORT int32_t YURN_API auto_init(int16_t port, int32_t baud);
YURN_EXPORT int32_t YURN_API Init_45(int16_t base);

/* ---- card-type detection ---- */
/* chk_card runs the chk_ probes of the memory cards in a fixed order, the
 * card's power off before each, and returns the number of the first that
 * recognises the card (SLE4442 21, AT24C02 2, ... as `yurn detect` lists),
 * the card as that probe left it; 0 when none does, the power then off. It
 * never returns a negative code: without a reader or a card it is 0. */
YURN_EXPORT int16_t YURN_API chk_card(int32_t icdev);

/* ---- script runner ---- */
/* Runs a script file of calls with their data blocks (temporary files
 * ins.ins, data.tmp and data.tmq in the current directory, none left
 * after the run). Returns 0, a failing command's code with its statement's
 * index (from 0) in *failing_statement, or YURN_SCRIPT_FAILED for a script
 * or statement that fails before its command runs (*failing_statement 0).
 * Output files open with the statement's mode, "w" by default: on Windows
 * that is text mode; name "/wb" for card data. */
YURN_EXPORT int16_t YURN_API exp_dis(int32_t icdev, const char *path, int16_t *failing_statement);

#ifdef __cplusplus
}
#endif

#endif /* YURN_32_H */
