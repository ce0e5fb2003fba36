// SPDX-License-Identifier: MIT
// Generated from api/yurn_32.h by scripts/gen-bindings.py: do not edit.
// The declarations of YURN_32.dll for a 32-bit (x86) Windows program; on
// Linux, mono maps YURN_32.dll to libyurn_32.so with a dllmap.
using System;
using System.Runtime.InteropServices;
using System.Text;

public static class Yurn32
{
    public const short YURN_OK = 0;
    public const short YURN_HID_SEND_FAILED = -1;
    public const short YURN_HID_REPORT_MISMATCH = -2;
    public const short YURN_HID_TIMEOUT = -17;
    public const short YURN_HID_NO_HANDLE = -18;
    public const short YURN_READ_FAILED = -128;
    public const short YURN_WRITE_FAILED = -129;
    public const short YURN_READER_STATUS_83 = -131;
    public const short YURN_TIMEOUT = -132;
    public const short YURN_NOT_THIS_CARD = -133;
    public const short YURN_NO_CARD_86 = -134;
    public const short YURN_VALUE_TOO_SMALL = -135;
    public const short YURN_NO_LINK = -136;
    public const short YURN_NO_CARD_89 = -137;
    public const short YURN_BAD_CHECK_BYTE = -138;
    public const short YURN_OUT_OF_REACH = -141;
    public const short YURN_BAD_START_BYTE = -142;
    public const short YURN_BAD_LENGTH = -143;
    public const short YURN_BAD_ADDRESS = -144;
    public const short YURN_READER_BUSY_94 = -148;
    public const short YURN_PORT_BUSY = -149;
    public const short YURN_NULL_BUFFER = -150;
    public const short YURN_BAD_SLOT = -201;
    public const short YURN_SCRIPT_FAILED = 254;
    public const short YURN_SEND_BYTEWISE = 0;
    public const short YURN_SEND_WHOLE = 1;
    public const short YURN_MAX_ANSWER_TO_RESET = 300;

    // const char *yurn_status_text(int16_t code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern IntPtr yurn_status_text(short code);

    // int32_t ic_init(int16_t port, int32_t baud)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern int ic_init(short port, int baud);

    // int32_t ic_init_dev(const char *device, int32_t baud)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern int ic_init_dev([MarshalAs(UnmanagedType.LPStr)] string device, int baud);

    // int16_t ic_send_mode(int32_t icdev, int16_t mode)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ic_send_mode(int icdev, short mode);

    // int16_t ic_exit(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ic_exit(int icdev);

    // int16_t srd_ver(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_ver(int icdev, short len, byte[] data);

    // int16_t lib_ver(char *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short lib_ver([MarshalAs(UnmanagedType.LPStr)] StringBuilder data);

    // int16_t get_status0(int32_t icdev, int16_t *state)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short get_status0(int icdev, ref short state);

    // int16_t turn_on(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short turn_on(int icdev);

    // int16_t turn_off(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short turn_off(int icdev);

    // int16_t auto_pull(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short auto_pull(int icdev);

    // int16_t dv_beep(int32_t icdev, int16_t time10ms)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short dv_beep(int icdev, short time10ms);

    // int16_t get_status(int32_t icdev, int16_t *state)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short get_status(int icdev, ref short state);

    // int16_t get_status_DPEx(int32_t icdev, int16_t bit, int16_t *flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short get_status_DPEx(int icdev, short bit, ref short flag);

    // int16_t srd_eeprom(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_eeprom(int icdev, short offset, short len, byte[] data);

    // int16_t swr_eeprom(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_eeprom(int icdev, short offset, short len, byte[] data);

    // int16_t srd_snr(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_snr(int icdev, short len, byte[] data);

    // int16_t swr_snr(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_snr(int icdev, short len, byte[] data);

    // int16_t srd_dvsc(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_dvsc(int icdev, short len, byte[] data);

    // int16_t swr_dvsc(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_dvsc(int icdev, short len, byte[] data);

