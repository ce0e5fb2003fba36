/* SPDX-License-Identifier: MIT */
/**
 * @file yurn_32.h
 * @brief The one public header of the YURN_32 reader library (see yurn_32(3)).
 */
/**
 * @defgroup yurn_32 The YURN_32 reader library: an overview
 * @brief A contact smart-card reader library with a flat C API.
 *
 * @code
 * #include <yurn_32.h>      // cc app.c $(pkg-config --cflags --libs yurn_32)
 * @endcode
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
 *
 * Each family of calls has a page of its own, with the card's memory map,
 * the ranges of its arguments and the codes each call returns: the
 * sections below (in man pages, yurn_session(3), yurn_sle4442(3) and so
 * on; every call's name, such as srd_4442(3), leads to its family's page).
 *
 * The family pages: yurn_status(3), yurn_session(3), yurn_reader(3),
 * yurn_convert(3), yurn_des(3), yurn_sle4442(3), yurn_sle4428(3),
 * yurn_sle4404(3), yurn_sle4406(3), yurn_at24c(3), yurn_93c(3),
 * yurn_at88sc101(3), yurn_at88sc102(3), yurn_at88sc1604(3), yurn_cpu(3),
 * yurn_auth(3), yurn_at88sc1608(3), yurn_at88sc153(3), yurn_at45d041(3),
 * yurn_ssf1101(3), yurn_speed(3), yurn_detect(3), yurn_script(3).
 */
#ifndef YURN_32_H
#define YURN_32_H

#include <stdint.h>

/** The calling convention of every export: __stdcall on 32-bit Windows. */
#if defined(_WIN32) && !defined(_WIN64)
#define YURN_API __stdcall
#else
#define YURN_API
#endif

