// SPDX-License-Identifier: MIT
// Numbers in byte buffers, check bytes, hexadecimal text and comm_bcc.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "yurn_32.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fills output buffers before a call, so that a byte still holding it afterwards was not written.
constexpr uint8_t kGuard = 0xEE;

// ---- numbers ----

TEST(ConvertTest, SixteenBitValuesTravelLeastSignificantByteFirst) {
  struct Case {
    int16_t value;
    Bytes bytes;
  };
  // 300 is 012C in hexadecimal, so 2C comes first and 01 second. The negative values are stored in
  // two's complement.
  const Case cases[] = {{300, {0x2C, 0x01}},       {0x1234, {0x34, 0x12}},
                        {-1, {0xFF, 0xFF}},        {INT16_MIN, {0x00, 0x80}},
                        {INT16_MAX, {0xFF, 0x7F}}, {0, {0x00, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    // One byte more than the call may write; the guard must survive in the third.
    Bytes out(3, kGuard);
    EXPECT_EQ(short_uchar(c.value, out.data()), YURN_OK);
    EXPECT_EQ(out, (Bytes{c.bytes[0], c.bytes[1], kGuard}));
    // None of the case values, so a call that returns YURN_OK without storing anything is noticed.
    int16_t back = 0x5A5A;
    EXPECT_EQ(uchar_short(c.bytes.data(), &back), YURN_OK);
    EXPECT_EQ(back, c.value);
  }
}

TEST(ConvertTest, ThirtyTwoBitValuesTravelLeastSignificantByteFirst) {
  struct Case {
    int32_t value;
    Bytes bytes;
  };
  // 513 is 0201 in hexadecimal, giving 01 02 and two zero bytes.
  const Case cases[] = {{513, {0x01, 0x02, 0x00, 0x00}},
                        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
                        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
                        {INT32_MIN, {0x00, 0x00, 0x00, 0x80}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    Bytes out(5, kGuard);
    EXPECT_EQ(long_uchar(c.value, out.data()), YURN_OK);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), c.bytes);
    EXPECT_EQ(out[4], kGuard);
    int32_t back = 0;
    EXPECT_EQ(uchar_long(c.bytes.data(), &back), YURN_OK);
    EXPECT_EQ(back, c.value);
  }
}

// The float calls move the value's 32 bits exactly as the integer calls do,
// whatever the bits mean (a NaN's payload included).
TEST(ConvertTest, FloatValuesMoveTheirBitsUnchanged) {
  // 1.0, -2.5, the smallest subnormal, a signalling NaN with a payload, and negative zero: values
  // that a conversion through arithmetic, or a flush to zero, could alter.
  const uint32_t patterns[] = {0x3F800000, 0xC0200000, 0x00000001, 0x7FA00001, 0x80000000};
  for (uint32_t bits : patterns) {
    SCOPED_TRACE(testing::Message() << std::hex << "bits " << bits);
    const float value = std::bit_cast<float>(bits);
    Bytes as_float(4);
    Bytes as_long(4);
    EXPECT_EQ(float_uchar(value, as_float.data()), YURN_OK);
    EXPECT_EQ(long_uchar(static_cast<int32_t>(bits), as_long.data()), YURN_OK);
    EXPECT_EQ(as_float, as_long);
    float back = 0;
    EXPECT_EQ(uchar_float(as_long.data(), &back), YURN_OK);
    // Compared as bits because a NaN never equals itself and negative zero equals zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), bits);
  }
  Bytes one(4);
  // Fixes the layout itself with a known value: 1.0 is 3F800000, stored lowest byte first. The
  // loop alone only shows that the float and long calls agree.
  float_uchar(1.0f, one.data());
  EXPECT_EQ(one, (Bytes{0x00, 0x00, 0x80, 0x3F}));
}

// The first argument is the source. A plain forward copy would read back bytes it had just written
// and leave 1 2 1 2 1 2; the result 1 2 1 2 3 4 needs a copy that allows for overlap. With length
// 0 byte 0 stays 1, although the source byte is 2.
TEST(ConvertTest, AscAscCopiesExactlyTheLengthEvenBetweenOverlappingBuffers) {
  Bytes area = {1, 2, 3, 4, 5, 6, kGuard, kGuard};
  EXPECT_EQ(asc_asc(area.data(), area.data() + 2, 4), YURN_OK);
  EXPECT_EQ(area, (Bytes{1, 2, 1, 2, 3, 4, kGuard, kGuard}));
  EXPECT_EQ(asc_asc(area.data() + 1, area.data(), 0), YURN_OK);
  EXPECT_EQ(area[0], 1);
}

// ---- check bytes ----

TEST(CheckByteTest, CrBccIsTheExclusiveOrAndZeroForNoBytes) {
  const uint8_t data[] = {0x01, 0x02, 0x04, 0x80, 0xFF};
  struct Case {
    int16_t count;
    uint8_t expected;
  };
  // Step by step: 01 xor 02 xor 04 = 07, then xor 80 = 87, then xor FF = 78. A count of 0 or below
  // reads nothing and gives 0.
  const Case cases[] = {{1, 0x01}, {3, 0x07}, {4, 0x87}, {5, 0x78}, {0, 0}, {-1, 0}, {INT16_MIN, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(cr_bcc(c.count, data), c.expected) << "count " << c.count;
  }
}

// A good frame includes its check byte, so the exclusive or over all ten bytes is 0; here the
// first nine give 96, the value of the tenth. Changing one byte by 10 changes the total by 10,
// wherever the byte is. Failure is the fixed value 76, not the difference.
TEST(CheckByteTest, CkBccAcceptsAFrameAndRejectsAnyChangedByte) {
  Bytes frame = {0xAA, 0xB9, 0x00, 0x05, 0x80, 0x00, 0x00, 0x00, 0x00, 0x96};
  const auto count = static_cast<int16_t>(frame.size());
  EXPECT_EQ(ck_bcc(count, frame.data()), 0);
  for (size_t i = 0; i < frame.size(); ++i) {
    Bytes changed = frame;
    changed[i] ^= 0x10;
    EXPECT_EQ(ck_bcc(count, changed.data()), 0x76) << "byte " << i;
  }
  // No bytes have an exclusive or of 0 and so pass. The pointer is at B9, which would fail if even
  // one byte were read.
  EXPECT_EQ(ck_bcc(0, frame.data() + 1), 0);
  EXPECT_EQ(ck_bcc(-1, frame.data() + 1), 0);
  EXPECT_EQ(ck_bcc(1, frame.data()), 0x76);
}

// The C++ name differs from the C one because xor is an operator spelling in C++ and cannot name a
// function.
TEST(CheckByteTest, XorOfTwoBytes) {
  EXPECT_EQ(yurn_xor(0xA5, 0x0F), 0xAA);
  EXPECT_EQ(yurn_xor(0xFF, 0xFF), 0x00);
}

#if defined(__ELF__)
// C callers reach the same function under the name "xor".
extern "C" uint8_t xor_by_its_c_name(uint8_t a, uint8_t b) __asm__("xor");

// The declaration above binds to the symbol xor directly. A library without that export would show
// up as a link error, before the test could run.
TEST(CheckByteTest, XorIsExportedUnderItsCName) {
  EXPECT_EQ(xor_by_its_c_name(0xA5, 0x0F), 0xAA);
  EXPECT_EQ(xor_by_its_c_name(0x3C, 0x01), 0x3D);
}
#endif

// ---- hexadecimal text ----

struct AscHexCase {
  const char* text;
  // Bytes to produce, not characters to read: 2 asks for four digits.
  int16_t count;
  int16_t result;
  // Where the list ends in kGuard, it also shows that the next byte was left alone.
  Bytes stored;            // out's first bytes afterwards
  // Upper-casing runs over the text up to its end, whatever the count: with count 0, ab still
  // becomes AB.
  const char* text_after;  // the whole text upper-cased
};

TEST(HexTextTest, AscHexUpperCasesThenConvertsUntilTheFirstNonDigit) {
  // The bad characters sit just outside the digit ranges: / before 0, : after 9, @ before A and G
  // after F. A byte is stored only once both its digits are good, so 1G stores nothing, while 0a:0
  // keeps the 0A before the failure. Characters after the wanted bytes are not checked, which is
  // why a1ffzz succeeds.
  const AscHexCase cases[] = {
      {"a1ff", 2, YURN_OK, {0xA1, 0xFF, kGuard}, "A1FF"},
      {"0123456789abcdef", 8, YURN_OK, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
       "0123456789ABCDEF"},
      {"a1ffzz", 2, YURN_OK, {0xA1, 0xFF, kGuard}, "A1FFZZ"},
      {"1G", 1, YURN_OUT_OF_REACH, {kGuard}, "1G"},
      {"G1", 1, YURN_OUT_OF_REACH, {kGuard}, "G1"},
      {"0a:0", 2, YURN_OUT_OF_REACH, {0x0A, kGuard}, "0A:0"},
      {"0a/0", 2, YURN_OUT_OF_REACH, {0x0A, kGuard}, "0A/0"},
      {"0a@0", 2, YURN_OUT_OF_REACH, {0x0A, kGuard}, "0A@0"},
      {"abc", 2, YURN_OUT_OF_REACH, {0xAB, kGuard}, "ABC"},  // the text ends inside byte 2
      {"ab", 3, YURN_OUT_OF_REACH, {0xAB, kGuard}, "AB"},    // ... or before it
      {"ab", 0, YURN_OK, {kGuard}, "AB"},
      {"xy", -2, YURN_OK, {kGuard}, "XY"},
  };
  for (const AscHexCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << c.text << ", count " << c.count);
    // A fresh copy for each case, since asc_hex rewrites its input text.
    std::string text = c.text;
    Bytes out(16, kGuard);
    EXPECT_EQ(asc_hex(text.data(), out.data(), c.count), c.result);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + c.stored.size()), c.stored);
    EXPECT_EQ(text, c.text_after);
  }
}