    // int16_t cmp_dvsc(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cmp_dvsc(int icdev, short len, byte[] data);

    // int16_t setsc_md(int32_t icdev, int16_t mode)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short setsc_md(int icdev, short mode);

    // int16_t val_read(int32_t icdev, uint32_t *value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short val_read(int icdev, ref uint value);

    // int16_t val_set(int32_t icdev, uint32_t value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short val_set(int icdev, uint value);

    // int16_t val_inc(int32_t icdev, uint32_t amount)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short val_inc(int icdev, uint amount);

    // int16_t val_dec(int32_t icdev, uint32_t amount)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short val_dec(int icdev, uint amount);

    // int16_t set_code(int16_t slot, int16_t count, int16_t byte_count, const uint8_t *entries)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short set_code(short slot, short count, short byte_count, byte[] entries);

    // int16_t short_uchar(int16_t value, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short short_uchar(short value, byte[] @out);

    // int16_t uchar_short(const uint8_t *in, int16_t *value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short uchar_short(byte[] @in, ref short value);

    // int16_t long_uchar(int32_t value, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short long_uchar(int value, byte[] @out);

    // int16_t float_uchar(float value, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short float_uchar(float value, byte[] @out);

    // int16_t uchar_long(const uint8_t *in, int32_t *value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short uchar_long(byte[] @in, ref int value);

    // int16_t uchar_float(const uint8_t *in, float *value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short uchar_float(byte[] @in, ref float value);

    // uint8_t cr_bcc(int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern byte cr_bcc(short len, byte[] data);

    // uint8_t ck_bcc(int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern byte ck_bcc(short len, byte[] data);

    // int16_t asc_hex(char *text, uint8_t *out, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short asc_hex([MarshalAs(UnmanagedType.LPStr)] StringBuilder text, byte[] @out, short len);

    // int16_t hex_asc(const uint8_t *data, char *out, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short hex_asc(byte[] data, [MarshalAs(UnmanagedType.LPStr)] StringBuilder @out, short len);

    // int16_t asc_asc(const uint8_t *src, uint8_t *dst, uint32_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short asc_asc(byte[] src, byte[] dst, uint len);

    // uint8_t xor(uint8_t a, uint8_t b)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern byte xor(byte a, byte b);

    // uint8_t yurn_xor(uint8_t a, uint8_t b)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern byte yurn_xor(byte a, byte b);

    // uint8_t comm_bcc(int16_t len, char *text)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern byte comm_bcc(short len, [MarshalAs(UnmanagedType.LPStr)] StringBuilder text);

    // uint32_t DES_Encrypt(const uint8_t *key, int16_t key_len, const uint8_t *in, uint32_t len, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern uint DES_Encrypt(byte[] key, short key_len, byte[] @in, uint len, byte[] @out);

    // uint32_t DES_Decrypt(const uint8_t *key, int16_t key_len, const uint8_t *in, uint32_t len, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern uint DES_Decrypt(byte[] key, short key_len, byte[] @in, uint len, byte[] @out);

    // int16_t ic_encrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ic_encrypt(byte[] key, byte[] @in, uint len, byte[] @out);

    // int16_t ic_decrypt(const uint8_t *key, const uint8_t *in, uint32_t len, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ic_decrypt(byte[] key, byte[] @in, uint len, byte[] @out);

    // int16_t srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4442(int icdev, short offset, short len, byte[] data);

    // int16_t srd_4432(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4432(int icdev, short offset, short len, byte[] data);

    // int16_t srd_2042(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_2042(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4442(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4432(int icdev, short offset, short len, byte[] data);

    // int16_t swr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_2042(int icdev, short offset, short len, byte[] data);

    // int16_t prd_4442(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short prd_4442(int icdev, short len, byte[] data);

    // int16_t prd_4432(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short prd_4432(int icdev, short len, byte[] data);

    // int16_t prd_2042(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short prd_2042(int icdev, short len, byte[] data);

    // int16_t pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short pwr_4442(int icdev, short offset, short len, byte[] data);