/** Marks an export (the library's own build makes it visible). */
#if defined(YURN_BUILDING_LIBRARY) && !defined(_WIN32)
#define YURN_EXPORT __attribute__((visibility("default")))
#else
#define YURN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * @defgroup yurn_status Status codes and their texts
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief What every call returns: 0, or a negative status.
 *
 * A reader status byte s comes back as -s (0x99 as -153); the statuses
 * with a meaning of their own have names. The link's failures: -128 (a
 * read failed), -129 (a write failed, a transmitter held by flow control,
 * or a read-back that differs), -132 (no reply in time), -138 (a bad check
 * byte), -142 (a bad start byte), -136 (no link: a handle that is not open,
 * a line that hung up); over USB HID -1, -2, -17, -18. Arguments a call
 * checks give -143 (length), -144 (address), -150 (a NULL pointer), -201
 * (a SAM slot), before anything is sent.
 * @{
 */
/* ---- status codes (generated from util/status.h by scripts/gen-status-macros.py) ---- */
#define YURN_OK 0 /**< yurn_status_text(): "success" */
#define YURN_HID_SEND_FAILED (-1) /**< yurn_status_text(): "HID send failed" */
#define YURN_HID_REPORT_MISMATCH (-2) /**< yurn_status_text(): "HID report mismatch" */
#define YURN_HID_TIMEOUT (-17) /**< yurn_status_text(): "HID reply time-out" */
#define YURN_HID_NO_HANDLE (-18) /**< yurn_status_text(): "HID transfer without a device handle" */
#define YURN_READ_FAILED (-128) /**< yurn_status_text(): "read failed" */
#define YURN_WRITE_FAILED (-129) /**< yurn_status_text(): "write failed or read-back differs" */
#define YURN_READER_STATUS_83 (-131) /**< yurn_status_text(): "reader status 0x83 (a reader is answering)" */
#define YURN_TIMEOUT (-132) /**< yurn_status_text(): "reply time-out" */
#define YURN_NOT_THIS_CARD (-133) /**< yurn_status_text(): "not this card" */
#define YURN_NO_CARD_86 (-134) /**< yurn_status_text(): "no card in the reader" */
#define YURN_VALUE_TOO_SMALL (-135) /**< yurn_status_text(): "value too small" */
#define YURN_NO_LINK (-136) /**< yurn_status_text(): "no link to the reader" */
#define YURN_NO_CARD_89 (-137) /**< yurn_status_text(): "no card in the reader" */
#define YURN_BAD_CHECK_BYTE (-138) /**< yurn_status_text(): "bad check byte" */
#define YURN_OUT_OF_REACH (-141) /**< yurn_status_text(): "out of reach" */
#define YURN_BAD_START_BYTE (-142) /**< yurn_status_text(): "bad start byte" */
#define YURN_BAD_LENGTH (-143) /**< yurn_status_text(): "bad length" */
#define YURN_BAD_ADDRESS (-144) /**< yurn_status_text(): "bad address" */
#define YURN_READER_BUSY_94 (-148) /**< yurn_status_text(): "reader busy" */
#define YURN_PORT_BUSY (-149) /**< yurn_status_text(): "port busy" */
#define YURN_NULL_BUFFER (-150) /**< yurn_status_text(): "null buffer" */
#define YURN_BAD_SLOT (-201) /**< yurn_status_text(): "bad slot" */
#define YURN_SCRIPT_FAILED 254 /**< yurn_status_text(): "script failed" */
/* ---- end of status codes ---- */

/* ---- status texts ---- */
/**
 * The short English text of any status a call returns, the one the yurn
 * tool prints ("bad length"; a reader status without a meaning of its own
 * reads "reader status 0xNN"; any other value "unknown code").
 * @param code a status
 * @return never NULL: a static string that no later call changes
 */
YURN_EXPORT const char *YURN_API yurn_status_text(int16_t code);

/** @} */

/**
 * @defgroup yurn_session Session: opening and closing the reader
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief ic_init, ic_init_dev, ic_send_mode, ic_exit, srd_ver, lib_ver, get_status0.
 *
 * An application opens the reader once, uses the handle for every other
 * call and releases it with ic_exit(). The link the opening call chose
 * (USB HID, or serial and parallel) holds for every handle of the process.
 *
 * Port numbers: 0 to 100 name a serial port, 0 being COM1 (0..8 COM1..COM9,
 * 9..19 \\\\.\\COM10..\\\\.\\COM20, any other number COM1; on Linux port n
 * is /dev/ttyS{n}); a number above 100 is the I/O base address of a
 * parallel port (0x378 = 888, for instance). Serial speeds: 1200, 2400,
 * 4800, 9600, 19200, 38400, 57600, 115200; any other value opens at 9600.
 * A serial line is 8 data bits, no parity, one stop bit, no flow control.
 * @{
 */
/* ---- session ---- */
/**
 * Opens the reader: a USB HID reader (10C4:82CD) if one is attached, else
 * the first USB-to-serial bridge the system reports that opens (at
 * 115200), else the port the caller names. Over a serial port nothing is
 * exchanged: the handle comes back even with no reader on the line. Over
 * a parallel port the reader must answer srd_ver() (or get_status0() with
 * -131).
 * @param port serial port number (0..100) or parallel-port base address (above 100)
 * @param baud serial speed of the table above; for a parallel port 1
 *        chooses the byte-wide handshake (handle 8888), any other value the
 *        nibble handshake (handle 6666)
 * @return a handle (0 or above), or:
 * @retval YURN_PORT_BUSY (-149) the serial port exists but another program holds it
 * @retval YURN_NO_LINK (-136) no such port, a port that cannot be set up,
 *         or a parallel-port reader that does not answer
 */
YURN_EXPORT int32_t YURN_API ic_init(int16_t port, int32_t baud);
/**
 * Opens a serial device by its name, with the same settings as ic_init()
 * gives a serial port and no search for a HID reader or a bridge. An
 * extension of this library: Linux users of USB-serial adapters need it.
 * @param device the device's path ("/dev/ttyUSB0") or name ("COM7")
 * @param baud a serial speed of the table above (any other value: 9600)
 * @return a handle, or:
 * @retval YURN_PORT_BUSY (-149) another program holds the device (or, on
 *         Linux, the user may not open it)
 * @retval YURN_NO_LINK (-136) no such device, or not a serial port
 * @retval YURN_NULL_BUFFER (-150) device is NULL
 */
YURN_EXPORT int32_t YURN_API ic_init_dev(const char *device, int32_t baud);
/** ic_send_mode(): each request byte written alone, waiting for the
 *  transmitter to empty before the next (how every port opens). */
#define YURN_SEND_BYTEWISE 0
/** ic_send_mode(): the whole request in one write, then one wait. */
#define YURN_SEND_WHOLE 1
/**
 * Chooses how an open serial port sends each request. Byte by byte (the
 * default) the reader never gets bytes faster than the line carries them;
 * whole requests suit readers and adapters known to take back-to-back
 * bytes, and save a wait per byte. The bytes on the wire are the same. In
 * whole mode the write time-out grows by 10 ms a byte, so that a request's
 * line time fits at every speed. The mode belongs to the handle: a port
 * opens byte by byte, another handle keeps its own mode, and ic_exit()
 * forgets it. An extension of this library.
 * @param icdev an open serial port's handle
 * @param mode YURN_SEND_BYTEWISE or YURN_SEND_WHOLE
 * @retval 0 the mode is set
 * @retval YURN_BAD_LENGTH (-143) any other mode (checked first)
 * @retval YURN_NO_LINK (-136) not an open serial port (never opened,
 *         closed, or the USB HID or parallel-port reader's, whose links have
 *         one way of sending); the handle keeps its mode
 */
YURN_EXPORT int16_t YURN_API ic_send_mode(int32_t icdev, int16_t mode);
/**
 * Closes a handle. The parallel-port handles 6666 and 8888 need no closing
 * and give 0, the port's registers left as they are.
 * @param icdev a handle from ic_init() or ic_init_dev()
 * @retval 0 closed
 * @retval YURN_NO_LINK (-136) not an open handle (nothing is touched)
 */
YURN_EXPORT int16_t YURN_API ic_exit(int32_t icdev);
/**
 * Reads the reader's version: sends AA B0 00 07 80 00 00 00 00 00 len and
 * its check byte, copies the smaller of len and the reply's data count.
 * Version data beginning with "RDSPC" switch the AT45D041 calls to the
 * reader's whole-page mode for the rest of the process.
 * @param icdev the reader's handle
 * @param len 10 or 18
 * @param data receives up to len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 10 or 18; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL
 * @retval -s the reader answered status s, or a link failure (-128, -129,
 *         -132, -138, -142, -136, and over HID -1, -2, -17, -18)
 */
YURN_EXPORT int16_t YURN_API srd_ver(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Writes the library's version text "RDP###DRVSFT-V9.40B" and a zero byte
 * (20 bytes). No reader is involved.
 * @param data receives 20 bytes
 * @retval 0 always, but
 * @retval YURN_NULL_BUFFER (-150) data is NULL
 */
YURN_EXPORT int16_t YURN_API lib_ver(char *data);
/**
 * Reads the card state (AA B9 00 05 80 00 00 00 00 96), up to three
 * attempts when the link fails.
 * @param icdev the reader's handle
 * @param state receives 0 (no card: the reader answered 0x86 or 0x89), or
 *        the reader's state byte 1..3 (a value above 3 reads as 1)
 * @retval 0 the state was stored
 * @retval YURN_NULL_BUFFER (-150) state is NULL
 * @retval -s another reader status s (state untouched), or the third
 *         attempt's link failure
 */
YURN_EXPORT int16_t YURN_API get_status0(int32_t icdev, int16_t *state);

/** @} */

/**
 * @defgroup yurn_reader Reader commands
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Card power, beeper, card state and the reader's own memory.
 *
 * Each call is one exchange with card-type byte 0x80 unless it says
 * otherwise; arguments are checked before anything is sent. The reader's
 * memory as the library uses it:
 *
 * @code{.unparsed}
 * | Addresses        | Size      | Content                                     | Calls |
 * |------------------|-----------|---------------------------------------------|-------|
 * | 0x0000..0x017F   | 384 bytes | application memory                          | srd_eeprom(), swr_eeprom() |
 * | 0x0180           | 1 byte    | configuration byte (speed, handshake)       | set_baud() |
 * | 0x0181           | 1 byte    | secure-code mode byte, 0x00 or 0xFF         | setsc_md() |
 * | 0x0182..0x0184   | 3 bytes   | device code                                 | srd_dvsc(), swr_dvsc(), cmp_dvsc() |
 * | 0x0185..0x0188   | 4 bytes   | value counter, least significant byte first | val_read(), val_set(), val_inc(), val_dec() |
 * | 0x0190..0x019F   | 16 bytes  | serial number                               | srd_snr(), swr_snr() |
 * @endcode
 *
 * Verified writes (swr_snr, swr_dvsc, setsc_md, val_set, val_inc, val_dec)
 * read back what they wrote and give YURN_WRITE_FAILED when it differs.
 * @{
 */
/* ---- reader commands ---- */
/**
 * Switches the card's power on (command 0xB2, one exchange).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s the reader answered status s, or a link failure (-128, -129, -132, -138, -142, -136; over HID -1, -2, -17, -18)
 */
YURN_EXPORT int16_t YURN_API turn_on(int32_t icdev);
/**
 * Switches the card's power off (command 0xB3, one exchange).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s the reader answered status s, or a link failure (-128, -129, -132, -138, -142, -136; over HID -1, -2, -17, -18)
 */
YURN_EXPORT int16_t YURN_API turn_off(int32_t icdev);
/**
 * Asks the reader to pull the card in (auto pull) (command 0xB8, one exchange).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s the reader answered status s, or a link failure (-128, -129, -132, -138, -142, -136; over HID -1, -2, -17, -18)
 */
YURN_EXPORT int16_t YURN_API auto_pull(int32_t icdev);
/**
 * Beeps (command 0xB4), then waits the beep's length before reading the reply.
 * @param icdev the reader's handle
 * @param time10ms duration in units of 10 ms, 0..255; a negative value
 *        beeps 20 ms, a value above 255 beeps 2550 ms
 * @retval 0 done
 * @retval -s the reader answered status s, or a link failure (a failed send
 *         returns at once, without the wait)
 */
YURN_EXPORT int16_t YURN_API dv_beep(int32_t icdev, int16_t time10ms);
/**
 * Reads the card state (command 0xB9), up to three attempts when the send,
 * the reply or its status fails.
 * @param icdev the reader's handle
 * @param state receives 0 (no card: status 0x86 or 0x89) or the state byte
 *        1..3 (a value above 3 reads as 1)
 * @retval 0 the state was stored
 * @retval YURN_NULL_BUFFER (-150) state is NULL
 * @retval -s the third attempt's status s or link failure
 */
YURN_EXPORT int16_t YURN_API get_status(int32_t icdev, int16_t *state);
/**
 * Reads one bit of the card state byte (command 0xB9, retried as get_status()).
 * @param icdev the reader's handle
 * @param bit bit number 0..3 (low byte used); any other number gives 0
 * @param flag receives 1 when the bit is set, else 0 (0 with no card)
 * @retval 0 the flag was stored
 * @retval YURN_NULL_BUFFER (-150) flag is NULL
 * @retval -s the third attempt's status s or link failure
 */
YURN_EXPORT int16_t YURN_API get_status_DPEx(int32_t icdev, int16_t bit, int16_t *flag);
/**
 * Reads the reader's 384 bytes of application memory (0x0000..0x017F),
 * in pieces of 144 bytes (command 0xB7): at most three exchanges.
 * @param icdev the reader's handle
 * @param offset 0..383
 * @param len 1..384 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..383
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a piece's reader status s or link failure (earlier pieces stay read)
 */
YURN_EXPORT int16_t YURN_API srd_eeprom(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes the reader's application memory in pieces of 144 bytes (command
 * 0xB6). Arguments and codes as srd_eeprom(); earlier pieces stay written
 * when a later one fails.
 * @param icdev the reader's handle
 * @param offset 0..383
 * @param len 1..384 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..383
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a piece's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API swr_eeprom(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads the reader's 16-byte serial number (0x0190..0x019F).
 * @param icdev the reader's handle
 * @param len 16
 * @param data receives 16 bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 16; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s the reader's status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_snr(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Writes the serial number, then reads it back.
 * @param icdev the reader's handle
 * @param len 16
 * @param data 16 bytes
 * @retval 0 written and read back equal
 * @retval YURN_BAD_LENGTH (-143) len is not 16; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_WRITE_FAILED (-129) the bytes read back differ (the reader holds what it took)
 * @retval -s the write's or the read's status s, or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_snr(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Reads the 3-byte device code (0x0182..0x0184).
 * @param icdev the reader's handle
 * @param len 3
 * @param data receives 3 bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s the reader's status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_dvsc(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Writes the device code, then reads it back.
 * @param icdev the reader's handle
 * @param len 3
 * @param data 3 bytes
 * @retval 0 written and read back equal
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_WRITE_FAILED (-129) the bytes read back differ
 * @retval -s the write's or the read's status s, or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_dvsc(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Asks the reader to compare 3 bytes with its device code (command 0xB5).
 * @param icdev the reader's handle
 * @param len 3
 * @param data the 3 bytes
 * @retval 0 equal
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s not equal (the reader's status s), or a link failure
 */
YURN_EXPORT int16_t YURN_API cmp_dvsc(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Writes the secure-code mode byte (0x0181), then reads it back.
 * @param icdev the reader's handle
 * @param mode 0 writes 0x00, any other value 0xFF
 * @retval 0 written and read back equal
 * @retval YURN_WRITE_FAILED (-129) the byte read back differs
 * @retval -s the write's or the read's status s, or a link failure
 */
YURN_EXPORT int16_t YURN_API setsc_md(int32_t icdev, int16_t mode);
/**
 * Reads the reader's 32-bit value counter (0x0185..0x0188, least
 * significant byte first).
 * @param icdev the reader's handle
 * @param value receives the counter
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) value is NULL
 * @retval -s the reader's status s or a link failure
 */
YURN_EXPORT int16_t YURN_API val_read(int32_t icdev, uint32_t *value);
/**
 * Sets the value counter, then reads it back.
 * @param icdev the reader's handle
 * @param value the new value
 * @retval 0 set and read back equal
 * @retval YURN_WRITE_FAILED (-129) the value read back differs
 * @retval -s a status s or a link failure
 */
YURN_EXPORT int16_t YURN_API val_set(int32_t icdev, uint32_t value);
/**
 * Adds to the value counter (modulo 2^32): reads it, writes the sum, reads it back.
 * @param icdev the reader's handle
 * @param amount what to add
 * @retval 0 added and read back equal
 * @retval YURN_WRITE_FAILED (-129) the value read back differs
 * @retval -s a status s or a link failure
 */
YURN_EXPORT int16_t YURN_API val_inc(int32_t icdev, uint32_t amount);
/**
 * Subtracts from the value counter: reads it, writes the difference, reads it back.
 * @param icdev the reader's handle
 * @param amount what to subtract
 * @retval 0 subtracted and read back equal
 * @retval YURN_VALUE_TOO_SMALL (-135) the counter holds less than amount; nothing is written
 * @retval YURN_WRITE_FAILED (-129) the value read back differs
 * @retval -s a status s or a link failure
 */
YURN_EXPORT int16_t YURN_API val_dec(int32_t icdev, uint32_t amount);
/**
 * Registers identification codes for the card probes: slot 0 chk_102(),
 * 1 chk_1604(), 2 chk_1604b(), 3 chk_4404(), 4 chk_4406() and chk_4436(),
 * 6 chk_4428(), 8 chk_4442() (5 and 7 are read by no probe). The table is
 * the process's; no reader is involved.
 * @param slot 0..8
 * @param count number of entries, at most 20 kept
 * @param byte_count bytes copied from entries, at most 100 kept; later
 *        bytes of the slot keep their content
 * @param entries the entries, each in the form its probe compares
 * @retval 0 stored
 * @retval YURN_BAD_ADDRESS (-144) slot outside 0..8
 * @retval YURN_BAD_LENGTH (-143) byte_count below 0
 * @retval YURN_NULL_BUFFER (-150) entries is NULL while byte_count is above 0
 */
YURN_EXPORT int16_t YURN_API set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t *entries);

/** @} */

/**
 * @defgroup yurn_convert Conversions and check bytes
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Numbers to bytes and back, hexadecimal text, check bytes.
 *
 * None of these touches the reader. Numbers travel least significant byte
 * first; hexadecimal text is two characters a byte, high nibble first.
 * @{
 */
/* ---- conversions and check bytes ---- */
/**
 * Stores a 16-bit value in 2 bytes, least significant first (300: 2C 01).
 * @param value the value
 * @param out receives 2 bytes
 * @retval 0 stored
 * @retval YURN_NULL_BUFFER (-150) out is NULL
 */
YURN_EXPORT int16_t YURN_API short_uchar(int16_t value, uint8_t *out);
/**
 * Reads a 16-bit value from 2 bytes, least significant first.
 * @param in 2 bytes
 * @param value receives the value
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) in or value is NULL
 */
YURN_EXPORT int16_t YURN_API uchar_short(const uint8_t *in, int16_t *value);
/**
 * Stores a 32-bit value in 4 bytes, least significant first.
 * @param value the value
 * @param out receives 4 bytes
 * @retval 0 stored
 * @retval YURN_NULL_BUFFER (-150) out is NULL
 */
YURN_EXPORT int16_t YURN_API long_uchar(int32_t value, uint8_t *out);
/**
 * Stores a float's 32 bits in 4 bytes, least significant first (as long_uchar()).
 * @param value the value
 * @param out receives 4 bytes
 * @retval 0 stored
 * @retval YURN_NULL_BUFFER (-150) out is NULL
 */
YURN_EXPORT int16_t YURN_API float_uchar(float value, uint8_t *out);
/**
 * Reads a 32-bit value from 4 bytes, least significant first (01 02 00 00: 513).
 * @param in 4 bytes
 * @param value receives the value
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) in or value is NULL
 */
YURN_EXPORT int16_t YURN_API uchar_long(const uint8_t *in, int32_t *value);
/**
 * Reads a float's 32 bits from 4 bytes, least significant first (as uchar_long()).
 * @param in 4 bytes
 * @param value receives the value
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) in or value is NULL
 */
YURN_EXPORT int16_t YURN_API uchar_float(const uint8_t *in, float *value);
/**
 * The check byte of a run of bytes: their exclusive OR, from 0 (the rule
 * the reader's frames use).
 * @param len count of bytes; 0 or less gives 0
 * @param data the bytes
 * @return the check byte; 0 for a NULL data with len above 0
 */
YURN_EXPORT uint8_t YURN_API cr_bcc(int16_t len, const uint8_t *data);
/**
 * Checks a run of bytes whose last byte is their check byte.
 * @param len count of bytes, the check byte included
 * @param data the bytes
 * @return 0 when the exclusive OR of all len bytes is 0 (or len is 0 or
 *         less), 0x76 otherwise and for a NULL data with len above 0
 */
YURN_EXPORT uint8_t YURN_API ck_bcc(int16_t len, const uint8_t *data);
/**
 * Converts hexadecimal text to bytes. The whole zero-terminated text is
 * upper-cased in place first (the caller's text changes); then characters
 * 2i and 2i+1 give byte i, high nibble first.
 * @param text zero-terminated text of at least 2 * len digits
 * @param out receives len bytes
 * @param len bytes to make; 0 or less converts nothing
 * @retval 0 converted
 * @retval YURN_OUT_OF_REACH (-141) a character is no hexadecimal digit
 *         (the bytes before it are stored)
 * @retval YURN_NULL_BUFFER (-150) text is NULL, or out is NULL while len is above 0
 */
YURN_EXPORT int16_t YURN_API asc_hex(char *text, uint8_t *out, int16_t len);
/**
 * Writes bytes as hexadecimal text ("0".."9", "A".."F"), high nibble
 * first, then a zero byte.
 * @param data len bytes
 * @param out receives 2 * len characters and a zero byte (only the zero
 *        byte for a len of 0 or less)
 * @param len count of bytes
 * @retval 0 written
 * @retval YURN_NULL_BUFFER (-150) out is NULL, or data is NULL while len is above 0
 */
YURN_EXPORT int16_t YURN_API hex_asc(const uint8_t *data, char *out, int16_t len);
/**
 * Copies bytes unchanged (overlapping buffers allowed).
 * @param src len bytes
 * @param dst receives len bytes
 * @param len count of bytes
 * @retval 0 copied
 * @retval YURN_NULL_BUFFER (-150) src or dst is NULL while len is above 0
 */
YURN_EXPORT int16_t YURN_API asc_asc(const uint8_t *src, uint8_t *dst, uint32_t len);
/* "xor" is an alternative token in C++, and a macro in C after <iso646.h>:
 * there the name cannot be declared, and callers use yurn_xor, the same
 * function. */
#ifndef __cplusplus
#ifndef xor
/**
 * The exclusive OR of two bytes.
 * @param a a byte
 * @param b a byte
 * @return a XOR b
 */
YURN_EXPORT uint8_t YURN_API xor(uint8_t a, uint8_t b);
#endif
#endif
/**
 * The exclusive OR of two bytes: xor() under a name C++ and \<iso646.h\> allow.
 * @param a a byte
 * @param b a byte
 * @return a XOR b
 */
YURN_EXPORT uint8_t YURN_API yurn_xor(uint8_t a, uint8_t b);
/**
 * Replaces hexadecimal text by its bytes, their check byte and a zero
 * byte, in the text's own buffer: 6 characters "01027F" become 01 02 7F
 * 7C 00 and the call returns 0x7C. The text is upper-cased first.
 * @param len the text's length in characters: len / 2 bytes are made, at
 *        most 298; conversion stops at the first character that is no
 *        hexadecimal digit, and the check byte covers the bytes made
 * @param text zero-terminated hexadecimal text, rewritten
 * @return the check byte; 0 for a NULL text
 */
YURN_EXPORT uint8_t YURN_API comm_bcc(int16_t len, char *text);

/** @} */

/**
 * @defgroup yurn_des DES
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Single DES in ECB mode for the application's own use.
 *
 * The calls keep no state and may run on several threads at once.
 * @{
 */
/* ---- DES (ECB); the output holds the length rounded up to 8 ---- */
/**
 * Enciphers with single DES (FIPS 46-3) in ECB mode, block after block;
 * a final partial block is completed with zero bytes.
 * @param key the key's bytes (the low bit of each byte, its parity, is ignored)
 * @param key_len bytes of key used, up to 8; fewer are completed with
 *        zero bytes (0 or less: the all-zero key)
 * @param in len bytes
 * @param len input length; any length (no limit of the library's own)
 * @param out receives len rounded up to a multiple of 8 bytes; may be in
 * @return the bytes written (0 for an empty input, and for a NULL key, in
 *         or out that the call would use)
 */
YURN_EXPORT uint32_t YURN_API DES_Encrypt(const uint8_t *key, int16_t key_len, const uint8_t *in,
                                          uint32_t len, uint8_t *out);
/**
 * Deciphers with single DES in ECB mode; arguments as DES_Encrypt(). The
 * zero bytes that completed the last block are not removed.
 * @param key the key's bytes
 * @param key_len bytes of key used, up to 8
 * @param in len bytes
 * @param len input length
 * @param out receives len rounded up to a multiple of 8 bytes; may be in
 * @return the bytes written (0 for an empty input or a NULL pointer used)
 */
YURN_EXPORT uint32_t YURN_API DES_Decrypt(const uint8_t *key, int16_t key_len, const uint8_t *in,
                                          uint32_t len, uint8_t *out);
/**
 * DES_Encrypt() with an 8-byte key.
 * @param key 8 bytes
 * @param in the input
 * @param len input length: only its low 16 bits are used (65544 enciphers 8 bytes)
 * @param out receives the rounded-up length
 * @retval 0 always, but
 * @retval YURN_NULL_BUFFER (-150) a pointer the call would use is NULL
 */
YURN_EXPORT int16_t YURN_API ic_encrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out);
/**
 * DES_Decrypt() with an 8-byte key.
 * @param key 8 bytes
 * @param in the input
 * @param len input length: only its low 16 bits are used
 * @param out receives the rounded-up length
 * @retval 0 always, but
 * @retval YURN_NULL_BUFFER (-150) a pointer the call would use is NULL
 */
YURN_EXPORT int16_t YURN_API ic_decrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out);

/* ---- memory cards: SLE4442/4432/2042, SLE4428/4418, SLE4404/4406/4436 ---- */
/** @} */

/**
 * @defgroup yurn_sle4442 SLE4442, SLE4432 and SLE2042
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 256-byte cards; the SLE4442 (and the 2042) with a 3-byte secure code.
 *
 * @code{.unparsed}
 * | Area              | Addresses          | Calls                         |
 * |-------------------|--------------------|-------------------------------|
 * | main memory       | 0..255             | srd_, swr_                    |
 * | protection memory | one bit per 0..31  | prd_ (4 bytes), pwr_          |
 * | security memory   | counter + 3 bytes  | csc_, wsc_, rsc_, rsct_       |
 * | identification    | main memory 0..7   | chk_                          |
 * @endcode
 * Card-type byte 0x79 for all three cards. The SLE4432 has no secure code
 * (no csc_, wsc_, rsc_, rsct_ calls); the 2042 card is an SLE4442 with
 * identification bytes of its own. The _4432 and _2042 names run the
 * SLE4442 operation unchanged. Nothing is retried.
 * @{
 */
/**
 * Reads main memory (command 0x61), 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param offset address 0..255
 * @param len 1..256 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..255
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (a failed second piece leaves the first read)
 */
YURN_EXPORT int16_t YURN_API srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/** @copydoc srd_4442 */
YURN_EXPORT int16_t YURN_API srd_4432(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/** @copydoc srd_4442 */
YURN_EXPORT int16_t YURN_API srd_2042(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes main memory (command 0x60), 144 bytes an exchange. On the
 * SLE4442 the card takes the write only after csc_4442() (protected bytes
 * stay as they are: the reader answers with its status).
 * @param icdev the reader's handle
 * @param offset address 0..255 (256 passes the address check and fails the length's)
 * @param len 1..256 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset below 0 or above 256
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (a failed second piece leaves the first written)
 */
YURN_EXPORT int16_t YURN_API swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/** @copydoc swr_4442 */
YURN_EXPORT int16_t YURN_API swr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/** @copydoc swr_4442 */
YURN_EXPORT int16_t YURN_API swr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads the 4 protection bytes (command 0x74): bit 7 - c % 8 of byte c / 8
 * stands for main-memory byte c (0..31), 0 meaning protected.
 * @param icdev the reader's handle
 * @param len 4
 * @param data receives 4 bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API prd_4442(int32_t icdev, int16_t len, uint8_t *data);
/** @copydoc prd_4442 */
YURN_EXPORT int16_t YURN_API prd_4432(int32_t icdev, int16_t len, uint8_t *data);
/** @copydoc prd_4442 */
YURN_EXPORT int16_t YURN_API prd_2042(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Protects bytes 0..31 for good (command 0x75 with the bytes they must
 * hold: the card compares), then verifies: every protection bit must read
 * 0 and every byte read back must equal data.
 * @param icdev the reader's handle
 * @param offset address 0..31
 * @param len 1..32 - offset
 * @param data the bytes the protected cells hold
 * @retval 0 protected and verified
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..31
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 31
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_READ_FAILED (-128) a verification read failed
 * @retval YURN_WRITE_FAILED (-129) a protection bit still reads 1, or a byte differs
 * @retval -s the protect command's reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/** @copydoc pwr_4442 */
YURN_EXPORT int16_t YURN_API pwr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/** @copydoc pwr_4442 */
YURN_EXPORT int16_t YURN_API pwr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Presents the 3-byte secure code (command 0x64). A wrong code costs one
 * of the card's attempts (rsct_4442()); with none left the card stays
 * read-only for good.
 * @param icdev the reader's handle
 * @param len 3
 * @param code the code, in the card's order
 * @retval 0 the card accepted the code (writes are open until the power goes)
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: the code was refused
 * @retval -s another reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_4442(int32_t icdev, int16_t len, const uint8_t *code);
/** @copydoc csc_4442 */
YURN_EXPORT int16_t YURN_API csc_2042(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Changes the secure code (command 0x66); the current code must have been
 * presented.
 * @param icdev the reader's handle
 * @param len 3
 * @param code the new code
 * @retval 0 the card took the new code
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_4442(int32_t icdev, int16_t len, const uint8_t *code);
/** @copydoc wsc_4442 */
YURN_EXPORT int16_t YURN_API wsc_2042(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code from the security memory (command 0x65; the card
 * shows it only after the code was presented).
 * @param icdev the reader's handle
 * @param len 3
 * @param code receives 3 bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_4442(int32_t icdev, int16_t len, uint8_t *code);
/** @copydoc rsc_4442 */
YURN_EXPORT int16_t YURN_API rsc_2042(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Reads the error counter (command 0x67): the attempts left, 0..3 on a
 * card as issued (the set bits of the counter byte).
 * @param icdev the reader's handle
 * @param counter receives the count of set bits, 0..8; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_4442(int32_t icdev, int16_t *counter);
/** @copydoc rsct_4442 */
YURN_EXPORT int16_t YURN_API rsct_2042(int32_t icdev, int16_t *counter);
/**
 * Tells whether the card is an SLE4442 (or SLE4432): bytes 6 and 7 must be
 * 81 15, 88 15 or A0 15, or a pair registered with set_code() in slot 8
 * (which then replaces the built-in pairs).
 * @param icdev the reader's handle
 * @retval 0 the card is one
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_4442(int32_t icdev);
/** @copydoc chk_4442 */
YURN_EXPORT int16_t YURN_API chk_4432(int32_t icdev);
/**
 * Tells whether the card is a 2042 card: bytes 0..3 A2 13 10 91 and bytes
 * 6..7 82 15 (bytes 4 and 5 are not looked at; no set_code() slot).
 * @param icdev the reader's handle
 * @retval 0 the card is a 2042
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_2042(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_sle4428 SLE4428 and SLE4418
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 1024-byte cards with a protection bit per byte; the SLE4428 with a 2-byte code.
 *
 * @code{.unparsed}
 * | Card    | Card-type byte | Readable | Writable, protectable | Reserved                              |
 * |---------|----------------|----------|-----------------------|---------------------------------------|
 * | SLE4418 | 0x76           | 0..1023  | 0..1023               | none                                  |
 * | SLE4428 | 0x77           | 0..1023  | 0..1020               | 1021 error counter, 1022..1023 code   |
 * @endcode
 * Addresses travel as two bytes (high, low). Protection is for good: a
 * protected byte keeps its value. The SLE4418 has no secure code.
 * @{
 */
/**
 * Reads bytes of the SLE4418 (command 0x61, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Reads bytes of the SLE4428 (command 0x61, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes bytes of the SLE4418 (command 0x60, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Writes bytes of the SLE4428 (command 0x60, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1020
 * @param len 1..1021 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1020
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1020
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads bytes with their protection bits of the SLE4418 (command 0x6E, 72 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data receives 2 * len bytes: each card byte and its protection, in the reader's form
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Reads bytes with their protection bits of the SLE4428 (command 0x6E, 72 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1020
 * @param len 1..1021 - offset
 * @param data receives 2 * len bytes: each card byte and its protection, in the reader's form
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1020
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1020
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes bytes and protects them of the SLE4418 (command 0x6D, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Writes bytes and protects them of the SLE4428 (command 0x6D, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1020
 * @param len 1..1021 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1020
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1020
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Protects bytes that hold data (the card compares the data given) of the SLE4418 (command 0x6F, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len 1..1024 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1023
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Protects bytes that hold data (the card compares the data given) of the SLE4428 (command 0x6F, 144 card bytes an exchange).
 * @param icdev the reader's handle
 * @param offset address 0..1020
 * @param len 1..1021 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1020
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past byte 1020
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Presents the 2-byte secure code (command 0x64). A wrong code costs one
 * of the card's 8 attempts (rsct_4428()).
 * @param icdev the reader's handle
 * @param len 2
 * @param code the code
 * @retval 0 accepted (writes are open until the power goes)
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: the code was refused
 * @retval -s another reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_4428(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Writes a new secure code at bytes 1022..1023 (a write of its own, past
 * the 0..1020 that swr_4428() allows); the current code must have been presented.
 * @param icdev the reader's handle
 * @param len 2
 * @param code the new code
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_4428(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code (bytes 1022..1023, srd_4428(1022, 2)).
 * @param icdev the reader's handle
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_4428(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Reads the error counter (command 0x67): the attempts left, the set bits
 * of the counter byte (8 on a card as issued).
 * @param icdev the reader's handle
 * @param counter receives 0..8; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_4428(int32_t icdev, int16_t *counter);
/**
 * Tells whether the card is an SLE4428: bytes 0..3 must be 92 23 10 91, or
 * an entry registered with set_code() in slot 6 (4 bytes an entry).
 * @param icdev the reader's handle
 * @retval 0 the card is an SLE4428
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_4428(int32_t icdev);
/**
 * Always 0, sending nothing: the SLE4418 cannot be told apart.
 * @param icdev the reader's handle (not used)
 * @retval 0 always
 */
YURN_EXPORT int16_t YURN_API chk_4418(int32_t icdev);
/**
 * Always 0, sending nothing (kept for applications that call it).
 * @param icdev the reader's handle (not used)
 * @retval 0 always
 */
YURN_EXPORT int16_t YURN_API auto_chk(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_sle4404 SLE4404
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 52 bytes with a user code, an erase key, an erase counter and two flags.
 *
 * @code{.unparsed}
 * | Area                     | Address | Size | Calls                  |
 * |--------------------------|---------|------|------------------------|
 * | identification           | 0       | 3    | chk_4404               |
 * | user code                | 8       | 2    | csc_, wsc_, rsc_4404   |
 * | user code's counter      | 10      | 1    | rsct_4404 (bits 4..7)  |
 * | flags (bit 7 PR, 6 RD)   | 14      | 1    | clrpr_, clrrd_4404     |
 * | erase key                | 40      | 4    | cesc_, wesc_, resc_4404|
 * | erase counter            | 44      | 8    | resct_4404             |
 * @endcode
 * Card-type byte 0x7A; every transfer is one exchange; nothing is retried.
 * @{
 */
/**
 * Reads bytes of the SLE4404 (command 0x61, one exchange).
 * @param icdev the reader's handle
 * @param offset address 0..51
 * @param len 1..52 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..51
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes bytes of the SLE4404 (a bit goes from 1 to 0 only; ser_4404() sets it back) (command 0x60, one exchange).
 * @param icdev the reader's handle
 * @param offset address 0..51
 * @param len 1..52 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..51
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes of the SLE4404 (command 0x76): they read FF afterwards. An
 * erase starts at 0..13 or 40..51; the protected area 14..39 cannot be erased.
 * @param icdev the reader's handle
 * @param offset 0..13 or 40..51
 * @param len 1..52 - offset
 * @retval 0 erased
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..13 and 40..51
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API ser_4404(int32_t icdev, int16_t offset, int16_t len);
/**
 * Presents the 2-byte user code (command 0x64); a wrong one costs an attempt (rsct_4404()).
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_4404(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Writes a new user code at bytes 8..9: erases them (ser_4404()), then writes (swr_4404()); a failed erase writes nothing. The current code must have been presented.
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_4404(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the user code (bytes 8..9).
 * @param icdev the reader's handle
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_4404(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Reads the user code's attempts left: the set bits among bits 4..7 of byte 10 (0..4).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_4404(int32_t icdev, int16_t *counter);
/**
 * Presents the 4-byte erase key (command 0x68), which opens the application area to erasing.
 * @param icdev the reader's handle
 * @param len 4
 * @param key the 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_4404(int32_t icdev, int16_t len, const uint8_t *key);
/**
 * Writes a new erase key at bytes 40..43: erases them, then writes; a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param len 4
 * @param key the 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_4404(int32_t icdev, int16_t len, const uint8_t *key);
/**
 * Reads the erase key (bytes 40..43).
 * @param icdev the reader's handle
 * @param len 4
 * @param key receives 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_4404(int32_t icdev, int16_t len, uint8_t *key);
/**
 * Reads the erase counter: the set bits of bytes 44..51 (0..64).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_4404(int32_t icdev, int16_t *counter);
/**
 * Clears the PR flag (bit 7 of byte 14): reads the byte and writes it back with the bit cleared, writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_4404(int32_t icdev);
/**
 * Clears the RD flag (bit 6 of byte 14), as clrpr_4404() does bit 7.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_4404(int32_t icdev);
/**
 * Fuse emulation (command 0x80 with one byte).
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_4404(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x71, no payload).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_4404(int32_t icdev);
/**
 * Tells whether the card is an SLE4404: bytes 0..1 must be B7 A0 or 81 24,
 * or an entry registered with set_code() in slot 3.
 * @param icdev the reader's handle
 * @retval 0 the card is an SLE4404
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_4404(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_sle4406 SLE4406 and SLE4436
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 13-byte counter cards with a 3-byte code; the SLE4436 is read with these calls.
 *
 * @code{.unparsed}
 * | Area                      | Address | Size | Calls                 |
 * |---------------------------|---------|------|-----------------------|
 * | identification            | 0       | 3    | chk_4406, chk_4436    |
 * | personalisation (bit 7)   | 8       | 1    | psnl_4406             |
 * | code's error counter      | 9       | 1    | rsct_4406             |
 * | code                      | 10      | 3    | csc_, wsc_, rsc_4406  |
 * | counter area              | 8..12   |      | eswc_4406             |
 * @endcode
 * Card-type byte 0x7B for both cards.
 * @{
 */
/**
 * Reads bytes of the SLE4406 or SLE4436 (command 0x61, one exchange).
 * @param icdev the reader's handle
 * @param offset address 0..12
 * @param len 1..13 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..12
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes bytes of the SLE4406 or SLE4436 (command 0x60, one exchange).
 * @param icdev the reader's handle
 * @param offset address 0..12
 * @param len 1..13 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..12
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * The counter-area operation at one address (command 0x70, no payload).
 * @param icdev the reader's handle
 * @param offset 8..12
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 8..12; nothing is sent
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eswc_4406(int32_t icdev, int16_t offset);
/**
 * Presents the 3-byte code (command 0x64), then reads bytes 10..12 back and compares them with it.
 * @param icdev the reader's handle
 * @param len 3
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval YURN_WRITE_FAILED (-129) the bytes read back differ from the code
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_4406(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Writes a new code at bytes 10..12 (no erase first).
 * @param icdev the reader's handle
 * @param len 3
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_4406(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the code (bytes 10..12).
 * @param icdev the reader's handle
 * @param len 3
 * @param code receives 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 3; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_4406(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Reads the code's error counter: the set bits of byte 9 (0..8).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_4406(int32_t icdev, int16_t *counter);
/**
 * Personalises the card: clears bit 7 of byte 8 (reads it and writes it back, writing nothing when it is clear already).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_4406(int32_t icdev);
/**
 * Tells whether the card is an SLE4406: bytes 0..1 98 20, or byte 2 alone
 * 22, or bytes 0..1 registered with set_code() in slot 4.
 * @param icdev the reader's handle
 * @retval 0 the card is an SLE4406
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or the read failed
 */
YURN_EXPORT int16_t YURN_API chk_4406(int32_t icdev);
/**
 * Tells whether the card is an SLE4436: bytes 0..1 E8 31, or byte 2 alone
 * 5F, or bytes 0..1 registered with set_code() in slot 4.
 * @param icdev the reader's handle
 * @retval 0 the card is an SLE4436
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or the read failed
 */
YURN_EXPORT int16_t YURN_API chk_4436(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_at24c AT24C serial EEPROMs
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Two-wire EEPROM cards, 128 bytes to 8 KiB: srd_, swr_, chk_24c01a .. 24c64.
 *
 * @code{.unparsed}
 * | Chip     | Bytes | Card-type byte | Address field        |
 * |----------|-------|----------------|----------------------|
 * | AT24C01A | 128   | 0x60           | 00 00 00 address     |
 * | AT24C02  | 256   | 0x61           | 00 00 00 address     |
 * | AT24C04  | 512   | 0x62           | 00 00 high low       |
 * | AT24C08  | 1024  | 0x62           | 00 00 high low       |
 * | AT24C16  | 2048  | 0x64           | 00 00 high low       |
 * | AT24C32  | 4096  | 0x65           | 00 00 high low       |
 * | AT24C64  | 8192  | 0x66           | 00 00 high low       |
 * @endcode
 *
 * Reads (0x61) and writes (0x62) go in pieces of 144 bytes, one exchange
 * each, strictly in order; the first failure ends the call. Nothing is
 * retried. The chips carry no identification: each chk_ probe writes a
 * test byte near the top of the memory and puts the old one back, so a
 * probe cut short by a failed write may leave the test byte behind.
 * @{
 */
/* ---- memory cards: AT24C and 93C serial EEPROMs ---- */
/**
 * Reads an AT24C01A: bytes 0..127, in pieces of 144 bytes (command 0x61, card-type byte 0x60).
 * @param icdev the reader's handle
 * @param offset address 0..127
 * @param len bytes, 1..128 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..127
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c01a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C01A in pieces of 144 bytes (command 0x62, card-type byte 0x60).
 * @param icdev the reader's handle
 * @param offset address 0..127
 * @param len bytes, 1..128 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..127
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c01a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C01A: the card must take a test byte
 * near the top of its memory and fails the AT24C02 test (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C01A
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c01a(int32_t icdev);
/**
 * Reads an AT24C02: bytes 0..255, in pieces of 144 bytes (command 0x61, card-type byte 0x61).
 * @param icdev the reader's handle
 * @param offset address 0..255
 * @param len bytes, 1..256 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..255
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c02(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C02 in pieces of 144 bytes (command 0x62, card-type byte 0x61).
 * @param icdev the reader's handle
 * @param offset address 0..255
 * @param len bytes, 1..256 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..255
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c02(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C02: the card must take a test byte
 * near the top of its memory and fails the AT24C04 test (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C02
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c02(int32_t icdev);
/**
 * Reads an AT24C04: bytes 0..511, in pieces of 144 bytes (command 0x61, card-type byte 0x62).
 * @param icdev the reader's handle
 * @param offset address 0..511
 * @param len bytes, 1..512 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..511
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c04(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C04 in pieces of 144 bytes (command 0x62, card-type byte 0x62).
 * @param icdev the reader's handle
 * @param offset address 0..511
 * @param len bytes, 1..512 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..511, or len past the end
 *         (this chip's write says -144 there, its read -143)
 * @retval YURN_BAD_LENGTH (-143) len below 1
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c04(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C04: the card must take a test byte
 * near the top of its memory and fails the AT24C08 test (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C04
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c04(int32_t icdev);
/**
 * Reads an AT24C08: bytes 0..1023, in pieces of 144 bytes (command 0x61, card-type byte 0x62).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len bytes, 1..1024 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c08(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C08 in pieces of 144 bytes (command 0x62, card-type byte 0x62).
 * @param icdev the reader's handle
 * @param offset address 0..1023
 * @param len bytes, 1..1024 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..1023
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c08(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C08: the card must take a test byte
 * near the top of its memory and fails the AT24C16 test (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C08
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c08(int32_t icdev);
/**
 * Reads an AT24C16: bytes 0..2047, in pieces of 144 bytes (command 0x61, card-type byte 0x64).
 * @param icdev the reader's handle
 * @param offset address 0..2047
 * @param len bytes, 1..2048 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..2047
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c16(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C16 in pieces of 144 bytes (command 0x62, card-type byte 0x64).
 * @param icdev the reader's handle
 * @param offset address 0..2047
 * @param len bytes, 1..2048 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..2047
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c16(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C16: the card must take a test byte
 * near the top of its memory and fails the AT24C32 test (byte 15 saved and put back) (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C16
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c16(int32_t icdev);
/**
 * Reads an AT24C32: bytes 0..4095, in pieces of 144 bytes (command 0x61, card-type byte 0x65).
 * @param icdev the reader's handle
 * @param offset address 0..4095
 * @param len bytes, 1..4096 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..4095
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c32(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C32 in pieces of 144 bytes (command 0x62, card-type byte 0x65).
 * @param icdev the reader's handle
 * @param offset address 0..4095
 * @param len bytes, 1..4096 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..4095
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c32(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C32: the card must take a test byte
 * near the top of its memory and fails the whole chk_24c64() probe (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C32
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c32(int32_t icdev);
/**
 * Reads an AT24C64: bytes 0..8191, in pieces of 144 bytes (command 0x61, card-type byte 0x66).
 * @param icdev the reader's handle
 * @param offset address 0..8191
 * @param len bytes, 1..8192 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..8191
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_24c64(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes an AT24C64 in pieces of 144 bytes (command 0x62, card-type byte 0x66).
 * @param icdev the reader's handle
 * @param offset address 0..8191
 * @param len bytes, 1..8192 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..8191
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_24c64(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Tells whether the card is an AT24C64: the card must take a test byte
 * near the top of its memory (a larger chip passes that too). The
 * old byte is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT24C64
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 *         (a link failure, a reader status: never passed through)
 */
YURN_EXPORT int16_t YURN_API chk_24c64(int32_t icdev);
/** @} */

/**
 * @defgroup yurn_93c 93C serial EEPROMs
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Three-wire EEPROM cards: 93C46A (words), 93C46, 93C57, 93C66.
 *
 * @code{.unparsed}
 * | Chip   | Unit            | Addresses | Card-type byte | Write command |
 * |--------|-----------------|-----------|----------------|---------------|
 * | 93C46A | 16-bit word     | 0..63     | 0x68           | 0x60          |
 * | 93C46  | byte            | 0..127    | 0x69           | 0x60          |
 * | 93C57  | byte            | 0..255    | 0x6A           | 0x60          |
 * | 93C66  | byte            | 0..511    | 0x6B           | 0x62          |
 * @endcode
 *
 * Reads are command 0x61, the erase of the whole chip 0x78. The 93C46A
 * counts offset and len in words; each word is two bytes of the buffer,
 * in the order the buffer holds them (the library swaps nothing). Longer
 * transfers go in pieces of 144 bytes; nothing is retried; the chk_ probes
 * write a test value and put the old one back.
 * @{
 */
/**
 * Reads a 93C46A (64 words of 16 bits): words 0..63, in pieces of 144 bytes (command 0x61, card-type byte 0x68).
 * @param icdev the reader's handle
 * @param offset word address 0..63
 * @param len words, 1..64 - offset
 * @param data receives 2 * len bytes, each word's two bytes in the card's order
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..63
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_93c46a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes a 93C46A (64 words of 16 bits) in pieces of 144 bytes (command 0x60, card-type byte 0x68).
 * @param icdev the reader's handle
 * @param offset word address 0..63
 * @param len words, 1..64 - offset
 * @param data 2 * len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..63
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_93c46a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases the whole chip (command 0x78, card-type byte 0x68).
 * @param icdev the reader's handle
 * @retval 0 erased
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eral_93c46a(int32_t icdev);
/**
 * Tells whether the card is a 93C46A (64 words of 16 bits): word 63 must take a test value. The old value is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is a 93C46A (64 words of 16 bits)
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 */
YURN_EXPORT int16_t YURN_API chk_93c46a(int32_t icdev);
/**
 * Reads a 93C46: bytes 0..127, in pieces of 144 bytes (command 0x61, card-type byte 0x69).
 * @param icdev the reader's handle
 * @param offset address 0..127
 * @param len bytes, 1..128 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..127
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_93c46(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes a 93C46 in pieces of 144 bytes (command 0x60, card-type byte 0x69).
 * @param icdev the reader's handle
 * @param offset address 0..127
 * @param len bytes, 1..128 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..127
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_93c46(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases the whole chip (command 0x78, card-type byte 0x69).
 * @param icdev the reader's handle
 * @retval 0 erased
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eral_93c46(int32_t icdev);
/**
 * Tells whether the card is a 93C46: byte 127 must take a test value and the 93C57's size test must fail. The old value is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is a 93C46
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 */
YURN_EXPORT int16_t YURN_API chk_93c46(int32_t icdev);
/**
 * Reads a 93C57: bytes 0..255, in pieces of 144 bytes (command 0x61, card-type byte 0x6A).
 * @param icdev the reader's handle
 * @param offset address 0..255
 * @param len bytes, 1..256 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..255
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_93c57(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes a 93C57 in pieces of 144 bytes (command 0x60, card-type byte 0x6A).
 * @param icdev the reader's handle
 * @param offset address 0..255
 * @param len bytes, 1..256 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..255
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_93c57(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases the whole chip (command 0x78, card-type byte 0x6A).
 * @param icdev the reader's handle
 * @retval 0 erased
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eral_93c57(int32_t icdev);
/**
 * Tells whether the card is a 93C57: its byte 255 must take a test value without byte 127 changing, and chk_93c66() must fail. The old value is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is a 93C57
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 */
YURN_EXPORT int16_t YURN_API chk_93c57(int32_t icdev);
/**
 * Reads a 93C66: bytes 0..511, in pieces of 144 bytes (command 0x61, card-type byte 0x6B).
 * @param icdev the reader's handle
 * @param offset address 0..511
 * @param len bytes, 1..512 - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..511
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_93c66(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes a 93C66 in pieces of 144 bytes (command 0x62, card-type byte 0x6B).
 * @param icdev the reader's handle
 * @param offset address 0..511
 * @param len bytes, 1..512 - offset
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..511
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s (the transfer stops; earlier pieces stay done) or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_93c66(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases the whole chip (command 0x78, card-type byte 0x6B).
 * @param icdev the reader's handle
 * @retval 0 erased
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eral_93c66(int32_t icdev);
/**
 * Tells whether the card is a 93C66: its byte 511 must take a test value without byte 255 changing. The old value is put back.
 * @param icdev the reader's handle
 * @retval 0 the card is a 93C66
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or any failure on the way
 */
YURN_EXPORT int16_t YURN_API chk_93c66(int32_t icdev);

/* ---- security memory cards: AT88SC101, AT88SC102, AT88SC1604/1604B/1604C ---- */
/** @} */

/**
 * @defgroup yurn_at88sc101 AT88SC101
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 172 bytes in one space, with a secure code, an erase key and protection flags.
 *
 * @code{.unparsed}
 * | Area                        | Address | Size |
 * |-----------------------------|---------|------|
 * | identification (chk_101)    | 0       | 2    |
 * | secure code                 | 10      | 2    |
 * | secure code's counter       | 12      | 1    |
 * | flags (bit 7 PR, bit 6 RD)  | 22      | 1    |
 * | erase key                   | 150     | 4    |
 * | erase counter               | 154     | 16   |
 * @endcode
 * Card-type byte 0x71. A secure code or erase key is written by erasing
 * exactly its bytes first. Nothing is retried.
 * @{
 */
/**
 * Reads the AT88SC101 (command 0x61), 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param offset address 0..171
 * @param len 1..172 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..171
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (a first piece stays done)
 */
YURN_EXPORT int16_t YURN_API srd_101(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes the AT88SC101 (bits go from 1 to 0; ser_101() sets them back) (command 0x60), 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param offset address 0..171
 * @param len 1..172 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..171
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (a first piece stays done)
 */
YURN_EXPORT int16_t YURN_API swr_101(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes of the AT88SC101 to FF (command 0x76), 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param offset address 0..171
 * @param len 1..172 - offset
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) offset outside 0..171
 * @retval YURN_BAD_LENGTH (-143) len below 1 or past the end
 * @retval -s a reader status s or a link failure (a first piece stays done)
 */
YURN_EXPORT int16_t YURN_API ser_101(int32_t icdev, int16_t offset, int16_t len);
/**
 * Presents the 2-byte secure code (command 0x64); a wrong one costs an attempt (rsct_101()).
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_101(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code (bytes 10..11).
 * @param icdev the reader's handle
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_101(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Writes a new secure code at bytes 10..11: erases exactly them, then writes them (command 0x66); a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_101(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code's attempt counter: the set bits of byte 12 (0..8).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_101(int32_t icdev, int16_t *counter);
/**
 * Presents the 4-byte erase key (command 0x68).
 * @param icdev the reader's handle
 * @param len 4
 * @param key the 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_101(int32_t icdev, int16_t len, const uint8_t *key);
/**
 * Writes a new erase key at bytes 150..153: erases exactly them, then writes them (command 0x66).
 * @param icdev the reader's handle
 * @param len 4
 * @param key the 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_101(int32_t icdev, int16_t len, const uint8_t *key);
/**
 * Reads the erase key (bytes 150..153).
 * @param icdev the reader's handle
 * @param len 4
 * @param key receives 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_101(int32_t icdev, int16_t len, uint8_t *key);
/**
 * Reads the erase counter: the set bits of bytes 154..169 (0..128).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_101(int32_t icdev, int16_t *counter);
/**
 * Clears the PR flag (bit 7 of byte 22), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_101(int32_t icdev);
/**
 * Clears the RD flag (bit 6 of byte 22), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_101(int32_t icdev);
/**
 * Fuse emulation (command 0x80 with one byte).
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_101(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x73, no payload).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_101(int32_t icdev);
/**
 * Tells whether the card can be an AT88SC101: bytes 0..1 must be 0F 0F
 * (an AT88SC102 may read so too).
 * @param icdev the reader's handle
 * @retval 0 the bytes match
 * @retval YURN_NOT_THIS_CARD (-133) they do not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_101(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_at88sc102 AT88SC102
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 178 bytes in three zones, with a secure code and two erase keys.
 *
 * @code{.unparsed}
 * | Zone | Base | Size | Holds                                                    |
 * |------|------|------|----------------------------------------------------------|
 * | 0    | 0    | 22   | identification 0..1, secure code 10..11, counter 12      |
 * | 1    | 22   | 70   | flags at 0 (bit 7 PR, bit 6 RD), erase key at 64 (6)     |
 * | 2    | 92   | 86   | flags at 0, erase key at 64 (4), erase counter at 68 (16)|
 * @endcode
 * Card-type byte 0x72; addresses are zone-relative. Reads and erases from
 * zone 0 or 1 may run on to the end of the card; writes stay in their
 * zone. A bad zone is -144, but -143 in swr_102() and ser_102().
 * @{
 */
/**
 * Reads the AT88SC102 (command 0x61), 144 bytes an exchange; a read from
 * zone 0 or 1 may run on through the later zones to the end of the card.
 * @param icdev the reader's handle
 * @param zone 0, 1 or 2
 * @param offset zone-relative address: 0..21, 0..69 or 0..85
 * @param len 1 to the end of the card (zone 2: to the end of the zone)
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end
 * @retval YURN_BAD_ADDRESS (-144) zone outside 0..2, or offset outside the zone
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes inside one zone of the AT88SC102 (command 0x60, one exchange).
 * @param icdev the reader's handle
 * @param zone 0, 1 or 2
 * @param offset zone-relative address: 0..21, 0..69 or 0..85
 * @param len 1 to the end of the zone
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len below 1, zone outside 0..2, or len past the zone's end
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes of the AT88SC102 to FF (command 0x76); bounds as srd_102().
 * @param icdev the reader's handle
 * @param zone 0, 1 or 2
 * @param offset zone-relative address: 0..21, 0..69 or 0..85
 * @param len 1 to the end of the card (zone 2: to the end of the zone)
 * @retval 0 erased
 * @retval YURN_BAD_LENGTH (-143) len below 1, zone outside 0..2, or len past the end
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API ser_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
/**
 * Presents the 2-byte secure code (command 0x64); a wrong one costs an attempt (rsct_102()).
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_102(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code (zone 0, bytes 10..11).
 * @param icdev the reader's handle
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_102(int32_t icdev, int16_t len, uint8_t *code);
/**
 * Writes a new secure code at zone 0, bytes 10..11: erases exactly them, then writes them (command 0x66); a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_102(int32_t icdev, int16_t len, const uint8_t *code);
/**
 * Reads the secure code's attempts left: the set bits among bits 4..7 of byte 12 (0..4).
 * @param icdev the reader's handle
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_102(int32_t icdev, int16_t *counter);
/**
 * Presents a zone's erase key (command 0x68).
 * @param icdev the reader's handle
 * @param zone the zone the key erases: 1 (a 6-byte key at zone-relative 64)
 *        or 2 (a 4-byte key at 64)
 * @param len 6 for zone 1, 4 for zone 2
 * @param key the key
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1, or not the zone's key length
 * @retval YURN_BAD_ADDRESS (-144) zone is not 1 or 2
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key);
/**
 * Writes a zone's erase key: erases exactly its bytes, then writes them (command 0x66).
 * @param icdev the reader's handle
 * @param zone the zone the key erases: 1 (a 6-byte key at zone-relative 64)
 *        or 2 (a 4-byte key at 64)
 * @param len 6 for zone 1, 4 for zone 2
 * @param key the new key
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1, or not the zone's key length
 * @retval YURN_BAD_ADDRESS (-144) zone is not 1 or 2
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key);
/**
 * Reads a zone's erase key.
 * @param icdev the reader's handle
 * @param zone the zone the key erases: 1 (a 6-byte key at zone-relative 64)
 *        or 2 (a 4-byte key at 64)
 * @param len 6 for zone 1, 4 for zone 2
 * @param key receives the key
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1, or not the zone's key length
 * @retval YURN_BAD_ADDRESS (-144) zone is not 1 or 2
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_102(int32_t icdev, int16_t zone, int16_t len, uint8_t *key);
/**
 * Reads zone 2's erase counter: the set bits of its 16 bytes at zone-relative 68 (0..128).
 * @param icdev the reader's handle
 * @param zone 2
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval YURN_BAD_ADDRESS (-144) zone is not 2
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_102(int32_t icdev, int16_t zone, int16_t *counter);
/**
 * Clears a zone's PR flag (bit 7 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1 or 2
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone is not 1 or 2
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_102(int32_t icdev, int16_t zone);
/**
 * Clears a zone's RD flag (bit 6 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1 or 2
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone is not 1 or 2
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_102(int32_t icdev, int16_t zone);
/**
 * Fuse emulation (command 0x80 with one byte).
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_102(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x73, address field 00 00 00 C2, no payload).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_102(int32_t icdev);
/**
 * Tells whether the card is an AT88SC102: bytes 0..1 must be 0F 0F, 71 55,
 * 17 AA or 77 57, or an entry registered with set_code() in slot 0.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT88SC102
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_102(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_at88sc1604 AT88SC1604, AT88SC1604B and AT88SC1604C
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief About 2 KiB in five zones, five secure codes and four erase keys.
 *
 * The three variants share card-type byte 0x73 and their operations;
 * they differ in their maps. Addresses are zone-relative; each cell gives
 * the start addresses a call accepts and the largest count for start a.
 * @code{.unparsed}
 * AT88SC1604
 * | Zone | Base | Read              | Write            | Erase, code write |
 * |------|------|-------------------|------------------|-------------------|
 * | 0    | 0    | 0..26,   2007 - a | 0..20,   21 - a  | 0..26,   27 - a   |
 * | 1    | 27   | 0..1199, 1980 - a | 0..1194, 1195 - a| 0..1199, 1200 - a |
 * | 2    | 1227 | 0..260,  780 - a  | 0..255,  256 - a | 0..260,  261 - a  |
 * | 3    | 1488 | 0..260,  519 - a  | 0..255,  256 - a | 0..260,  261 - a  |
 * | 4    | 1749 | 0..257,  258 - a  | 0..257,  258 - a | 0..257,  258 - a  |
 * AT88SC1604B
 * | 0    | 0    | 0..26,   2042 - a | 0..20,   21 - a  | 0..26,   27 - a   |
 * | 1    | 27   | 0..517,  2015 - a | 0..511,  512 - a | 0..517,  518 - a  |
 * | 2    | 545  | 0..517,  1497 - a | 0..511,  512 - a | 0..517,  518 - a  |
 * | 3    | 1063 | 0..517,  979 - a  | 0..511,  512 - a | 0..517,  518 - a  |
 * | 4    | 1581 | 0..460,  461 - a  | 0..460,  461 - a | 0..460,  461 - a  |
 * AT88SC1604C
 * | 0    | 0    | 0..26,   2011 - a | 0..20,   21 - a  | 0..26,   27 - a   |
 * | 1    | 27   | 0..516,  1984 - a | 0..511,  512 - a | 0..516,  517 - a  |
 * | 2    | 544  | 0..516,  1467 - a | 0..511,  512 - a | 0..516,  517 - a  |
 * | 3    | 1061 | 0..516,  950 - a  | 0..511,  512 - a | 0..516,  517 - a  |
 * | 4    | 1578 | 0..461,  433 - a  | 0..459,  460 - a | 0..461,  462 - a  |
 * @endcode
 * Code areas as (zone, zone-relative address), 2-byte codes and keys,
 * 1-byte counters:
 * @code{.unparsed}
 * | Area              | AT88SC1604 | AT88SC1604B | AT88SC1604C |
 * |-------------------|------------|-------------|-------------|
 * | identification    | (0, 0)     | (0, 0)      | (0, 0)      |
 * | secure code 0     | (0, 10)    | (0, 10)     | (0, 10)     |
 * | attempt counter 0 | (0, 12)    | (0, 12)     | (0, 12)     |
 * | secure code 1     | (0, 21)    | (0, 21)     | (0, 21)     |
 * | attempt counter 1 | (0, 23)    | (0, 23)     | (0, 23)     |
 * | erase key 1       | (0, 24)    | (0, 24)     | (0, 24)     |
 * | erase counter 1   | (0, 26)    | (0, 26)     | (0, 26)     |
 * | secure code 2     | (1, 1195)  | (1, 512)    | (1, 512)    |
 * | attempt counter 2 | none       | (1, 514)    | none        |
 * | erase key 2       | (1, 1197)  | (1, 515)    | (1, 514)    |
 * | erase counter 2   | (1, 1199)  | (1, 517)    | (1, 516)    |
 * | secure code 3     | (2, 256)   | (2, 512)    | (2, 512)    |
 * | attempt counter 3 | none       | (2, 514)    | none        |
 * | erase key 3       | (2, 258)   | (2, 515)    | (2, 514)    |
 * | erase counter 3   | (2, 260)   | (2, 517)    | (2, 516)    |
 * | secure code 4     | (3, 256)   | (3, 512)    | (3, 512)    |
 * | attempt counter 4 | none       | (3, 514)    | none        |
 * | erase key 4       | (3, 258)   | (3, 515)    | (3, 514)    |
 * | erase counter 4   | (3, 260)   | (3, 517)    | (3, 516)    |
 * @endcode
 * Zones 1..4 hold their protection flags in their byte 0 (bit 7 PR, bit 6
 * RD). A read may run on to the end of the card; writes and erases stay in
 * their zone. Nothing is retried.
 * @{
 */
/**
 * Reads (command 0x61) on the AT88SC1604, 144 bytes an exchange; a read may run on to the end of the card.
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the read column of the map
 * @param len 1 to the read column's bound
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API srd_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes inside one zone (command 0x60) on the AT88SC1604, 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the write column of the map
 * @param len 1 to the write column's bound
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API swr_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes to FF inside one zone (command 0x76) on the AT88SC1604, 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the erase column of the map
 * @param len 1 to the erase column's bound
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API ser_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
/**
 * Presents a secure code (command 0x64 with the code's number and address); a wrong one costs an attempt.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code from its place in the map.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
/**
 * Writes a secure code: erases its 2 bytes, then writes them (command 0x66); a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code's attempt counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the code's number, 0..1 (only these codes have a counter on the AT88SC1604)
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_1604(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Presents an erase key (command 0x68 with the zone it erases and its address).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Writes an erase key: erases its 2 bytes, then writes them (command 0x66).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Reads an erase key.
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
/**
 * Reads an erase key's counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the key's number, 1..4
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_1604(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Clears a zone's PR flag (bit 7 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_1604(int32_t icdev, int16_t zone);
/**
 * Clears a zone's RD flag (bit 6 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_1604(int32_t icdev, int16_t zone);
/**
 * Fuse emulation (command 0x80 with one byte).
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_1604(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x73, no payload).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_1604(int32_t icdev);
/**
 * Tells whether the card is an AT88SC1604: bytes 0..1 registered with set_code() in slot 1, or byte 0 one of 31, 69, 16 and byte 1 one of 3A, 35, 04.
 * @param icdev the reader's handle
 * @retval 0 the card is one
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_1604(int32_t icdev);
/**
 * Reads (command 0x61) on the AT88SC1604B, 144 bytes an exchange; a read may run on to the end of the card.
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the read column of the map
 * @param len 1 to the read column's bound
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API srd_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes inside one zone (command 0x60) on the AT88SC1604B, 144 bytes an exchange. The reader's reply may take up to 8 s..
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the write column of the map
 * @param len 1 to the write column's bound
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API swr_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes to FF inside one zone (command 0x76) on the AT88SC1604B, 144 bytes an exchange. The reader's reply may take up to 8 s..
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the erase column of the map
 * @param len 1 to the erase column's bound
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API ser_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
/**
 * Presents a secure code (command 0x64 with the code's number and address); a wrong one costs an attempt.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code from its place in the map.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
/**
 * Writes a secure code: erases its 2 bytes, then writes them (command 0x66); a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code's attempt counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the code's number, 0..4 (only these codes have a counter on the AT88SC1604B)
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_1604b(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Presents an erase key (command 0x68 with the zone it erases and its address).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Writes an erase key: erases its 2 bytes, then writes them (command 0x66).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Reads an erase key.
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
/**
 * Reads an erase key's counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the key's number, 1..4
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_1604b(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Clears a zone's PR flag (bit 7 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_1604b(int32_t icdev, int16_t zone);
/**
 * Clears a zone's RD flag (bit 6 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_1604b(int32_t icdev, int16_t zone);
/**
 * Fuse emulation (command 0x80 with one byte). The AT88SC1604B and AT88SC1604C calls are one operation.
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_1604b(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x73, no payload). The AT88SC1604B and AT88SC1604C calls are one operation.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_1604b(int32_t icdev);
/**
 * Tells whether the card is an AT88SC1604B: bytes 0..1 registered with set_code() in slot 2, or 72 55.
 * @param icdev the reader's handle
 * @retval 0 the card is one
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_1604b(int32_t icdev);
/**
 * Reads (command 0x61) on the AT88SC1604C, 144 bytes an exchange; a read may run on to the end of the card.
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the read column of the map
 * @param len 1 to the read column's bound
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API srd_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes inside one zone (command 0x60) on the AT88SC1604C, 144 bytes an exchange. The reader's reply may take up to 8 s..
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the write column of the map
 * @param len 1 to the write column's bound
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API swr_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Erases bytes to FF inside one zone (command 0x76) on the AT88SC1604C, 144 bytes an exchange. The reader's reply may take up to 8 s..
 * @param icdev the reader's handle
 * @param zone 0..4
 * @param offset zone-relative start, within the erase column of the map
 * @param len 1 to the erase column's bound
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), zone outside 0..4, or len past the bound
 * @retval YURN_BAD_ADDRESS (-144) offset outside the zone's start range
 * @retval -s a reader status s or a link failure (earlier pieces stay done)
 */
YURN_EXPORT int16_t YURN_API ser_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len);
/**
 * Presents a secure code (command 0x64 with the code's number and address); a wrong one costs an attempt.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code from its place in the map.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *code);
/**
 * Writes a secure code: erases its 2 bytes, then writes them (command 0x66); a failed erase writes nothing.
 * @param icdev the reader's handle
 * @param number the secure code's number, 0..4
 * @param len 2
 * @param code the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code);
/**
 * Reads a secure code's attempt counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the code's number, 0..1 (only these codes have a counter on the AT88SC1604C)
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_1604c(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Presents an erase key (command 0x68 with the zone it erases and its address).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API cesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Writes an erase key: erases its 2 bytes, then writes them (command 0x66).
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key the 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key);
/**
 * Reads an erase key.
 * @param icdev the reader's handle
 * @param number the key number, 1..4
 * @param len 2
 * @param key receives 2 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 2 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) key is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *key);
/**
 * Reads an erase key's counter: the set bits of its byte (0..8).
 * @param icdev the reader's handle
 * @param number the key's number, 1..4
 * @param counter receives the count; untouched on failure
 * @retval 0 read
 * @retval YURN_BAD_ADDRESS (-144) number out of range
 * @retval YURN_NULL_BUFFER (-150) counter is NULL
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API resct_1604c(int32_t icdev, int16_t number, int16_t *counter);
/**
 * Clears a zone's PR flag (bit 7 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrpr_1604c(int32_t icdev, int16_t zone);
/**
 * Clears a zone's RD flag (bit 6 of the zone's byte 0), writing nothing when it is clear already.
 * @param icdev the reader's handle
 * @param zone 1..4
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) zone outside 1..4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API clrrd_1604c(int32_t icdev, int16_t zone);
/**
 * Fuse emulation (command 0x80 with one byte). The AT88SC1604B and AT88SC1604C calls are one operation.
 * @param icdev the reader's handle
 * @param flag non-zero sends 0xFF, 0 sends 0x00
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API fakefus_1604c(int32_t icdev, int16_t flag);
/**
 * Personalises the card (command 0x73, no payload). The AT88SC1604B and AT88SC1604C calls are one operation.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_1604c(int32_t icdev);
/**
 * Tells whether the card is an AT88SC1604C: bytes 0..1 72 55 (no set_code() slot; an AT88SC1604B reads so too).
 * @param icdev the reader's handle
 * @retval 0 the card is one
 * @retval YURN_NOT_THIS_CARD (-133) it is not
 * @retval -s the read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_1604c(int32_t icdev);
/** @} */

/**
 * @defgroup yurn_cpu CPU card and SAM slots
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief T=1 CPU cards in the main contact and SAMs in slots 1 to 5.
 *
 * Slot 0 is the main contact (card-type byte 0x20), slots 1 to 5 the SAM
 * slots (0x21 to 0x25); a slot number outside 0 to 5 returns YURN_BAD_SLOT
 * with nothing sent. The calls without a slot number address the main
 * contact (cpu_) or the first SAM slot (sam_). Blocks are 1 to 250 bytes;
 * the block buffer may be the output buffer, and outputs are written only
 * on success. The library passes T=1 blocks through: the caller builds
 * them (NAD, PCB, LEN, INF, EDC) and keeps the send-sequence numbers; the
 * only status word the library acts on is 6C xx. The block calls copy the
 * reply's data, at most 255 bytes (their count is the low byte of the
 * reply's length field): a longer response returns YURN_BAD_LENGTH with
 * nothing copied. A len of 0 or less returns YURN_BAD_LENGTH whatever the
 * buffers are (they are used only for a len above 0).
 * @{
 */
/* ---- CPU card and SAM slots ---- */
/** The size a cpu_reset() answer buffer must have: longer answers are refused. */
#define YURN_MAX_ANSWER_TO_RESET 300
/**
 * Resets the CPU card in the main contact (command 0x20, card-type byte
 * 0x20) and copies its whole answer to reset; up to 4 attempts.
 * @param icdev the reader's handle
 * @param answer receives the answer; no count is returned, so the buffer
 *        must hold YURN_MAX_ANSWER_TO_RESET bytes
 * @retval 0 the card answered
 * @retval YURN_BAD_LENGTH (-143) an answer of 301 to 1024 bytes, longer than
 *         YURN_MAX_ANSWER_TO_RESET (nothing copied)
 * @retval YURN_BAD_CHECK_BYTE (-138) a reply announcing more than 1024 bytes:
 *         the link refuses it as a corrupt frame, and the reset is sent
 *         again, four times in all (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) answer is NULL
 * @retval -s the fourth attempt's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API cpu_reset(int32_t icdev, uint8_t *answer);
/**
 * Exchanges one T=1 block with the CPU card (command 0x21). A response
 * ending in 6C xx (wrong expected length) is answered by the block again
 * with xx as its last INF byte and the other N(S), up to 3 times. Up to 3
 * link or reader failures in all.
 * @param icdev the reader's handle
 * @param len the block's length, 1..250
 * @param block a complete T=1 block: NAD, PCB, LEN, INF, EDC (the caller
 *        keeps the send-sequence numbers)
 * @param out receives the card's response block; may be block
 * @retval 0 the card answered (whatever its status word, which ends the response's INF)
 * @retval YURN_BAD_LENGTH (-143) len outside 1..250 (nothing is sent), or a
 *         response of more than 255 bytes (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) block or out is NULL while len is above 0
 * @retval -s the third failure's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API cpu_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out);
/**
 * Passes bytes to the CPU card unchanged (command 0x21) and returns the
 * reply's data uninspected; up to 3 failures.
 * @param icdev the reader's handle
 * @param len 1..250
 * @param data the bytes
 * @param out receives the reply's data (as many bytes as the reply's count)
 * @retval 0 the reader answered
 * @retval YURN_BAD_LENGTH (-143) len outside 1..250 (nothing is sent), or a
 *         response of more than 255 bytes (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) data or out is NULL while len is above 0
 * @retval -s the third failure's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API cpu_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out);
/**
 * Sets a slot's communication speed code (command 0x22); the code is the
 * reader's, passed unchanged. One exchange.
 * @param icdev the reader's handle
 * @param slot 0 (the main contact) to 5
 * @param code the speed code
 * @retval 0 set
 * @retval YURN_BAD_SLOT (-201) slot above 5; nothing is sent
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API set_card_baud(int32_t icdev, uint8_t slot, uint8_t code);
/**
 * Switches the SAMs' power on (AA B2 00 05 80 00 00 00 00 9D, the same
 * frame as turn_on()). One exchange.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API sam_power_on(int32_t icdev);
/**
 * Switches the SAMs' power off (the same frame as turn_off()). One exchange.
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API sam_power_down(int32_t icdev);
/**
 * Resets the SAM in the first SAM slot (card-type byte 0x21) and copies
 * its answer to reset. One attempt.
 * @param icdev the reader's handle
 * @param count set to 0 first, then to the bytes copied
 * @param answer receives up to 255 bytes
 * @retval 0 the SAM answered
 * @retval YURN_NULL_BUFFER (-150) count or answer is NULL
 * @retval YURN_NO_CARD_86 (-134) no SAM in the slot
 * @retval -s another reader status s or a link failure (count 0)
 */
YURN_EXPORT int16_t YURN_API sam_reset(int32_t icdev, int16_t *count, uint8_t *answer);
/**
 * Resets the card in a slot (card-type byte 0x20 + slot: slot 0 is the
 * main contact) and copies its answer to reset. One attempt.
 * @param icdev the reader's handle
 * @param slot 0..5
 * @param count set to 0 first, then to the bytes copied
 * @param answer receives up to 255 bytes
 * @retval 0 the card answered
 * @retval YURN_BAD_SLOT (-201) slot above 5; nothing is sent (count 0)
 * @retval YURN_NULL_BUFFER (-150) count or answer is NULL
 * @retval YURN_NO_CARD_86 (-134) the slot is empty
 * @retval -s another reader status s or a link failure (count 0)
 */
YURN_EXPORT int16_t YURN_API sam_slt_reset(int32_t icdev, uint8_t slot, int16_t *count, uint8_t *answer);
/**
 * Selects a SAM (command 0x23 with the byte, passed unchanged: its values
 * are the reader's). One exchange.
 * @param icdev the reader's handle
 * @param selection the selection byte
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API sam_select(int32_t icdev, uint8_t selection);
/**
 * Exchanges one T=1 block with the SAM in the first SAM slot, as
 * cpu_protocol() does with the CPU card (the first request's check byte
 * covers the whole frame).
 * @param icdev the reader's handle
 * @param len the block's length, 1..250
 * @param block a complete T=1 block: NAD, PCB, LEN, INF, EDC (the caller
 *        keeps the send-sequence numbers)
 * @param out receives the card's response block; may be block
 * @retval 0 the card answered (whatever its status word, which ends the response's INF)
 * @retval YURN_BAD_LENGTH (-143) len outside 1..250 (nothing is sent), or a
 *         response of more than 255 bytes (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) block or out is NULL while len is above 0
 * @retval -s the third failure's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API sam_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out);
/**
 * Exchanges one T=1 block with the card in a slot, as sam_protocol() does.
 * @param icdev the reader's handle
 * @param slot 0..5
 * @param len the block's length, 1..250
 * @param block a complete T=1 block: NAD, PCB, LEN, INF, EDC (the caller
 *        keeps the send-sequence numbers)
 * @param out receives the card's response block; may be block
 * @param inf_len receives the response block's LEN byte (the INF bytes,
 *        status word included; 0 if the reply held none)
 * @retval 0 the card answered (whatever its status word, which ends the response's INF)
 * @retval YURN_BAD_LENGTH (-143) len outside 1..250 (nothing is sent), or a
 *         response of more than 255 bytes (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) inf_len is NULL, or block or out while len is above 0
 * @retval -s the third failure's reader status s or link failure
 * @retval YURN_BAD_SLOT (-201) slot above 5; nothing is sent, inf_len untouched
 */
YURN_EXPORT int16_t YURN_API sam_slt_protocol(int32_t icdev, uint8_t slot, int16_t len, const uint8_t *block,
                                              int16_t *inf_len, uint8_t *out);
/**
 * Passes bytes to the SAM in the first SAM slot unchanged, as cpu_comres()
 * does with the CPU card.
 * @param icdev the reader's handle
 * @param len 1..250
 * @param data the bytes
 * @param out receives the reply's data
 * @retval 0 the reader answered
 * @retval YURN_BAD_LENGTH (-143) len outside 1..250 (nothing is sent), or a
 *         response of more than 255 bytes (nothing copied)
 * @retval YURN_NULL_BUFFER (-150) data or out is NULL while len is above 0
 * @retval -s the third failure's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API sam_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out);

/** @} */

/**
 * @defgroup yurn_auth Authentication cipher
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief SetInit and Authenticate: the host side of the AT88SC1608/153 authentication.
 *
 * Three small shift registers (5, 7 and 5 bits a cell) mix three 8-byte
 * input blocks and give two 8-byte results. All secret material comes
 * from the caller; the library holds none. One state for the process: run
 * one authentication at a time.
 * @{
 */
/* ---- authentication cipher and the cards it serves: AT88SC1608, AT88SC153 ---- */
/**
 * Loads the cipher's three 8-byte input blocks and clears its registers.
 * No reader is involved; the state is the process's, without a lock.
 * @param a 8 bytes (mixed in with c's first half)
 * @param b 8 bytes (mixed in with c's second half)
 * @param c 8 bytes
 * @retval 0 loaded
 * @retval YURN_NULL_BUFFER (-150) a block is NULL (nothing changes)
 */
YURN_EXPORT int16_t YURN_API SetInit(const uint8_t *a, const uint8_t *b, const uint8_t *c);
/**
 * Mixes the blocks of SetInit() into the registers and draws two 8-byte
 * results (88 clock steps). A second call without SetInit() goes on from
 * the registers the first left. The library never passes the results to
 * a card: the application hands them to init_auth_1608() or init_auth_153().
 * @param out1 receives 8 bytes
 * @param out2 receives 8 bytes
 * @retval 0 drawn
 * @retval YURN_NULL_BUFFER (-150) out1 or out2 is NULL (the state does not move)
 */
YURN_EXPORT int16_t YURN_API Authenticate(uint8_t *out1, uint8_t *out2);

/** @} */

/**
 * @defgroup yurn_at88sc1608 AT88SC1608
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Eight zones of 256 bytes, one of 128, and a configuration area with eight password sets.
 *
 * Card-type byte 0x74. User memory is (zone, zone-relative address); the
 * configuration area has addresses of its own:
 * @code{.unparsed}
 * | Address    | Content                                  |
 * |------------|------------------------------------------|
 * | 0x10 + n   | access register of zone n (n = 0..7)     |
 * | 0x40 + 8n  | attempt counter of write password n      |
 * | 0x41 + 8n  | write password n (3 bytes)               |
 * | 0x44 + 8n  | attempt counter of read password n       |
 * | 0x45 + 8n  | read password n (3 bytes)                |
 * | 0x80       | fuse byte                                |
 * @endcode
 * The password calls take the length before rw (0: the write password,
 * else the read password). Nothing is retried.
 * @{
 */
/**
 * Resets the card and reads its 4-byte answer (command 0x63; an AT88SC1608 answers 2C AA 55 A0).
 * @param icdev the reader's handle
 * @param len 4
 * @param data receives 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API reset_1608(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Passes 16 authentication bytes to the reader unchanged (command 0x6D): the ones the application computed, with SetInit() and Authenticate() for instance.
 * @param icdev the reader's handle
 * @param len 16
 * @param data the 16 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 16; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API init_auth_1608(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Reads user memory; a read may run across zones to the end of zone 8.
 * Cut at zone ends, 144 bytes an exchange.
 * @param icdev the reader's handle
 * @param zone 0..8
 * @param offset zone-relative, 0..255 (zone 8: 0..127)
 * @param len 1..2176 - 256 * zone - offset
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), or offset 256 or more
 * @retval YURN_BAD_ADDRESS (-144) zone outside 0..8, a negative offset, or len past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay read)
 */
YURN_EXPORT int16_t YURN_API srd_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes user memory; a write from zones 0..7 may run across zones to the
 * end of zone 7, one in zone 8 stays in its 128 bytes.
 * @param icdev the reader's handle
 * @param zone 0..8
 * @param offset zone-relative, 0..255 (zone 8: 0..127)
 * @param len 1 to the end of zone 7 (zone 8: of zone 8)
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first), or offset 256 or more
 * @retval YURN_BAD_ADDRESS (-144) zone outside 0..8, a negative offset, or len past the end
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure (earlier pieces stay written)
 */
YURN_EXPORT int16_t YURN_API swr_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads the configuration area by its own address (access registers at
 * 0x10, password sets from 0x40, the fuse byte at 0x80), one request.
 * The passwords it shows are traced masked.
 * @param icdev the reader's handle
 * @param offset configuration address
 * @param len bytes, at most 255
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len above 255
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srdconfig_1608(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes the configuration area by its own address, one request.
 * @param icdev the reader's handle
 * @param offset configuration address
 * @param len bytes, at most 250
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len above 250
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swrconfig_1608(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads the fuse byte (configuration address 0x80).
 * @param icdev the reader's handle
 * @param len 1
 * @param data receives 1 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 1; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srfus_1608(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Presents a password (command 0x64); a wrong one costs an attempt of its counter.
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 3
 * @param rw 0 for the write password, any other value for the read password
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 3 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) index out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code);
/**
 * Writes a password (configuration 0x41 + 8 * index, or 0x45 + 8 * index for the read password).
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 3
 * @param rw 0 for the write password, any other value for the read password
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 3
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code);
/**
 * Reads a password from the configuration area.
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 3
 * @param rw 0 for the write password, any other value for the read password
 * @param code receives 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 3
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *code);
/**
 * Reads a password's attempt counter byte as the card keeps it (not a count of its bits).
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 1
 * @param rw 0 for the write password, any other value for the read password
 * @param counter receives 1 byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) counter is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *counter);
/**
 * Reads a zone's access register (configuration 0x10 + index).
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 1
 * @param data receives 1 byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rac_1608(int32_t icdev, int16_t index, int16_t len, uint8_t *data);
/**
 * Writes a zone's access register (configuration 0x10 + index).
 * @param icdev the reader's handle
 * @param index the password set, 0..7
 * @param len 1
 * @param data the byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wac_1608(int32_t icdev, int16_t index, int16_t len, const uint8_t *data);
/**
 * Personalises the card (command 0x71, no payload).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_1608(int32_t icdev);
/**
 * Tells whether the card is an AT88SC1608: its answer to reset must be 2C AA 55 A0.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT88SC1608
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or the reset failed
 */
YURN_EXPORT int16_t YURN_API chk_1608(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_at88sc153 AT88SC153
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief Three zones of 64 bytes and a 64-byte configuration area with two password sets.
 *
 * Card-type byte 0x75; every transfer is one request. The configuration area:
 * @code{.unparsed}
 * | Address    | Content                                  |
 * |------------|------------------------------------------|
 * | 12 + n     | access register of zone n (n = 0..2)     |
 * | 24         | device configuration register            |
 * | 32         | authentication attempt counter           |
 * | 0x30 + 8n  | attempt counter of write password n (0..1)|
 * | 0x31 + 8n  | write password n (3 bytes)               |
 * | 0x34 + 8n  | attempt counter of read password n       |
 * | 0x35 + 8n  | read password n (3 bytes)                |
 * @endcode
 * The password calls take rw before the length (the AT88SC1608's the
 * other way round). Nothing is retried.
 * @{
 */
/**
 * Resets the card and reads its 4-byte answer (command 0x63; an AT88SC153 answers 2C AA 55 A1).
 * @param icdev the reader's handle
 * @param len 4
 * @param data receives 4 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 4; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API reset_153(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Passes 16 authentication bytes to the reader unchanged (command 0x6D): the ones the application computed, with SetInit() and Authenticate() for instance.
 * @param icdev the reader's handle
 * @param len 16
 * @param data the 16 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 16; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API init_auth_153(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Reads a zone (command 0x61, one request).
 * @param icdev the reader's handle
 * @param zone 0..2
 * @param offset 0..63
 * @param len 1..64 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len outside 1..64 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) zone outside 0..2, a negative offset, or offset + len above 64
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srd_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes a zone (command 0x60, one request).
 * @param icdev the reader's handle
 * @param zone 0..2
 * @param offset 0..63
 * @param len 1..64 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len outside 1..64 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) zone outside 0..2, a negative offset, or offset + len above 64
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swr_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads the configuration area (one request).
 * @param icdev the reader's handle
 * @param offset 0..63
 * @param len 1..64 - offset
 * @param data receives len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len outside 1..64 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) a negative offset, or offset + len above 64
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srdconfig_153(int32_t icdev, int16_t offset, int16_t len, uint8_t *data);
/**
 * Writes the configuration area (one request).
 * @param icdev the reader's handle
 * @param offset 0..63
 * @param len 1..64 - offset
 * @param data len bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len outside 1..64 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) a negative offset, or offset + len above 64
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swrconfig_153(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data);
/**
 * Reads a zone's access register (configuration 12 + index).
 * @param icdev the reader's handle
 * @param index the password set, 0..2
 * @param len 1
 * @param data receives 1 byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rac_153(int32_t icdev, int16_t index, int16_t len, uint8_t *data);
/**
 * Writes a zone's access register (configuration 12 + index).
 * @param icdev the reader's handle
 * @param index the password set, 0..2
 * @param len 1
 * @param data the byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wac_153(int32_t icdev, int16_t index, int16_t len, const uint8_t *data);
/**
 * Reads the device configuration register (configuration 24).
 * @param icdev the reader's handle
 * @param len 1
 * @param data receives 1 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 1; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rdcr_153(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Writes the device configuration register (configuration 24).
 * @param icdev the reader's handle
 * @param len 1
 * @param data the 1 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 1; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wdcr_153(int32_t icdev, int16_t len, const uint8_t *data);
/**
 * Reads the authentication attempt counter (configuration 32), the byte as stored.
 * @param icdev the reader's handle
 * @param len 1
 * @param data receives 1 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 1; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rautht_153(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Presents a password (command 0x64); a wrong one costs an attempt of its counter.
 * @param icdev the reader's handle
 * @param index the password set, 0..1
 * @param rw 0 for the write password, 1 for the read password
 * @param len 3
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 3 (checked first)
 * @retval YURN_BAD_ADDRESS (-144) index out of range
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval YURN_NOT_THIS_CARD (-133) the reader's status 0x85: refused
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API csc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code);
/**
 * Reads a password (configuration 0x31 + 8 * index + 4 * rw).
 * @param icdev the reader's handle
 * @param index the password set, 0..1
 * @param rw 0 for the write password, 1 for the read password
 * @param len 3
 * @param code receives 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 3
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *code);
/**
 * Writes a password (configuration 0x31 + 8 * index + 4 * rw).
 * @param icdev the reader's handle
 * @param index the password set, 0..1
 * @param rw 0 for the write password, 1 for the read password
 * @param len 3
 * @param code the 3 bytes
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 3
 * @retval YURN_NULL_BUFFER (-150) code is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API wsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code);
/**
 * Reads a password's attempt counter byte as stored (configuration 0x30 + 8 * index + 4 * rw).
 * @param icdev the reader's handle
 * @param index the password set, 0..1
 * @param rw 0 for the write password, 1 for the read password
 * @param len 1
 * @param counter receives 1 byte
 * @retval 0 done
 * @retval YURN_BAD_ADDRESS (-144) index out of range (checked first)
 * @retval YURN_BAD_LENGTH (-143) len is not 1
 * @retval YURN_NULL_BUFFER (-150) counter is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API rsct_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *counter);
/**
 * Reads the fuse byte (command 0x74).
 * @param icdev the reader's handle
 * @param len 1
 * @param data receives 1 bytes
 * @retval 0 done
 * @retval YURN_BAD_LENGTH (-143) len is not 1; nothing is sent
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API srfus_153(int32_t icdev, int16_t len, uint8_t *data);
/**
 * Blows a fuse (command 0x71 with its number), then reads the fuse byte
 * back: after fuse 1 it must read 6, after 2 it must read 4, after 4 it
 * must read 0 (the fuses are blown in that order). Blowing is for good.
 * @param icdev the reader's handle
 * @param fuse 1, 2 or 4 (any other number is sent all the same, then -129)
 * @retval 0 blown and read back as expected
 * @retval YURN_WRITE_FAILED (-129) the fuse byte disagrees, or fuse is not 1, 2 or 4
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API swfus_153(int32_t icdev, int16_t fuse);
/**
 * Personalises the card: swfus_153(4).
 * @param icdev the reader's handle
 * @retval 0 done
 * @retval YURN_WRITE_FAILED (-129) the fuse byte does not read 0 afterwards
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API psnl_153(int32_t icdev);
/**
 * Tells whether the card is an AT88SC153: its answer to reset must be 2C AA 55 A1.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT88SC153
 * @retval YURN_NOT_THIS_CARD (-133) it is not, or the reset failed
 */
YURN_EXPORT int16_t YURN_API chk_153(int32_t icdev);

/* ---- flash cards: AT45D041 and SSF1101 ---- */
/** @} */

/**
 * @defgroup yurn_at45d041 AT45D041 flash
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 2048 pages of 264 bytes (540672 bytes), by page and offset.
 *
 * Card-type byte 0x6E; the address field carries the page (high, low) and
 * the offset (high, low). A transfer runs across page ends; no piece
 * crosses one. Readers whose version begins with "RDSPC" (and the
 * parallel-port reader answering "SRD1") move a whole page an exchange:
 * srd_45d041() and swr_45d041() are then Read_45() and Write_45(), for the
 * rest of the process. Pieces done before a failure stay done.
 * @{
 */
/**
 * Reads the flash. In the reader's whole-page mode this is Read_45();
 * otherwise chk_45d041() must accept the card, then 144 bytes go an
 * exchange, each resent up to 10 times 300 ms apart when the link fails.
 * @param icdev the reader's handle
 * @param page 0..2047
 * @param offset 0..263 within the page
 * @param len bytes, 1..(2048 - page) * 264 - offset (runs across page ends)
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end of the chip
 * @retval YURN_BAD_ADDRESS (-144) page or offset out of range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_READ_FAILED (-128) the card does not answer like an AT45D041 (nothing read)
 * @retval -s a reader status s, or the 11th link failure of a piece (earlier pieces stay read)
 */
YURN_EXPORT int16_t YURN_API srd_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data);
/**
 * Writes the flash. In the reader's whole-page mode this is Write_45();
 * otherwise chk_45d041() must accept the card, then 144 bytes go an
 * exchange, resent up to 10 times when the link fails and 3 times while
 * the reader reports the chip busy (status 0x94), 300 ms apart.
 * @param icdev the reader's handle
 * @param page 0..2047
 * @param offset 0..263 within the page
 * @param len bytes, 1..(2048 - page) * 264 - offset (runs across page ends)
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end of the chip
 * @retval YURN_BAD_ADDRESS (-144) page or offset out of range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_WRITE_FAILED (-129) the card does not answer like an AT45D041 (nothing written)
 * @retval YURN_READER_BUSY_94 (-148) a piece stayed busy
 * @retval -s another reader status s, or the 11th link failure of a piece
 */
YURN_EXPORT int16_t YURN_API swr_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data);
/**
 * Reads the flash up to a page an exchange (no probe). Each piece is read
 * twice and the two replies compared; each exchange has four attempts,
 * without waits.
 * @param icdev the reader's handle
 * @param page 0..2047
 * @param offset 0..263 within the page
 * @param len bytes, 1..(2048 - page) * 264 - offset (runs across page ends)
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end of the chip
 * @retval YURN_BAD_ADDRESS (-144) page or offset out of range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_READ_FAILED (-128) the two readings of a piece differ
 * @retval -s the fourth attempt's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API Read_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data);
/**
 * Writes the flash up to a page an exchange (no probe), four attempts a
 * piece without waits.
 * @param icdev the reader's handle
 * @param page 0..2047
 * @param offset 0..263 within the page
 * @param len bytes, 1..(2048 - page) * 264 - offset (runs across page ends)
 * @param data len bytes
 * @retval 0 written
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end of the chip
 * @retval YURN_BAD_ADDRESS (-144) page or offset out of range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval -s the fourth attempt's reader status s or link failure
 */
YURN_EXPORT int16_t YURN_API Write_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data);
/**
 * Reads the chip's status register: four exchanges of command 0x77 in a
 * row, the byte of the fourth kept.
 * @param icdev the reader's handle
 * @param value receives the status register
 * @retval 0 read
 * @retval YURN_NULL_BUFFER (-150) value is NULL
 * @retval -s a reader status s or a link failure (at once)
 */
YURN_EXPORT int16_t YURN_API rdstrg_45d041(int32_t icdev, uint8_t *value);
/**
 * Tells whether the card is an AT45D041: its status register must read
 * something else than 00 or FF, in up to three readings.
 * @param icdev the reader's handle
 * @retval 0 the card is an AT45D041
 * @retval YURN_NOT_THIS_CARD (-133) three readings gave 00 or FF
 * @retval -s a status read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_45d041(int32_t icdev);
/** @} */

/**
 * @defgroup yurn_ssf1101 SSF1101 flash
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief 512 blocks of 1024 bytes (524288 bytes), by block and offset.
 *
 * Card-type byte 0x6F. Reads take their long replies in two block reads;
 * a write announces each piece, then sends its data in a frame of its own
 * (0x66, the data, their check byte). The status byte and the erase run
 * under long serial time-outs, put back before the call returns. A line
 * that hung up ends every retry at once. Pieces done before a failure stay done.
 * @{
 */
/**
 * Reads the card, up to one block an exchange; a piece is resent up to 10
 * times when the link fails and 3 times on a reader status, 300 ms apart.
 * @param icdev the reader's handle
 * @param block 0..511
 * @param offset 0..1023 within the block
 * @param len bytes, up to (512 - block) * 1024 - offset (runs across block ends)
 * @param data receives len bytes
 * @retval 0 read
 * @retval YURN_BAD_LENGTH (-143) len below 1 (checked first) or past the end of the card
 * @retval YURN_BAD_ADDRESS (-144) block or offset out of range
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_NO_LINK (-136) the line hung up (no retry)
 * @retval -s the fourth reader status s, or the 11th link failure of a piece
 */
YURN_EXPORT int16_t YURN_API srd_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, uint8_t *data);
/**
 * Writes the card, up to one block a piece, each in two steps (where and
 * how much, then a data frame of its own); a piece starts again up to 4
 * times when the link fails and 3 times while the reader is busy, 300 ms
 * apart. A write may start at offset 1024, the end of its block. Over a
 * HID reader a request holds 600 bytes at most: a piece above 598 bytes
 * fails with -141.
 * @param icdev the reader's handle
 * @param block 0..511
 * @param offset 0..1024 within the block
 * @param len bytes, up to (512 - block) * 1024 - offset (runs across block ends)
 * @param data len bytes
 * @retval 0 written (also for a len of 0 or less, which sends nothing)
 * @retval YURN_BAD_ADDRESS (-144) block or offset out of range
 * @retval YURN_BAD_LENGTH (-143) len past the end of the card
 * @retval YURN_NULL_BUFFER (-150) data is NULL while len is above 0
 * @retval YURN_OUT_OF_REACH (-141) a piece too long for a HID request
 * @retval YURN_READER_BUSY_94 (-148) a piece stayed busy
 * @retval YURN_NO_LINK (-136) the line hung up (no retry)
 * @retval -s another reader status s, or the 5th link failure of a piece
 */
YURN_EXPORT int16_t YURN_API swr_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, const uint8_t *data);
/**
 * Erases the whole card (command 0x78), under long serial time-outs (3 s)
 * that are put back before the call returns.
 * @param icdev the reader's handle
 * @retval 0 erased
 * @retval -s a reader status s or a link failure
 */
YURN_EXPORT int16_t YURN_API eral_ssf1101(int32_t icdev);
/**
 * Tells whether the card is an SSF1101: its status byte (four status
 * exchanges under 2-second time-outs) must read 0F, in up to three readings.
 * @param icdev the reader's handle
 * @retval 0 the card is an SSF1101
 * @retval YURN_NOT_THIS_CARD (-133) three readings without 0F
 * @retval -s a status read's own failure, passed through
 */
YURN_EXPORT int16_t YURN_API chk_ssf1101(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_speed Reader speed and parallel-port handshake
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief set_baud, chk_baud, auto_init, Init_45.
 *
 * The reader keeps its serial speed, and the parallel-port reader its
 * handshake variant, in its configuration byte (reader memory 0x0180).
 * A card-state answer of status 0x83 (-131) counts as an answering reader
 * in these calls, but for the serial search of chk_baud(), which returns it.
 * @{
 */
/* ---- reader speed and parallel-port handshake variant ---- */
/**
 * Reprograms the reader's configuration byte (0x0180: read with 0xB7, then
 * written with AA B1 00 06 80 00 00 00 00 byte check), then waits 2000 ms.
 * The host port keeps its own speed: reopen it, or use auto_init(), which
 * brings both to a speed.
 * @param icdev the reader's handle
 * @param baud a speed of the table (1200, 2400, 4800, 9600, 19200, 28800,
 *        38400, 57600, 115200: codes 1..9 in the low four bits); 1 sets the
 *        high four bits (the parallel-port reader's byte-wide handshake), 0
 *        clears them (nibble); any other value chooses 9600
 * @retval 0 written
 * @retval -s the read's or the write's status s, or a link failure
 */
YURN_EXPORT int16_t YURN_API set_baud(int32_t icdev, int32_t baud);
/**
 * Finds the speed a serial reader answers at: opens the port at 9600,
 * 115200, 38400, 57600, 19200, 28800, 4800, 2400 and 1200 in turn and asks
 * for the card state (get_status0()), closing it again. Because it opens
 * through ic_init(), a HID reader or a USB-serial bridge is preferred to
 * the port named. Above 100, port is a parallel port's base address and
 * the call finds the handshake variant. It may take several seconds.
 * @param port a serial port number (0..100) or a parallel-port base address
 * @return the speed (serial), 0 (nibble) or 1 (byte-wide) for the parallel
 *         reader, or:
 * @retval YURN_OUT_OF_REACH (-141) no speed (or variant) answered
 * @retval YURN_READER_STATUS_83 (-131) a serial reader answered status 0x83
 * @retval YURN_PORT_BUSY (-149), YURN_NO_LINK (-136) the port would not open
 */
YURN_EXPORT int32_t YURN_API chk_baud(int16_t port);
/**
 * Opens the reader (ic_init()) and brings reader and host port to a speed:
 * when the reader does not answer at once, the host port hunts 9600,
 * 115200, 19200, 38400, 57600 for it, then set_baud() reprograms the
 * reader and the port follows.
 * @param port as for ic_init()
 * @param baud the speed wanted, used as given on the host port
 * @return the handle, or:
 * @retval YURN_OUT_OF_REACH (-141) the reader answered at none of the speeds (the port is closed)
 * @retval YURN_NO_LINK (-136) the port's line settings could not be read or written
 * @retval -s what the opening call or the last card-state query returned (the port is closed)
 */
YURN_EXPORT int32_t YURN_API auto_init(int16_t port, int32_t baud);
/**
 * Opens the parallel-port reader after setting its handshake variant:
 * the byte-wide one (configuration byte 0xF0) is tried twice, then the
 * nibble one (0x0F) twice, 800 ms apart.
 * @param base the parallel port's I/O base address (888 for 0x378)
 * @return 8888 (byte-wide) or 6666 (nibble), or:
 * @retval YURN_NO_LINK (-136) no reader took either variant or answered
 */
YURN_EXPORT int32_t YURN_API Init_45(int16_t base);

/** @} */

/**
 * @defgroup yurn_detect Card-type detection
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief chk_card: which memory card is in the reader.
 *
 * @code{.unparsed}
 * | Number | Card | Number | Card |
 * |--------|------|--------|------|
 * | 1  | AT24C01A | 31 | SLE4428 (and SLE4418) |
 * | 2  | AT24C02  | 40 | SLE4404 |
 * | 3  | AT24C04  | 41 | SLE4406 (and SLE4436) |
 * | 4  | AT24C08  | 51 | AT88SC102 |
 * | 5  | AT24C16  | 52 | AT88SC1604 |
 * | 6  | AT24C32  | 53 | AT88SC1604B |
 * | 7  | AT24C64  | 54 | AT88SC1608 |
 * | 10 | AT45D041 | 55 | AT88SC153 |
 * | 12 | SSF1101  | 60 | 93C46A |
 * | 21 | SLE4442 (and SLE4432) | 61 | 93C46 |
 * | 22 | 2042     | 62 | 93C57 |
 * @endcode
 *
 * CPU cards and SAMs are not probed: cpu_reset() tells whether a CPU card answers.
 * @{
 */
/* ---- card-type detection ---- */
/**
 * Runs the chk_ probes in a fixed order, the card's power off before each,
 * and returns the number of the first that recognises the card, the card
 * as that probe left it. The order (each probe's card kept from a later
 * probe that would claim it): SLE4404, SLE4406, AT88SC102, AT88SC1604,
 * AT88SC1604B, AT88SC1608, AT88SC153, SLE4428, SLE4442, 2042, AT45D041,
 * 93C46A, 93C46, 93C57, AT24C16, AT24C08, AT24C04, AT24C02, AT24C01A,
 * AT24C64, AT24C32, SSF1101. The AT24C probes write a test byte near the
 * top of the memory and put the old one back.
 * @param icdev the reader's handle
 * @return the card's number (table above), or 0 when no probe recognises
 *         the card (the power then off); never a negative code: without a
 *         reader or a card it is 0
 */
YURN_EXPORT int16_t YURN_API chk_card(int32_t icdev);

/** @} */

/**
 * @defgroup yurn_script Script runner
 * @ingroup yurn_32
 * @sa %yurn_32(3), the overview
 * @brief exp_dis: a text file of library calls, run against a card.
 *
 * The names a script may call are the exports' names (srd_4442, swr_24c02,
 * csc_4442, ...); each writes what it reads to the statement's output file.
 * @{
 */
/* ---- script runner ---- */
/**
 * Runs a script file of calls with their data blocks, statement after
 * statement, and stops at the first command that fails. A statement is a
 * call and a block of data bytes:
 * @code
 * swr_4442(h, 32, 4) {0x12, 0x34, "AB"}        write 12 34 41 42 at 32
 * srd_4442(h, 0, 16, "out.bin/wb") {}          read 16 bytes into out.bin
 * swr_24c02(h, 0, 8) { (0xFF)*8 }              a repeat group
 * swr_24c02(h, 8, 4) { <image.bin>[16][4] }    4 bytes of a file from offset 16
 * @endcode
 * The first argument stands for the handle and is ignored; a quoted
 * argument names the output file and its fopen mode ("w" when none is
 * given). Output files are written in binary unless the mode asks for
 * text ("t"). The runner works with the temporary files ins.ins, data.tmp
 * and data.tmq in the current directory (none is left after the run; only
 * one run per directory at a time; an output named like one of them is
 * refused with YURN_SCRIPT_FAILED and that statement's index). The script
 * and its included files must be regular files.
 * @param icdev the reader's handle, used by every statement
 * @param path the script file
 * @param failing_statement set to 0, then to the failing statement's
 *        index (from 0) when a command fails
 * @retval 0 every statement ran and returned 0 (or the file holds no
 *         complete block)
 * @retval YURN_SCRIPT_FAILED (254) the script or a statement failed before
 *         its command ran (not readable, not a regular file, an unclosed
 *         block, a malformed call or data item, a data block larger than
 *         its command can take, a temporary file that cannot be written);
 *         *failing_statement stays 0 unless the statement's own output was refused
 * @retval YURN_NULL_BUFFER (-150) path or failing_statement is NULL
 * @return otherwise the failing command's own result
 */
YURN_EXPORT int16_t YURN_API exp_dis(int32_t icdev, const char *path, int16_t *failing_statement);

/** @} */

#ifdef __cplusplus
}
#endif

#endif /* YURN_32_H */
