// SPDX-License-Identifier: MIT
// DES_Encrypt, DES_Decrypt, ic_encrypt, ic_decrypt: the standard's known
// answers, key forming, padding, lengths and buffers that overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "yurn_32.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 8>;

constexpr uint8_t kGuard = 0xEE;

// Puts the most significant byte first, so the hex constants read in the order of the block's
// bytes: 0x0123456789ABCDEF gives b[0] = 0x01 and b[7] = 0xEF. Filling from index 7 down takes the
// low byte of the value each time.
Block block_of(uint64_t value) {
  Block b{};
  for (int i = 7; i >= 0; --i, value >>= 8) b[i] = static_cast<uint8_t>(value);
  return b;
}

// Without the i >> 8 term the data would repeat every 256 bytes, and a mix-up between distant
// blocks could go unnoticed. With it, byte 256 is seed + 1 where byte 0 is seed.
Bytes pattern(size_t size, uint8_t seed) {
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + 37 * i + (i >> 8));
  return data;
}

// Gives 0 for 0, 8 for 1 to 8 and 16 for 9, so a length that is already whole gains no extra
// block.
size_t rounded_up(size_t length) { return (length + 7) / 8 * 8; }

// The first `length` bytes of `in`, completed with zeros to whole blocks.
Bytes zero_padded(const Bytes& in, size_t length) {
  // length must not exceed in.size(), because copy_n reads that many bytes without a check.
  Bytes padded(rounded_up(length), 0);
  std::copy_n(in.begin(), length, padded.begin());
  return padded;
}

// The ciphertext of `in` under an 8-byte key, exactly as long as written.
Bytes encrypt(const Block& key, const Bytes& in) {
  Bytes out(rounded_up(in.size()));
  // Cutting the buffer to the returned count makes a wrong return value visible, since the vectors
  // then differ in size.
  out.resize(DES_Encrypt(key.data(), 8, in.data(), static_cast<uint32_t>(in.size()), out.data()));
  return out;
}

struct KnownAnswer {
  uint64_t key;
  uint64_t plain;
  uint64_t cipher;
};