    // int16_t pwr_4432(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short pwr_4432(int icdev, short offset, short len, byte[] data);

    // int16_t pwr_2042(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short pwr_2042(int icdev, short offset, short len, byte[] data);

    // int16_t csc_4442(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_4442(int icdev, short len, byte[] code);

    // int16_t csc_2042(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_2042(int icdev, short len, byte[] code);

    // int16_t wsc_4442(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_4442(int icdev, short len, byte[] code);

    // int16_t wsc_2042(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_2042(int icdev, short len, byte[] code);

    // int16_t rsc_4442(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_4442(int icdev, short len, byte[] code);

    // int16_t rsc_2042(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_2042(int icdev, short len, byte[] code);

    // int16_t rsct_4442(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_4442(int icdev, ref short counter);

    // int16_t rsct_2042(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_2042(int icdev, ref short counter);

    // int16_t chk_4442(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4442(int icdev);

    // int16_t chk_4432(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4432(int icdev);

    // int16_t chk_2042(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_2042(int icdev);

    // int16_t srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4418(int icdev, short offset, short len, byte[] data);

    // int16_t srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4428(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4418(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4428(int icdev, short offset, short len, byte[] data);

    // int16_t rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rdwpb_4418(int icdev, short offset, short len, byte[] data);

    // int16_t rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rdwpb_4428(int icdev, short offset, short len, byte[] data);

    // int16_t wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wrwpb_4418(int icdev, short offset, short len, byte[] data);

    // int16_t wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wrwpb_4428(int icdev, short offset, short len, byte[] data);

    // int16_t pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short pwr_4418(int icdev, short offset, short len, byte[] data);

    // int16_t pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short pwr_4428(int icdev, short offset, short len, byte[] data);

    // int16_t csc_4428(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_4428(int icdev, short len, byte[] code);

    // int16_t wsc_4428(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_4428(int icdev, short len, byte[] code);

    // int16_t rsc_4428(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_4428(int icdev, short len, byte[] code);

    // int16_t rsct_4428(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_4428(int icdev, ref short counter);

    // int16_t chk_4428(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4428(int icdev);

    // int16_t chk_4418(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4418(int icdev);

    // int16_t auto_chk(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short auto_chk(int icdev);

    // int16_t srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4404(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4404(int icdev, short offset, short len, byte[] data);

    // int16_t ser_4404(int32_t icdev, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_4404(int icdev, short offset, short len);

    // int16_t csc_4404(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_4404(int icdev, short len, byte[] code);

    // int16_t wsc_4404(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_4404(int icdev, short len, byte[] code);

    // int16_t rsc_4404(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_4404(int icdev, short len, byte[] code);

    // int16_t rsct_4404(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_4404(int icdev, ref short counter);

    // int16_t cesc_4404(int32_t icdev, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_4404(int icdev, short len, byte[] key);

    // int16_t wesc_4404(int32_t icdev, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_4404(int icdev, short len, byte[] key);

    // int16_t resc_4404(int32_t icdev, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_4404(int icdev, short len, byte[] key);

    // int16_t resct_4404(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_4404(int icdev, ref short counter);

    // int16_t clrpr_4404(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_4404(int icdev);

    // int16_t clrrd_4404(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_4404(int icdev);

    // int16_t fakefus_4404(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_4404(int icdev, short flag);

    // int16_t psnl_4404(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_4404(int icdev);

    // int16_t chk_4404(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4404(int icdev);

    // int16_t srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_4406(int icdev, short offset, short len, byte[] data);

    // int16_t swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_4406(int icdev, short offset, short len, byte[] data);

    // int16_t eswc_4406(int32_t icdev, int16_t offset)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eswc_4406(int icdev, short offset);

    // int16_t csc_4406(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_4406(int icdev, short len, byte[] code);

    // int16_t wsc_4406(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_4406(int icdev, short len, byte[] code);

    // int16_t rsc_4406(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_4406(int icdev, short len, byte[] code);