TEST(HexTextTest, HexAscWritesUpperCaseDigitsAndAZeroByte) {
  const uint8_t data[] = {0x0A, 0xF0, 0x9B};
  struct Case {
    int16_t count;
    std::string written;  // including the zero byte
  };
  // The output takes twice the count plus one. The strings are built with explicit lengths because
  // the closing zero byte would otherwise be lost.
  const Case cases[] = {{2, std::string("0AF0\0", 5)},
                        {3, std::string("0AF09B\0", 7)},
                        {0, std::string("\0", 1)},
                        {-1, std::string("\0", 1)},  // a negative count counts as 0
                        {INT16_MIN, std::string("\0", 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    // Two marks before the output and ten bytes from it onwards; the longest result, 7 bytes,
    // leaves three marks to check behind it.
    std::string area(12, '#');
    char* out = area.data() + 2;
    EXPECT_EQ(hex_asc(data, out, c.count), YURN_OK);
    EXPECT_EQ(area.substr(0, 2), "##");
    EXPECT_EQ(area.substr(2, c.written.size()), c.written);
    EXPECT_EQ(area.substr(2 + c.written.size()), std::string(10 - c.written.size(), '#'));
  }
}

TEST(HexTextTest, EveryByteSurvivesHexAscThenAscHex) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  // 2 * 256 digits and the zero byte. The count of 256 does not fit in a byte, so a count narrowed
  // to 8 bits would convert nothing.
  std::string text(513, '#');
  ASSERT_EQ(hex_asc(all.data(), text.data(), 256), YURN_OK);
  EXPECT_EQ(text.substr(0, 8), "00010203");
  EXPECT_EQ(text.substr(504, 8), "FCFDFEFF");
  Bytes back(256);
  EXPECT_EQ(asc_hex(text.data(), back.data(), 256), YURN_OK);
  EXPECT_EQ(back, all);
}

// ---- comm_bcc ----

struct CommBccCase {
  // Characters of text, not bytes: 6 stands for three bytes, and an odd last character is ignored.
  int16_t length;
  const char* text;
  uint8_t result;
  Bytes written;  // the text buffer's first bytes afterwards
};

TEST(CommBccTest, ReplacesTheTextByItsBytesCheckByteAndZero) {
  // With n bytes converted, the check byte goes to position n and a zero to n + 1; what lies
  // behind keeps its upper-cased text. For length 5 of 0102FF two pairs fit: 01 xor 02 = 03, then
  // the zero, then the untouched FF.
  const CommBccCase cases[] = {
      {6, "01027F", 0x7C, {0x01, 0x02, 0x7F, 0x7C, 0x00}},
      {5, "0102FF", 0x03, {0x01, 0x02, 0x03, 0x00, 'F', 'F'}},
      {8, "a0b1c2d4", 0x07, {0xA0, 0xB1, 0xC2, 0xD4, 0x07, 0x00, 'D', '4'}},
      {2, "ff", 0xFF, {0xFF, 0xFF, 0x00}},
      // Conversion stops at a non-digit: the bytes before it are checked.
      {8, "0102zz03", 0x03, {0x01, 0x02, 0x03, 0x00, 'Z', 'Z', '0', '3'}},
      {6, "0102", 0x03, {0x01, 0x02, 0x03, 0x00}},
      {4, "x102", 0x00, {0x00, 0x00, '0', '2'}},
      // Lengths below 2 convert nothing: check byte 0 and a zero byte.
      {1, "AB", 0x00, {0x00, 0x00, 0x00}},
      {0, "ABCD", 0x00, {0x00, 0x00, 'C', 'D'}},
      {-6, "abcdef", 0x00, {0x00, 0x00, 'C', 'D', 'E', 'F'}},
      // An empty text has room for one byte: its check byte, 0, ends it.
      {0, "", 0x00, {0x00}},
      {6, "", 0x00, {0x00}},
  };
  for (const CommBccCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << ", text " << c.text);
    // Lays out two marks, the text, its terminator and four marks. The text and its terminator are
    // all that comm_bcc may write to: ff needs all three bytes for FF, FF and 00, while an empty
    // text has only one.
    std::string area = std::string("##") + c.text;
    area.push_back('\0');
    area.append(4, '#');
    char* text = area.data() + 2;
    EXPECT_EQ(comm_bcc(c.length, text), c.result);
    EXPECT_EQ(area.substr(0, 2), "##") << "written before the text";
    EXPECT_EQ(Bytes(text, text + c.written.size()), c.written);
    EXPECT_EQ(area.substr(area.size() - 4), "####") << "written past the text";
  }
}