// Variable-plaintext known answers (key 01..01): one plaintext bit set.
constexpr KnownAnswer kVariablePlaintext[] = {
    {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
    {0x0101010101010101, 0x4000000000000000, 0xDD7F121CA5015619},
    {0x0101010101010101, 0x2000000000000000, 0x2E8653104F3834EA},
    {0x0101010101010101, 0x1000000000000000, 0x4BD388FF6CD81D4F},
    {0x0101010101010101, 0x0800000000000000, 0x20B9E767B2FB1456},
    {0x0101010101010101, 0x0400000000000000, 0x55579380D77138EF},
    {0x0101010101010101, 0x0200000000000000, 0x6CC5DEFAAF04512F},
    {0x0101010101010101, 0x0100000000000000, 0x0D9F279BA5D87260},
    {0x0101010101010101, 0x0080000000000000, 0xD9031B0271BD5A0A},
    {0x0101010101010101, 0x0040000000000000, 0x424250B37C3DD951},
    {0x0101010101010101, 0x0000800000000000, 0x2B9F982F20037FA9},
    {0x0101010101010101, 0x0000000080000000, 0xE943D7568AEC0C5C},
    {0x0101010101010101, 0x0000000000000002, 0x06E7EA22CE92708F},
    {0x0101010101010101, 0x0000000000000001, 0x166B40B44ABA4BD6},
};

// Variable-key, permutation-operation and substitution-table known answers,
// and the classic worked example.
constexpr KnownAnswer kOtherAnswers[] = {
    {0x8001010101010101, 0, 0x95A8D72813DAA94D},
    {0x4001010101010101, 0, 0x0EEC1487DD8C26D5},
    {0x2001010101010101, 0, 0x7AD16FFB79C45926},
    {0x1001010101010101, 0, 0xD3746294CA6A6CF3},
    {0x0801010101010101, 0, 0x809F5F873C1FD761},
    {0x0401010101010101, 0, 0xC02FAFFEC989D1FC},
    {0x0201010101010101, 0, 0x4615AA1D33E72F10},
    {0x0180010101010101, 0, 0x2055123350C00858},
    {0x0101010101010180, 0, 0x9CC62DF43B6EED74},
    {0x0101010101010102, 0, 0x869EFD7F9F265A09},
    {0x1046913489980131, 0, 0x88D55E54F54C97B4},
    {0x1007103489988020, 0, 0x0C0CC00C83EA48FD},
    {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},
    {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
    {0x07A1133E4A0B2686, 0x0248D43806F67172, 0x868EBB51CAB4599A},
    {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
};

void expect_known_answers(const KnownAnswer* answers, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const KnownAnswer& a = answers[i];
    // Both tables are numbered from 0, so the index has to be read together with the failing call
    // in expect_known_answers' caller.
    SCOPED_TRACE(testing::Message() << "vector " << i);
    const Block key = block_of(a.key);
    const Block plain = block_of(a.plain);
    Block out{};
    EXPECT_EQ(DES_Encrypt(key.data(), 8, plain.data(), 8, out.data()), 8u);
    EXPECT_EQ(out, block_of(a.cipher));
    // Decrypts in place, with the ciphertext buffer as its own output, so each vector also covers
    // exact overlap for one block.
    EXPECT_EQ(DES_Decrypt(key.data(), 8, out.data(), 8, out.data()), 8u);
    EXPECT_EQ(out, plain);
  }
}

TEST(DesTest, KnownAnswersOneBlockAtATime) {
  expect_known_answers(kVariablePlaintext, std::size(kVariablePlaintext));
  expect_known_answers(kOtherAnswers, std::size(kOtherAnswers));
}

// Many blocks in one call go through the rounds several at a time; every
// block must still come out as on its own.
TEST(DesTest, KnownAnswersManyBlocksInOneCall) {
  // Only this table can be joined into one call, because all its entries share one key. Its 14
  // blocks make 112 bytes.
  Bytes plain;
  Bytes cipher;
  for (const KnownAnswer& a : kVariablePlaintext) {
    const Block p = block_of(a.plain);
    const Block c = block_of(a.cipher);
    plain.insert(plain.end(), p.begin(), p.end());
    cipher.insert(cipher.end(), c.begin(), c.end());
  }
  const Block key = block_of(0x0101010101010101);
  Bytes out(plain.size());
  ASSERT_EQ(DES_Encrypt(key.data(), 8, plain.data(), static_cast<uint32_t>(plain.size()),
                        out.data()),
            plain.size());
  EXPECT_EQ(out, cipher);
  // Decrypts all the blocks over themselves, so a group of blocks must be read before its results
  // are stored.
  ASSERT_EQ(DES_Decrypt(key.data(), 8, out.data(), static_cast<uint32_t>(out.size()), out.data()),
            plain.size());
  EXPECT_EQ(out, plain);
}

// Sixteen steps alternating encryption and decryption, each with the block
// as its own key; the published end value exercises every S-box widely.
TEST(DesTest, KeyEqualsDataChainReachesPublishedValue) {
  Block x = block_of(0x9474B8E8C73BCA7D);
  for (int i = 0; i < 16; ++i) {
    // The key has to be a copy: x is both input and output of the step, and the next step takes
    // its key from the new value.
    const Block key = x;
    if (i % 2 == 0) {
      DES_Encrypt(key.data(), 8, x.data(), 8, x.data());
    } else {
      DES_Decrypt(key.data(), 8, x.data(), 8, x.data());
    }
  }
  EXPECT_EQ(x, block_of(0x1B1A2DDB4C642438));
}

TEST(DesTest, OutputIsInputRoundedUpToWholeBlocksZeroPadded) {
  const Block key = block_of(0x133457799BBCDFF1);
  // The lengths surround the block boundaries: 7, 8 and 9 need 8, 8 and 16 bytes of output. Zero
  // must produce nothing and leave the guard bytes alone.
  for (size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 17u, 23u, 24u, 25u, 49u}) {
    SCOPED_TRACE(testing::Message() << "length " << length);
    const Bytes in = pattern(length, 0x40);
    const size_t rounded = rounded_up(length);
    // The eight extra bytes would catch a further padding block written after the last real one.
    Bytes out(rounded + 8, kGuard);
    EXPECT_EQ(DES_Encrypt(key.data(), 8, in.data(), static_cast<uint32_t>(length), out.data()),
              rounded);
    // Each block is encrypted again by itself and compared, which holds because no block depends
    // on its neighbours. With length 17 the third block is in[16] followed by seven zeros.
    for (size_t b = 0; b < rounded; b += 8) {
      Block expected_plain{};
      for (size_t i = 0; i < 8 && b + i < length; ++i) expected_plain[i] = in[b + i];
      Block expected{};
      DES_Encrypt(key.data(), 8, expected_plain.data(), 8, expected.data());
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + b)) << "block " << b / 8;
    }
    EXPECT_EQ(Bytes(out.begin() + rounded, out.end()), Bytes(8, kGuard));
  }
}