    // int16_t rsct_4406(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_4406(int icdev, ref short counter);

    // int16_t psnl_4406(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_4406(int icdev);

    // int16_t chk_4406(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4406(int icdev);

    // int16_t chk_4436(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_4436(int icdev);

    // int16_t srd_24c01a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c01a(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c01a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c01a(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c01a(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c01a(int icdev);

    // int16_t srd_24c02(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c02(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c02(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c02(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c02(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c02(int icdev);

    // int16_t srd_24c04(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c04(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c04(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c04(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c04(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c04(int icdev);

    // int16_t srd_24c08(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c08(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c08(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c08(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c08(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c08(int icdev);

    // int16_t srd_24c16(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c16(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c16(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c16(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c16(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c16(int icdev);

    // int16_t srd_24c32(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c32(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c32(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c32(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c32(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c32(int icdev);

    // int16_t srd_24c64(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_24c64(int icdev, short offset, short len, byte[] data);

    // int16_t swr_24c64(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_24c64(int icdev, short offset, short len, byte[] data);

    // int16_t chk_24c64(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_24c64(int icdev);

    // int16_t srd_93c46a(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_93c46a(int icdev, short offset, short len, byte[] data);

    // int16_t swr_93c46a(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_93c46a(int icdev, short offset, short len, byte[] data);

    // int16_t eral_93c46a(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eral_93c46a(int icdev);

    // int16_t chk_93c46a(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_93c46a(int icdev);

    // int16_t srd_93c46(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_93c46(int icdev, short offset, short len, byte[] data);

    // int16_t swr_93c46(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_93c46(int icdev, short offset, short len, byte[] data);

    // int16_t eral_93c46(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eral_93c46(int icdev);

    // int16_t chk_93c46(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_93c46(int icdev);

    // int16_t srd_93c57(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_93c57(int icdev, short offset, short len, byte[] data);

    // int16_t swr_93c57(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_93c57(int icdev, short offset, short len, byte[] data);

    // int16_t eral_93c57(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eral_93c57(int icdev);

    // int16_t chk_93c57(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_93c57(int icdev);

    // int16_t srd_93c66(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_93c66(int icdev, short offset, short len, byte[] data);

    // int16_t swr_93c66(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_93c66(int icdev, short offset, short len, byte[] data);

    // int16_t eral_93c66(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eral_93c66(int icdev);

    // int16_t chk_93c66(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_93c66(int icdev);

    // int16_t srd_101(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_101(int icdev, short offset, short len, byte[] data);

    // int16_t swr_101(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_101(int icdev, short offset, short len, byte[] data);

    // int16_t ser_101(int32_t icdev, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_101(int icdev, short offset, short len);

    // int16_t csc_101(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_101(int icdev, short len, byte[] code);

    // int16_t rsc_101(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_101(int icdev, short len, byte[] code);

    // int16_t wsc_101(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_101(int icdev, short len, byte[] code);

    // int16_t rsct_101(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_101(int icdev, ref short counter);

    // int16_t cesc_101(int32_t icdev, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_101(int icdev, short len, byte[] key);

    // int16_t wesc_101(int32_t icdev, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_101(int icdev, short len, byte[] key);

    // int16_t resc_101(int32_t icdev, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_101(int icdev, short len, byte[] key);

    // int16_t resct_101(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_101(int icdev, ref short counter);

    // int16_t clrpr_101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_101(int icdev);

    // int16_t clrrd_101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_101(int icdev);

    // int16_t fakefus_101(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_101(int icdev, short flag);

    // int16_t psnl_101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_101(int icdev);

    // int16_t chk_101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_101(int icdev);

    // int16_t srd_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_102(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_102(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t ser_102(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_102(int icdev, short zone, short offset, short len);

    // int16_t csc_102(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_102(int icdev, short len, byte[] code);

    // int16_t rsc_102(int32_t icdev, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_102(int icdev, short len, byte[] code);

    // int16_t wsc_102(int32_t icdev, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_102(int icdev, short len, byte[] code);