// A longer text than the 298 bytes comm_bcc can hold is converted up to
// that limit; nothing past byte 300 of the text is touched.
TEST(CommBccTest, ConvertsAtMost298Bytes) {
  std::string area;
  for (int i = 0; i < 400; ++i) area += "a5";
  area.push_back('\0');
  EXPECT_EQ(comm_bcc(800, area.data()), 0x00);  // an even number of A5 bytes
  EXPECT_EQ(Bytes(area.begin(), area.begin() + 298), Bytes(298, 0xA5));
  EXPECT_EQ(static_cast<uint8_t>(area[298]), 0x00);
  EXPECT_EQ(static_cast<uint8_t>(area[299]), 0x00);
  // These characters were a5a5: they lie beyond the conversion limit but are still upper-cased.
  EXPECT_EQ(area.substr(300, 4), "A5A5");

  // 299 pairs, one more than the limit. The pair at characters 592 and 593 is byte 296, so 01 and
  // 02 are the last two bytes converted and give 03; with the FF after them the result would be
  // FC.
  std::string odd(2 * 299, '0');
  odd.replace(2 * 296, 6, "0102FF");  // bytes 296, 297 in reach, 298 not
  EXPECT_EQ(comm_bcc(static_cast<int16_t>(odd.size()), odd.data()), 0x03);
  EXPECT_EQ(static_cast<uint8_t>(odd[298]), 0x03);
  EXPECT_EQ(static_cast<uint8_t>(odd[299]), 0x00);
}

}  // namespace