// The padding is not removed or marked: length 9 comes back as 16 bytes, the last seven of them
// zero. A caller that needs the original length must keep it separately.
TEST(DesTest, DecryptReturnsTheZeroPaddedInput) {
  const Block key = block_of(0x0E329232EA6D0D73);
  for (size_t length : {1u, 8u, 9u, 30u, 8001u}) {
    SCOPED_TRACE(testing::Message() << "length " << length);
    const Bytes in = pattern(length, 7);
    const Bytes cipher = encrypt(key, in);
    const size_t rounded = rounded_up(length);
    Bytes back(rounded);
    EXPECT_EQ(DES_Decrypt(key.data(), 8, cipher.data(), static_cast<uint32_t>(rounded), back.data()),
              rounded);
    EXPECT_EQ(back, zero_padded(in, length));
  }
}

// A key shorter than 8 is filled up with zeros: length 5 keeps 13 34 57 79 9B and adds three zero
// bytes. Beyond 8 the rest is ignored, so length 10 never uses 55 and AA. Zero and negative
// lengths take nothing from the key buffer, and none of the lengths is an error.
TEST(DesTest, KeyLengthSelectsBytesAndZeroFillsTheRest) {
  const uint8_t key[10] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1, 0x55, 0xAA};
  struct Case {
    int16_t length;
    Block same_as;  // the 8-byte key it must behave as
  };
  const Case cases[] = {
      {5, {0x13, 0x34, 0x57, 0x79, 0x9B, 0, 0, 0}},
      {1, {0x13, 0, 0, 0, 0, 0, 0, 0}},
      {8, {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1}},
      {10, {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1}},
      {0, {}},
      {-1, {}},
      {INT16_MIN, {}},
  };
  // Three whole blocks need no padding, so decryption can be compared with the input directly.
  const Bytes in = pattern(24, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key length " << c.length);
    Bytes out(24);
    Bytes back(24);
    EXPECT_EQ(DES_Encrypt(key, c.length, in.data(), 24, out.data()), 24u);
    EXPECT_EQ(out, encrypt(c.same_as, in));
    EXPECT_EQ(DES_Decrypt(key, c.length, out.data(), 24, back.data()), 24u);
    EXPECT_EQ(back, in);
  }
}

// DES uses the upper seven bits of each key byte and drops the lowest. Key byte 0 is 0x13:
// changing it to 0x12 must give the same ciphertext, changing it to 0x11 must not. The second
// check shows that no more than the lowest bit is dropped.
TEST(DesTest, ParityBitsOfTheKeyAreIgnored) {
  const Block key = block_of(0x133457799BBCDFF1);
  const Bytes in = pattern(16, 9);
  const Bytes reference = encrypt(key, in);
  for (int byte = 0; byte < 8; ++byte) {
    Block flipped = key;
    flipped[byte] ^= 0x01;
    EXPECT_EQ(encrypt(flipped, in), reference) << "parity bit of key byte " << byte;
    Block other = key;
    other[byte] ^= 0x02;
    EXPECT_NE(encrypt(other, in), reference) << "key bit next to parity bit of byte " << byte;
  }
}