    // int16_t rsct_102(int32_t icdev, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_102(int icdev, ref short counter);

    // int16_t cesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_102(int icdev, short zone, short len, byte[] key);

    // int16_t wesc_102(int32_t icdev, int16_t zone, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_102(int icdev, short zone, short len, byte[] key);

    // int16_t resc_102(int32_t icdev, int16_t zone, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_102(int icdev, short zone, short len, byte[] key);

    // int16_t resct_102(int32_t icdev, int16_t zone, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_102(int icdev, short zone, ref short counter);

    // int16_t clrpr_102(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_102(int icdev, short zone);

    // int16_t clrrd_102(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_102(int icdev, short zone);

    // int16_t fakefus_102(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_102(int icdev, short flag);

    // int16_t psnl_102(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_102(int icdev);

    // int16_t chk_102(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_102(int icdev);

    // int16_t srd_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_1604(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_1604(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t ser_1604(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_1604(int icdev, short zone, short offset, short len);

    // int16_t csc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_1604(int icdev, short number, short len, byte[] code);

    // int16_t rsc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_1604(int icdev, short number, short len, byte[] code);

    // int16_t wsc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_1604(int icdev, short number, short len, byte[] code);

    // int16_t rsct_1604(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_1604(int icdev, short number, ref short counter);

    // int16_t cesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_1604(int icdev, short number, short len, byte[] key);

    // int16_t wesc_1604(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_1604(int icdev, short number, short len, byte[] key);

    // int16_t resc_1604(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_1604(int icdev, short number, short len, byte[] key);

    // int16_t resct_1604(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_1604(int icdev, short number, ref short counter);

    // int16_t clrpr_1604(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_1604(int icdev, short zone);

    // int16_t clrrd_1604(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_1604(int icdev, short zone);

    // int16_t fakefus_1604(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_1604(int icdev, short flag);

    // int16_t psnl_1604(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_1604(int icdev);

    // int16_t chk_1604(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_1604(int icdev);

    // int16_t srd_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_1604b(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_1604b(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t ser_1604b(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_1604b(int icdev, short zone, short offset, short len);

    // int16_t csc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_1604b(int icdev, short number, short len, byte[] code);

    // int16_t rsc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_1604b(int icdev, short number, short len, byte[] code);

    // int16_t wsc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_1604b(int icdev, short number, short len, byte[] code);

    // int16_t rsct_1604b(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_1604b(int icdev, short number, ref short counter);

    // int16_t cesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_1604b(int icdev, short number, short len, byte[] key);

    // int16_t wesc_1604b(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_1604b(int icdev, short number, short len, byte[] key);

    // int16_t resc_1604b(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_1604b(int icdev, short number, short len, byte[] key);

    // int16_t resct_1604b(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_1604b(int icdev, short number, ref short counter);

    // int16_t clrpr_1604b(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_1604b(int icdev, short zone);

    // int16_t clrrd_1604b(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_1604b(int icdev, short zone);

    // int16_t fakefus_1604b(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_1604b(int icdev, short flag);

    // int16_t psnl_1604b(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_1604b(int icdev);

    // int16_t chk_1604b(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_1604b(int icdev);

    // int16_t srd_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_1604c(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_1604c(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t ser_1604c(int32_t icdev, int16_t zone, int16_t offset, int16_t len)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short ser_1604c(int icdev, short zone, short offset, short len);

    // int16_t csc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_1604c(int icdev, short number, short len, byte[] code);

    // int16_t rsc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_1604c(int icdev, short number, short len, byte[] code);

    // int16_t wsc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_1604c(int icdev, short number, short len, byte[] code);

    // int16_t rsct_1604c(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_1604c(int icdev, short number, ref short counter);

    // int16_t cesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cesc_1604c(int icdev, short number, short len, byte[] key);

    // int16_t wesc_1604c(int32_t icdev, int16_t number, int16_t len, const uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wesc_1604c(int icdev, short number, short len, byte[] key);

