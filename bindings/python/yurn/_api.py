# SPDX-License-Identifier: MIT
# Generated from api/yurn_32.h by scripts/gen-bindings.py: do not edit.
"""Every export of the library with its ctypes types, and the header's constants."""
import ctypes

YURN_OK = 0
YURN_HID_SEND_FAILED = -1
YURN_HID_REPORT_MISMATCH = -2
YURN_HID_TIMEOUT = -17
YURN_HID_NO_HANDLE = -18
YURN_READ_FAILED = -128
YURN_WRITE_FAILED = -129
YURN_READER_STATUS_83 = -131
YURN_TIMEOUT = -132
YURN_NOT_THIS_CARD = -133
YURN_NO_CARD_86 = -134
YURN_VALUE_TOO_SMALL = -135
YURN_NO_LINK = -136
YURN_NO_CARD_89 = -137
YURN_BAD_CHECK_BYTE = -138
YURN_OUT_OF_REACH = -141
YURN_BAD_START_BYTE = -142
YURN_BAD_LENGTH = -143
YURN_BAD_ADDRESS = -144
YURN_READER_BUSY_94 = -148
YURN_PORT_BUSY = -149
YURN_NULL_BUFFER = -150
YURN_BAD_SLOT = -201
YURN_SCRIPT_FAILED = 254
YURN_SEND_BYTEWISE = 0
YURN_SEND_WHOLE = 1
YURN_MAX_ANSWER_TO_RESET = 300


class WritableText:
    """A char * the library writes into: a ctypes buffer (create_string_buffer), never bytes."""

    @classmethod
    def from_param(cls, value):
        if isinstance(value, (bytes, str)):
            raise TypeError("the library writes into this text: pass ctypes.create_string_buffer(size)")
        return ctypes.POINTER(ctypes.c_char).from_param(value)