// The output may be the input, or overlap it either way, at any length.
TEST(DesTest, OverlappingOutputGivesTheSameResultAsASeparateOne) {
  const Block key = block_of(0x0123456789ABCDEF);
  // 13 and 10007 end in a partial block, whose bytes must be taken for padding before output
  // covers them. The longer lengths give overlaps that span many blocks.
  for (size_t length : {8u, 13u, 72u, 8000u, 10007u}) {
    const Bytes in = pattern(length, 0x21);
    const size_t rounded = rounded_up(length);
    const Bytes expected = encrypt(key, in);
    // An output ahead of the input endangers a front-to-back pass: at shift 8 the first result
    // covers the whole second input block. An output behind it endangers a back-to-front pass in
    // the same way, so neither order alone serves both signs.
    for (ptrdiff_t shift : {0, 3, 8, 11, -5, -8, -16}) {
      SCOPED_TRACE(testing::Message() << "length " << length << " output at input " << shift);
      // Must be at least as large as the greatest shift either way, here 16 back and 11 forward,
      // so that all output stays inside area.
      const size_t margin = 24;
      Bytes area(rounded + 2 * margin, 0);
      std::copy(in.begin(), in.end(), area.begin() + margin);
      uint8_t* input = area.data() + margin;
      EXPECT_EQ(DES_Encrypt(key.data(), 8, input, static_cast<uint32_t>(length), input + shift),
                rounded);
      EXPECT_EQ(Bytes(input + shift, input + shift + rounded), expected);
    }
  }
}

TEST(DesTest, IcCallsUseAnEightByteKeyAndTheLowSixteenBitsOfTheLength) {
  const Block key = block_of(0x133457799BBCDFF1);
  const Bytes in = pattern(24, 0x11);
  Bytes out(24, kGuard);
  // 65544 is 65536 + 8, so the low sixteen bits ask for one block. The buffers hold only 24 bytes,
  // and the last 16 of the output must stay untouched.
  EXPECT_EQ(ic_encrypt(key.data(), in.data(), 65544, out.data()), YURN_OK);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 8), encrypt(key, Bytes(in.begin(), in.begin() + 8)));
  EXPECT_EQ(Bytes(out.begin() + 8, out.end()), Bytes(16, kGuard));

  Bytes cipher(24);
  // 21 bytes are padded with three zeros to 24. DES_Encrypt supplies the reference, since the ic
  // calls return a status and not the number of bytes written.
  DES_Encrypt(key.data(), 8, in.data(), 21, cipher.data());
  Bytes ic_cipher(24);
  EXPECT_EQ(ic_encrypt(key.data(), in.data(), 21, ic_cipher.data()), YURN_OK);
  EXPECT_EQ(ic_cipher, cipher);
  Bytes back(24);
  EXPECT_EQ(ic_decrypt(key.data(), cipher.data(), 24, back.data()), YURN_OK);
  EXPECT_EQ(back, zero_padded(in, 21));
}

// A null input is accepted as long as the length is 0. For ic_encrypt 65536 is such a length,
// because its low sixteen bits are zero, and the call still reports success.
TEST(DesTest, EmptyInputWritesNothing) {
  const Block key = block_of(0x133457799BBCDFF1);
  Bytes out(8, kGuard);
  EXPECT_EQ(DES_Encrypt(key.data(), 8, nullptr, 0, out.data()), 0u);
  EXPECT_EQ(DES_Decrypt(key.data(), 8, nullptr, 0, out.data()), 0u);
  EXPECT_EQ(ic_encrypt(key.data(), nullptr, 65536, out.data()), YURN_OK);
  EXPECT_EQ(out, Bytes(8, kGuard));
}

}  // namespace