    // int16_t resc_1604c(int32_t icdev, int16_t number, int16_t len, uint8_t *key)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resc_1604c(int icdev, short number, short len, byte[] key);

    // int16_t resct_1604c(int32_t icdev, int16_t number, int16_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short resct_1604c(int icdev, short number, ref short counter);

    // int16_t clrpr_1604c(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrpr_1604c(int icdev, short zone);

    // int16_t clrrd_1604c(int32_t icdev, int16_t zone)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short clrrd_1604c(int icdev, short zone);

    // int16_t fakefus_1604c(int32_t icdev, int16_t flag)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short fakefus_1604c(int icdev, short flag);

    // int16_t psnl_1604c(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_1604c(int icdev);

    // int16_t chk_1604c(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_1604c(int icdev);

    // int16_t cpu_reset(int32_t icdev, uint8_t *answer)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cpu_reset(int icdev, byte[] answer);

    // int16_t cpu_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cpu_protocol(int icdev, short len, byte[] block, byte[] @out);

    // int16_t cpu_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short cpu_comres(int icdev, short len, byte[] data, byte[] @out);

    // int16_t set_card_baud(int32_t icdev, uint8_t slot, uint8_t code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short set_card_baud(int icdev, byte slot, byte code);

    // int16_t sam_power_on(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_power_on(int icdev);

    // int16_t sam_power_down(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_power_down(int icdev);

    // int16_t sam_reset(int32_t icdev, int16_t *count, uint8_t *answer)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_reset(int icdev, ref short count, byte[] answer);

    // int16_t sam_slt_reset(int32_t icdev, uint8_t slot, int16_t *count, uint8_t *answer)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_slt_reset(int icdev, byte slot, ref short count, byte[] answer);

    // int16_t sam_select(int32_t icdev, uint8_t selection)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_select(int icdev, byte selection);

    // int16_t sam_protocol(int32_t icdev, int16_t len, const uint8_t *block, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_protocol(int icdev, short len, byte[] block, byte[] @out);

    // int16_t sam_slt_protocol(int32_t icdev, uint8_t slot, int16_t len, const uint8_t *block, int16_t *inf_len, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_slt_protocol(int icdev, byte slot, short len, byte[] block, ref short inf_len, byte[] @out);

    // int16_t sam_comres(int32_t icdev, int16_t len, const uint8_t *data, uint8_t *out)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short sam_comres(int icdev, short len, byte[] data, byte[] @out);

    // int16_t SetInit(const uint8_t *a, const uint8_t *b, const uint8_t *c)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short SetInit(byte[] a, byte[] b, byte[] c);

    // int16_t Authenticate(uint8_t *out1, uint8_t *out2)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short Authenticate(byte[] out1, byte[] out2);

    // int16_t reset_1608(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short reset_1608(int icdev, short len, byte[] data);

    // int16_t init_auth_1608(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short init_auth_1608(int icdev, short len, byte[] data);

    // int16_t srd_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_1608(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_1608(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_1608(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t srdconfig_1608(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srdconfig_1608(int icdev, short offset, short len, byte[] data);

    // int16_t swrconfig_1608(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swrconfig_1608(int icdev, short offset, short len, byte[] data);

    // int16_t srfus_1608(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srfus_1608(int icdev, short len, byte[] data);

    // int16_t csc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_1608(int icdev, short index, short len, short rw, byte[] code);

    // int16_t wsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_1608(int icdev, short index, short len, short rw, byte[] code);

    // int16_t rsc_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_1608(int icdev, short index, short len, short rw, byte[] code);

    // int16_t rsct_1608(int32_t icdev, int16_t index, int16_t len, int16_t rw, uint8_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_1608(int icdev, short index, short len, short rw, byte[] counter);

    // int16_t rac_1608(int32_t icdev, int16_t index, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rac_1608(int icdev, short index, short len, byte[] data);

    // int16_t wac_1608(int32_t icdev, int16_t index, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wac_1608(int icdev, short index, short len, byte[] data);

    // int16_t psnl_1608(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_1608(int icdev);