# name: (result type, (argument types, ...)), in the header's order.
SIGNATURES = {
    # const char *yurn_status_text(int16_t code)
    "yurn_status_text": (ctypes.c_char_p, (ctypes.c_int16,)),
    # int32_t ic_init(int16_t port, int32_t baud)
    "ic_init": (ctypes.c_int32, (ctypes.c_int16, ctypes.c_int32)),
    # int32_t ic_init_dev(const char *device, int32_t baud)
    "ic_init_dev": (ctypes.c_int32, (ctypes.c_char_p, ctypes.c_int32)),
    # int16_t ic_send_mode(int32_t icdev, int16_t mode)
    "ic_send_mode": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t ic_exit(int32_t icdev)
    "ic_exit": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_ver(int32_t icdev, int16_t len, uint8_t *data)
    "srd_ver": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t lib_ver(char *data)
    "lib_ver": (ctypes.c_int16, (WritableText,)),
    # int16_t get_status0(int32_t icdev, int16_t *state)
    "get_status0": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t turn_on(int32_t icdev)
    "turn_on": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t turn_off(int32_t icdev)
    "turn_off": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t auto_pull(int32_t icdev)
    "auto_pull": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t dv_beep(int32_t icdev, int16_t time10ms)
    "dv_beep": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t get_status(int32_t icdev, int16_t *state)
    "get_status": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t get_status_DPEx(int32_t icdev, int16_t bit, int16_t *flag)
    "get_status_DPEx": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t srd_eeprom(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_eeprom": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_eeprom(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_eeprom": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_snr(int32_t icdev, int16_t len, uint8_t *data)
    "srd_snr": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_snr(int32_t icdev, int16_t len, const uint8_t *data)
    "swr_snr": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_dvsc(int32_t icdev, int16_t len, uint8_t *data)
    "srd_dvsc": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_dvsc(int32_t icdev, int16_t len, const uint8_t *data)
    "swr_dvsc": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t cmp_dvsc(int32_t icdev, int16_t len, const uint8_t *data)
    "cmp_dvsc": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t setsc_md(int32_t icdev, int16_t mode)
    "setsc_md": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t val_read(int32_t icdev, uint32_t *value)
    "val_read": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_uint32))),
    # int16_t val_set(int32_t icdev, uint32_t value)
    "val_set": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint32)),
    # int16_t val_inc(int32_t icdev, uint32_t amount)
    "val_inc": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint32)),
    # int16_t val_dec(int32_t icdev, uint32_t amount)
    "val_dec": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint32)),
    # int16_t set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t *entries)
    "set_code": (ctypes.c_int16, (ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t short_uchar(int16_t value, uint8_t *out)
    "short_uchar": (ctypes.c_int16, (ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t uchar_short(const uint8_t *in, int16_t *value)
    "uchar_short": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_int16))),
    # int16_t long_uchar(int32_t value, uint8_t *out)
    "long_uchar": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t float_uchar(float value, uint8_t *out)
    "float_uchar": (ctypes.c_int16, (ctypes.c_float, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t uchar_long(const uint8_t *in, int32_t *value)
    "uchar_long": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_int32))),
    # int16_t uchar_float(const uint8_t *in, float *value)
    "uchar_float": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_float))),
    # uint8_t cr_bcc(int16_t len, const uint8_t *data)
    "cr_bcc": (ctypes.c_uint8, (ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # uint8_t ck_bcc(int16_t len, const uint8_t *data)
    "ck_bcc": (ctypes.c_uint8, (ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t asc_hex(char *text, uint8_t *out, int16_t len)
    "asc_hex": (ctypes.c_int16, (WritableText, ctypes.POINTER(ctypes.c_uint8), ctypes.c_int16)),
    # int16_t hex_asc(const uint8_t *data, char *out, int16_t len)
    "hex_asc": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), WritableText, ctypes.c_int16)),
    # int16_t asc_asc(const uint8_t *src, uint8_t *dst, uint32_t len)
    "asc_asc": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32)),
    # uint8_t xor(uint8_t a, uint8_t b)
    "xor": (ctypes.c_uint8, (ctypes.c_uint8, ctypes.c_uint8)),
    # uint8_t yurn_xor(uint8_t a, uint8_t b)
    "yurn_xor": (ctypes.c_uint8, (ctypes.c_uint8, ctypes.c_uint8)),
    # uint8_t comm_bcc(int16_t len, char *text)
    "comm_bcc": (ctypes.c_uint8, (ctypes.c_int16, WritableText)),
    # uint32_t DES_Encrypt(const uint8_t *key, int16_t key_len, const uint8_t *in, uint32_t len, uint8_t *out)
    "DES_Encrypt": (ctypes.c_uint32, (ctypes.POINTER(ctypes.c_uint8), ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint8))),
    # uint32_t DES_Decrypt(const uint8_t *key, int16_t key_len, const uint8_t *in, uint32_t len, uint8_t *out)
    "DES_Decrypt": (ctypes.c_uint32, (ctypes.POINTER(ctypes.c_uint8), ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ic_encrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out)
    "ic_encrypt": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ic_decrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out)
    "ic_decrypt": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_4432(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4432": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_2042(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4432": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t prd_4442(int32_t icdev, int16_t len, uint8_t *data)
    "prd_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t prd_4432(int32_t icdev, int16_t len, uint8_t *data)
    "prd_4432": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t prd_2042(int32_t icdev, int16_t len, uint8_t *data)
    "prd_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "pwr_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t pwr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "pwr_4432": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t pwr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "pwr_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t csc_4442(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t csc_2042(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_4442(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_2042(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_4442(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_2042(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_4442(int32_t icdev, int16_t *counter)
    "rsct_4442": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t rsct_2042(int32_t icdev, int16_t *counter)
    "rsct_2042": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t chk_4442(int32_t icdev)
    "chk_4442": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_4432(int32_t icdev)
    "chk_4432": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_2042(int32_t icdev)
    "chk_2042": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4418": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4418": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "rdwpb_4418": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "rdwpb_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "wrwpb_4418": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "wrwpb_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "pwr_4418": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "pwr_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t csc_4428(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_4428(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_4428(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_4428(int32_t icdev, int16_t *counter)
    "rsct_4428": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t chk_4428(int32_t icdev)
    "chk_4428": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_4418(int32_t icdev)
    "chk_4418": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t auto_chk(int32_t icdev)
    "auto_chk": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_4404(int32_t icdev, int16_t offset, int16_t len)
    "ser_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_4404(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_4404(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_4404(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_4404(int32_t icdev, int16_t *counter)
    "rsct_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_4404(int32_t icdev, int16_t len, const uint8_t *key)
    "cesc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_4404(int32_t icdev, int16_t len, const uint8_t *key)
    "wesc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_4404(int32_t icdev, int16_t len, uint8_t *key)
    "resc_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_4404(int32_t icdev, int16_t *counter)
    "resct_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_4404(int32_t icdev)
    "clrpr_4404": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t clrrd_4404(int32_t icdev)
    "clrrd_4404": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t fakefus_4404(int32_t icdev, int16_t flag)
    "fakefus_4404": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_4404(int32_t icdev)
    "psnl_4404": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_4404(int32_t icdev)
    "chk_4404": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eswc_4406(int32_t icdev, int16_t offset)
    "eswc_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t csc_4406(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_4406(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_4406(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_4406(int32_t icdev, int16_t *counter)
    "rsct_4406": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t psnl_4406(int32_t icdev)
    "psnl_4406": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_4406(int32_t icdev)
    "chk_4406": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_4436(int32_t icdev)
    "chk_4436": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c01a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c01a": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c01a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c01a": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c01a(int32_t icdev)
    "chk_24c01a": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c02(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c02": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c02(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c02": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c02(int32_t icdev)
    "chk_24c02": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c04(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c04": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c04(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c04": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c04(int32_t icdev)
    "chk_24c04": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c08(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c08": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c08(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c08": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c08(int32_t icdev)
    "chk_24c08": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c16(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c16": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c16(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c16": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c16(int32_t icdev)
    "chk_24c16": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c32(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c32": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c32(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c32": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c32(int32_t icdev)
    "chk_24c32": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_24c64(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_24c64": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_24c64(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_24c64": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_24c64(int32_t icdev)
    "chk_24c64": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_93c46a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_93c46a": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_93c46a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_93c46a": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eral_93c46a(int32_t icdev)
    "eral_93c46a": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_93c46a(int32_t icdev)
    "chk_93c46a": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_93c46(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_93c46": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_93c46(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_93c46": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eral_93c46(int32_t icdev)
    "eral_93c46": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_93c46(int32_t icdev)
    "chk_93c46": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_93c57(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_93c57": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_93c57(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_93c57": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eral_93c57(int32_t icdev)
    "eral_93c57": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_93c57(int32_t icdev)
    "chk_93c57": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_93c66(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_93c66": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_93c66(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_93c66": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eral_93c66(int32_t icdev)
    "eral_93c66": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_93c66(int32_t icdev)
    "chk_93c66": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_101(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srd_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_101(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swr_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_101(int32_t icdev, int16_t offset, int16_t len)
    "ser_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_101(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_101(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_101(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_101(int32_t icdev, int16_t *counter)
    "rsct_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_101(int32_t icdev, int16_t len, const uint8_t *key)
    "cesc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_101(int32_t icdev, int16_t len, const uint8_t *key)
    "wesc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_101(int32_t icdev, int16_t len, uint8_t *key)
    "resc_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_101(int32_t icdev, int16_t *counter)
    "resct_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_101(int32_t icdev)
    "clrpr_101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t clrrd_101(int32_t icdev)
    "clrrd_101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t fakefus_101(int32_t icdev, int16_t flag)
    "fakefus_101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_101(int32_t icdev)
    "psnl_101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_101(int32_t icdev)
    "chk_101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    "ser_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_102(int32_t icdev, int16_t len, const uint8_t *code)
    "csc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_102(int32_t icdev, int16_t len, uint8_t *code)
    "rsc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_102(int32_t icdev, int16_t len, const uint8_t *code)
    "wsc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_102(int32_t icdev, int16_t *counter)
    "rsct_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key)
    "cesc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key)
    "wesc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_102(int32_t icdev, int16_t zone, int16_t len, uint8_t *key)
    "resc_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_102(int32_t icdev, int16_t zone, int16_t *counter)
    "resct_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_102(int32_t icdev, int16_t zone)
    "clrpr_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t clrrd_102(int32_t icdev, int16_t zone)
    "clrrd_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t fakefus_102(int32_t icdev, int16_t flag)
    "fakefus_102": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_102(int32_t icdev)
    "psnl_102": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_102(int32_t icdev)
    "chk_102": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    "ser_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "csc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    "rsc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "wsc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_1604(int32_t icdev, int16_t number, int16_t *counter)
    "rsct_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "cesc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "wesc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    "resc_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_1604(int32_t icdev, int16_t number, int16_t *counter)
    "resct_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_1604(int32_t icdev, int16_t zone)
    "clrpr_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t clrrd_1604(int32_t icdev, int16_t zone)
    "clrrd_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t fakefus_1604(int32_t icdev, int16_t flag)
    "fakefus_1604": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_1604(int32_t icdev)
    "psnl_1604": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_1604(int32_t icdev)
    "chk_1604": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    "ser_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "csc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    "rsc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "wsc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_1604b(int32_t icdev, int16_t number, int16_t *counter)
    "rsct_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "cesc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "wesc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    "resc_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_1604b(int32_t icdev, int16_t number, int16_t *counter)
    "resct_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_1604b(int32_t icdev, int16_t zone)
    "clrpr_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t clrrd_1604b(int32_t icdev, int16_t zone)
    "clrrd_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t fakefus_1604b(int32_t icdev, int16_t flag)
    "fakefus_1604b": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_1604b(int32_t icdev)
    "psnl_1604b": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_1604b(int32_t icdev)
    "chk_1604b": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t ser_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    "ser_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16)),
    # int16_t csc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "csc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    "rsc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    "wsc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_1604c(int32_t icdev, int16_t number, int16_t *counter)
    "rsct_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t cesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "cesc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    "wesc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    "resc_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t resct_1604c(int32_t icdev, int16_t number, int16_t *counter)
    "resct_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_int16))),
    # int16_t clrpr_1604c(int32_t icdev, int16_t zone)
    "clrpr_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t clrrd_1604c(int32_t icdev, int16_t zone)
    "clrrd_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t fakefus_1604c(int32_t icdev, int16_t flag)
    "fakefus_1604c": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_1604c(int32_t icdev)
    "psnl_1604c": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_1604c(int32_t icdev)
    "chk_1604c": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t cpu_reset(int32_t icdev, uint8_t *answer)
    "cpu_reset": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t cpu_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out)
    "cpu_protocol": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t cpu_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out)
    "cpu_comres": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t set_card_baud(int32_t icdev, uint8_t slot, uint8_t code)
    "set_card_baud": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint8, ctypes.c_uint8)),
    # int16_t sam_power_on(int32_t icdev)
    "sam_power_on": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t sam_power_down(int32_t icdev)
    "sam_power_down": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t sam_reset(int32_t icdev, int16_t *count, uint8_t *answer)
    "sam_reset": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t sam_slt_reset(int32_t icdev, uint8_t slot, int16_t *count, uint8_t *answer)
    "sam_slt_reset": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint8, ctypes.POINTER(ctypes.c_int16), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t sam_select(int32_t icdev, uint8_t selection)
    "sam_select": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint8)),
    # int16_t sam_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out)
    "sam_protocol": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t sam_slt_protocol(int32_t icdev, uint8_t slot, int16_t len, const uint8_t *block, int16_t *inf_len, uint8_t *out)
    "sam_slt_protocol": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_uint8, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_int16), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t sam_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out)
    "sam_comres": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t SetInit(const uint8_t *a, const uint8_t *b, const uint8_t *c)
    "SetInit": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t Authenticate(uint8_t *out1, uint8_t *out2)
    "Authenticate": (ctypes.c_int16, (ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint8))),
    # int16_t reset_1608(int32_t icdev, int16_t len, uint8_t *data)
    "reset_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t init_auth_1608(int32_t icdev, int16_t len, const uint8_t *data)
    "init_auth_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srdconfig_1608(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srdconfig_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swrconfig_1608(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swrconfig_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srfus_1608(int32_t icdev, int16_t len, uint8_t *data)
    "srfus_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t csc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code)
    "csc_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code)
    "wsc_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *code)
    "rsc_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *counter)
    "rsct_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rac_1608(int32_t icdev, int16_t index, int16_t len, uint8_t *data)
    "rac_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wac_1608(int32_t icdev, int16_t index, int16_t len, const uint8_t *data)
    "wac_1608": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t psnl_1608(int32_t icdev)
    "psnl_1608": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_1608(int32_t icdev)
    "chk_1608": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t reset_153(int32_t icdev, int16_t len, uint8_t *data)
    "reset_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t init_auth_153(int32_t icdev, int16_t len, const uint8_t *data)
    "init_auth_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srd_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    "srd_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    "swr_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srdconfig_153(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    "srdconfig_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swrconfig_153(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    "swrconfig_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rac_153(int32_t icdev, int16_t index, int16_t len, uint8_t *data)
    "rac_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wac_153(int32_t icdev, int16_t index, int16_t len, const uint8_t *data)
    "wac_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rdcr_153(int32_t icdev, int16_t len, uint8_t *data)
    "rdcr_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wdcr_153(int32_t icdev, int16_t len, const uint8_t *data)
    "wdcr_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rautht_153(int32_t icdev, int16_t len, uint8_t *data)
    "rautht_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t csc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code)
    "csc_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *code)
    "rsc_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t wsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code)
    "wsc_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rsct_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *counter)
    "rsct_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t srfus_153(int32_t icdev, int16_t len, uint8_t *data)
    "srfus_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swfus_153(int32_t icdev, int16_t fuse)
    "swfus_153": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16)),
    # int16_t psnl_153(int32_t icdev)
    "psnl_153": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_153(int32_t icdev)
    "chk_153": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data)
    "srd_45d041": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data)
    "swr_45d041": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t Read_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data)
    "Read_45": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t Write_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data)
    "Write_45": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t rdstrg_45d041(int32_t icdev, uint8_t *value)
    "rdstrg_45d041": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t chk_45d041(int32_t icdev)
    "chk_45d041": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t srd_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, uint8_t *data)
    "srd_ssf1101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t swr_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, const uint8_t *data)
    "swr_ssf1101": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),
    # int16_t eral_ssf1101(int32_t icdev)
    "eral_ssf1101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t chk_ssf1101(int32_t icdev)
    "chk_ssf1101": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t set_baud(int32_t icdev, int32_t baud)
    "set_baud": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int32)),
    # int32_t chk_baud(int16_t port)
    "chk_baud": (ctypes.c_int32, (ctypes.c_int16,)),
    # int32_t auto_init(int16_t port, int32_t baud)
    "auto_init": (ctypes.c_int32, (ctypes.c_int16, ctypes.c_int32)),
    # int32_t Init_45(int16_t base)
    "Init_45": (ctypes.c_int32, (ctypes.c_int16,)),
    # int16_t chk_card(int32_t icdev)
    "chk_card": (ctypes.c_int16, (ctypes.c_int32,)),
    # int16_t exp_dis(int32_t icdev, const char *path, int16_t *failing_statement)
    "exp_dis": (ctypes.c_int16, (ctypes.c_int32, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int16))),
}


def bind(library):
    """Gives every export of a loaded library its result and argument types."""
    for name, (restype, argtypes) in SIGNATURES.items():
        function = getattr(library, name)
        function.restype = restype
        function.argtypes = argtypes
    return library