    // int16_t chk_1608(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_1608(int icdev);

    // int16_t reset_153(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short reset_153(int icdev, short len, byte[] data);

    // int16_t init_auth_153(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short init_auth_153(int icdev, short len, byte[] data);

    // int16_t srd_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_153(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t swr_153(int32_t icdev, int16_t zone, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_153(int icdev, short zone, short offset, short len, byte[] data);

    // int16_t srdconfig_153(int32_t icdev, int16_t offset, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srdconfig_153(int icdev, short offset, short len, byte[] data);

    // int16_t swrconfig_153(int32_t icdev, int16_t offset, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swrconfig_153(int icdev, short offset, short len, byte[] data);

    // int16_t rac_153(int32_t icdev, int16_t index, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rac_153(int icdev, short index, short len, byte[] data);

    // int16_t wac_153(int32_t icdev, int16_t index, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wac_153(int icdev, short index, short len, byte[] data);

    // int16_t rdcr_153(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rdcr_153(int icdev, short len, byte[] data);

    // int16_t wdcr_153(int32_t icdev, int16_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wdcr_153(int icdev, short len, byte[] data);

    // int16_t rautht_153(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rautht_153(int icdev, short len, byte[] data);

    // int16_t csc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short csc_153(int icdev, short index, short rw, short len, byte[] code);

    // int16_t rsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsc_153(int icdev, short index, short rw, short len, byte[] code);

    // int16_t wsc_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, const uint8_t *code)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short wsc_153(int icdev, short index, short rw, short len, byte[] code);

    // int16_t rsct_153(int32_t icdev, int16_t index, int16_t rw, int16_t len, uint8_t *counter)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rsct_153(int icdev, short index, short rw, short len, byte[] counter);

    // int16_t srfus_153(int32_t icdev, int16_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srfus_153(int icdev, short len, byte[] data);

    // int16_t swfus_153(int32_t icdev, int16_t fuse)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swfus_153(int icdev, short fuse);

    // int16_t psnl_153(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short psnl_153(int icdev);

    // int16_t chk_153(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_153(int icdev);

    // int16_t srd_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_45d041(int icdev, short page, short offset, int len, byte[] data);

    // int16_t swr_45d041(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_45d041(int icdev, short page, short offset, int len, byte[] data);

    // int16_t Read_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short Read_45(int icdev, short page, short offset, int len, byte[] data);

    // int16_t Write_45(int32_t icdev, int16_t page, int16_t offset, int32_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short Write_45(int icdev, short page, short offset, int len, byte[] data);

    // int16_t rdstrg_45d041(int32_t icdev, uint8_t *value)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short rdstrg_45d041(int icdev, byte[] value);

    // int16_t chk_45d041(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_45d041(int icdev);

    // int16_t srd_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short srd_ssf1101(int icdev, short block, short offset, int len, byte[] data);

    // int16_t swr_ssf1101(int32_t icdev, int16_t block, int16_t offset, int32_t len, const uint8_t *data)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short swr_ssf1101(int icdev, short block, short offset, int len, byte[] data);

    // int16_t eral_ssf1101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short eral_ssf1101(int icdev);

    // int16_t chk_ssf1101(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_ssf1101(int icdev);

    // int16_t set_baud(int32_t icdev, int32_t baud)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short set_baud(int icdev, int baud);

    // int32_t chk_baud(int16_t port)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern int chk_baud(short port);

    // int32_t auto_init(int16_t port, int32_t baud)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern int auto_init(short port, int baud);

    // int32_t Init_45(int16_t base)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern int Init_45(short @base);

    // int16_t chk_card(int32_t icdev)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short chk_card(int icdev);

    // int16_t exp_dis(int32_t icdev, const char *path, int16_t *failing_statement)
    [DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]
    public static extern short exp_dis(int icdev, [MarshalAs(UnmanagedType.LPStr)] string path, ref short failing_statement);

    public static string StatusText(short code)
    {
        return Marshal.PtrToStringAnsi(yurn_status_text(code));
    }
}
