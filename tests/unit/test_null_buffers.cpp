// SPDX-License-Identifier: MIT
// Every export refuses a NULL buffer or result pointer that it would read or
// write: kNullBuffer, nothing sent, nothing written through the others.
#include <algorithm>
#include <array>
#include <cstdint>

#include "null_buffer_test.h"
#include "util/convert.h"

namespace yurn::testing {
namespace {

// Calls the exported functions with null pointers and checks the status or value that comes back.
// The tables pair the text of a call with a lambda that makes it, and shared helpers run the rows
// against the simulated reader of the fixture. The first table nulls one pointer at a time with
// counts that would use it, and the second sets the count to 0 so that the pointer no longer
// matters. The last test needs no reader, so it stands outside the fixture and calls its functions
// directly. The class adds nothing to SimFixture but a suite name of its own.
class NullBufferTest : public SimFixture {};

// One row per pointer argument of every export, that pointer NULL and the
// counts valid for using it.
TEST_F(NullBufferTest, EveryPointerOfEveryExportIsChecked) {
  // Each row holds the call as text and a lambda that receives the open handle; functions without
  // a handle leave that parameter unnamed. Counts are 1 and not 0, since a zero count may be
  // accepted or refused for its length before the pointer matters. A function with several
  // pointers gets one row for each, with scratch memory for the others: asc_hex has two rows and
  // ic_encrypt three. Nulling two at once would not show which check refused the call. A new
  // export with a pointer argument needs its rows here, because nothing collects them
  // automatically.
  const NullCase cases[] = {
      {"srd_24c01a(h, 0, 1, NULL)", [](int32_t h) { return srd_24c01a(h, 0, 1, nullptr); }},
      {"swr_24c01a(h, 0, 1, NULL)", [](int32_t h) { return swr_24c01a(h, 0, 1, nullptr); }},
      {"srd_24c02(h, 0, 1, NULL)", [](int32_t h) { return srd_24c02(h, 0, 1, nullptr); }},
      {"swr_24c02(h, 0, 1, NULL)", [](int32_t h) { return swr_24c02(h, 0, 1, nullptr); }},
      {"srd_24c04(h, 0, 1, NULL)", [](int32_t h) { return srd_24c04(h, 0, 1, nullptr); }},
      {"swr_24c04(h, 0, 1, NULL)", [](int32_t h) { return swr_24c04(h, 0, 1, nullptr); }},
      {"srd_24c08(h, 0, 1, NULL)", [](int32_t h) { return srd_24c08(h, 0, 1, nullptr); }},
      {"swr_24c08(h, 0, 1, NULL)", [](int32_t h) { return swr_24c08(h, 0, 1, nullptr); }},
      {"srd_24c16(h, 0, 1, NULL)", [](int32_t h) { return srd_24c16(h, 0, 1, nullptr); }},
      {"swr_24c16(h, 0, 1, NULL)", [](int32_t h) { return swr_24c16(h, 0, 1, nullptr); }},
      {"srd_24c32(h, 0, 1, NULL)", [](int32_t h) { return srd_24c32(h, 0, 1, nullptr); }},
      {"swr_24c32(h, 0, 1, NULL)", [](int32_t h) { return swr_24c32(h, 0, 1, nullptr); }},
      {"srd_24c64(h, 0, 1, NULL)", [](int32_t h) { return srd_24c64(h, 0, 1, nullptr); }},
      {"swr_24c64(h, 0, 1, NULL)", [](int32_t h) { return swr_24c64(h, 0, 1, nullptr); }},
      {"srd_93c46a(h, 0, 1, NULL)", [](int32_t h) { return srd_93c46a(h, 0, 1, nullptr); }},
      {"swr_93c46a(h, 0, 1, NULL)", [](int32_t h) { return swr_93c46a(h, 0, 1, nullptr); }},
      {"srd_93c46(h, 0, 1, NULL)", [](int32_t h) { return srd_93c46(h, 0, 1, nullptr); }},
      {"swr_93c46(h, 0, 1, NULL)", [](int32_t h) { return swr_93c46(h, 0, 1, nullptr); }},
      {"srd_93c57(h, 0, 1, NULL)", [](int32_t h) { return srd_93c57(h, 0, 1, nullptr); }},
      {"swr_93c57(h, 0, 1, NULL)", [](int32_t h) { return swr_93c57(h, 0, 1, nullptr); }},
      {"srd_93c66(h, 0, 1, NULL)", [](int32_t h) { return srd_93c66(h, 0, 1, nullptr); }},
      {"swr_93c66(h, 0, 1, NULL)", [](int32_t h) { return swr_93c66(h, 0, 1, nullptr); }},
      {"ic_init_dev(NULL, 1)", [](int32_t) { return ic_init_dev(nullptr, 1); }},
      {"srd_ver(h, 1, NULL)", [](int32_t h) { return srd_ver(h, 1, nullptr); }},
      {"lib_ver(NULL)", [](int32_t) { return lib_ver(nullptr); }},
      {"get_status0(h, NULL)", [](int32_t h) { return get_status0(h, nullptr); }},
      {"get_status(h, NULL)", [](int32_t h) { return get_status(h, nullptr); }},
      {"get_status_DPEx(h, 1, NULL)", [](int32_t h) { return get_status_DPEx(h, 1, nullptr); }},
      {"srd_eeprom(h, 0, 1, NULL)", [](int32_t h) { return srd_eeprom(h, 0, 1, nullptr); }},
      {"swr_eeprom(h, 0, 1, NULL)", [](int32_t h) { return swr_eeprom(h, 0, 1, nullptr); }},
      {"srd_snr(h, 1, NULL)", [](int32_t h) { return srd_snr(h, 1, nullptr); }},
      {"swr_snr(h, 1, NULL)", [](int32_t h) { return swr_snr(h, 1, nullptr); }},
      {"srd_dvsc(h, 1, NULL)", [](int32_t h) { return srd_dvsc(h, 1, nullptr); }},
      {"swr_dvsc(h, 1, NULL)", [](int32_t h) { return swr_dvsc(h, 1, nullptr); }},
      {"cmp_dvsc(h, 1, NULL)", [](int32_t h) { return cmp_dvsc(h, 1, nullptr); }},
      {"val_read(h, NULL)", [](int32_t h) { return val_read(h, nullptr); }},
      {"set_code(0, 1, 1, NULL)", [](int32_t) { return set_code(0, 1, 1, nullptr); }},
      {"srd_4442(h, 0, 1, NULL)", [](int32_t h) { return srd_4442(h, 0, 1, nullptr); }},
      {"srd_4432(h, 0, 1, NULL)", [](int32_t h) { return srd_4432(h, 0, 1, nullptr); }},
      {"srd_2042(h, 0, 1, NULL)", [](int32_t h) { return srd_2042(h, 0, 1, nullptr); }},
      {"swr_4442(h, 0, 1, NULL)", [](int32_t h) { return swr_4442(h, 0, 1, nullptr); }},
      {"swr_4432(h, 0, 1, NULL)", [](int32_t h) { return swr_4432(h, 0, 1, nullptr); }},
      {"swr_2042(h, 0, 1, NULL)", [](int32_t h) { return swr_2042(h, 0, 1, nullptr); }},
      {"prd_4442(h, 1, NULL)", [](int32_t h) { return prd_4442(h, 1, nullptr); }},
      {"prd_4432(h, 1, NULL)", [](int32_t h) { return prd_4432(h, 1, nullptr); }},
      {"prd_2042(h, 1, NULL)", [](int32_t h) { return prd_2042(h, 1, nullptr); }},
      {"pwr_4442(h, 0, 1, NULL)", [](int32_t h) { return pwr_4442(h, 0, 1, nullptr); }},
      {"pwr_4432(h, 0, 1, NULL)", [](int32_t h) { return pwr_4432(h, 0, 1, nullptr); }},
      {"pwr_2042(h, 0, 1, NULL)", [](int32_t h) { return pwr_2042(h, 0, 1, nullptr); }},
      {"csc_4442(h, 1, NULL)", [](int32_t h) { return csc_4442(h, 1, nullptr); }},
      {"csc_2042(h, 1, NULL)", [](int32_t h) { return csc_2042(h, 1, nullptr); }},
      {"wsc_4442(h, 1, NULL)", [](int32_t h) { return wsc_4442(h, 1, nullptr); }},
      {"wsc_2042(h, 1, NULL)", [](int32_t h) { return wsc_2042(h, 1, nullptr); }},
      {"rsc_4442(h, 1, NULL)", [](int32_t h) { return rsc_4442(h, 1, nullptr); }},
      {"rsc_2042(h, 1, NULL)", [](int32_t h) { return rsc_2042(h, 1, nullptr); }},
      {"rsct_4442(h, NULL)", [](int32_t h) { return rsct_4442(h, nullptr); }},
      {"rsct_2042(h, NULL)", [](int32_t h) { return rsct_2042(h, nullptr); }},
      {"srd_4418(h, 0, 1, NULL)", [](int32_t h) { return srd_4418(h, 0, 1, nullptr); }},
      {"srd_4428(h, 0, 1, NULL)", [](int32_t h) { return srd_4428(h, 0, 1, nullptr); }},
      {"swr_4418(h, 0, 1, NULL)", [](int32_t h) { return swr_4418(h, 0, 1, nullptr); }},
      {"swr_4428(h, 0, 1, NULL)", [](int32_t h) { return swr_4428(h, 0, 1, nullptr); }},
      {"rdwpb_4418(h, 0, 1, NULL)", [](int32_t h) { return rdwpb_4418(h, 0, 1, nullptr); }},
      {"rdwpb_4428(h, 0, 1, NULL)", [](int32_t h) { return rdwpb_4428(h, 0, 1, nullptr); }},
      {"wrwpb_4418(h, 0, 1, NULL)", [](int32_t h) { return wrwpb_4418(h, 0, 1, nullptr); }},
      {"wrwpb_4428(h, 0, 1, NULL)", [](int32_t h) { return wrwpb_4428(h, 0, 1, nullptr); }},
      {"pwr_4418(h, 0, 1, NULL)", [](int32_t h) { return pwr_4418(h, 0, 1, nullptr); }},
      {"pwr_4428(h, 0, 1, NULL)", [](int32_t h) { return pwr_4428(h, 0, 1, nullptr); }},
      {"csc_4428(h, 1, NULL)", [](int32_t h) { return csc_4428(h, 1, nullptr); }},
      {"wsc_4428(h, 1, NULL)", [](int32_t h) { return wsc_4428(h, 1, nullptr); }},
      {"rsc_4428(h, 1, NULL)", [](int32_t h) { return rsc_4428(h, 1, nullptr); }},
      {"rsct_4428(h, NULL)", [](int32_t h) { return rsct_4428(h, nullptr); }},
      {"srd_4404(h, 0, 1, NULL)", [](int32_t h) { return srd_4404(h, 0, 1, nullptr); }},
      {"swr_4404(h, 0, 1, NULL)", [](int32_t h) { return swr_4404(h, 0, 1, nullptr); }},
      {"csc_4404(h, 1, NULL)", [](int32_t h) { return csc_4404(h, 1, nullptr); }},
      {"wsc_4404(h, 1, NULL)", [](int32_t h) { return wsc_4404(h, 1, nullptr); }},
      {"rsc_4404(h, 1, NULL)", [](int32_t h) { return rsc_4404(h, 1, nullptr); }},
      {"rsct_4404(h, NULL)", [](int32_t h) { return rsct_4404(h, nullptr); }},
      {"cesc_4404(h, 1, NULL)", [](int32_t h) { return cesc_4404(h, 1, nullptr); }},
      {"wesc_4404(h, 1, NULL)", [](int32_t h) { return wesc_4404(h, 1, nullptr); }},
      {"resc_4404(h, 1, NULL)", [](int32_t h) { return resc_4404(h, 1, nullptr); }},
      {"resct_4404(h, NULL)", [](int32_t h) { return resct_4404(h, nullptr); }},
      {"srd_4406(h, 0, 1, NULL)", [](int32_t h) { return srd_4406(h, 0, 1, nullptr); }},
      {"swr_4406(h, 0, 1, NULL)", [](int32_t h) { return swr_4406(h, 0, 1, nullptr); }},
      {"csc_4406(h, 1, NULL)", [](int32_t h) { return csc_4406(h, 1, nullptr); }},
      {"wsc_4406(h, 1, NULL)", [](int32_t h) { return wsc_4406(h, 1, nullptr); }},
      {"rsc_4406(h, 1, NULL)", [](int32_t h) { return rsc_4406(h, 1, nullptr); }},
      {"rsct_4406(h, NULL)", [](int32_t h) { return rsct_4406(h, nullptr); }},
      {"short_uchar(1, NULL)", [](int32_t) { return short_uchar(1, nullptr); }},
      {"uchar_short(NULL, buf)", [](int32_t) { return uchar_short(nullptr, scratch<int16_t>()); }},
      {"uchar_short(buf, NULL)", [](int32_t) { return uchar_short(scratch<uint8_t>(), nullptr); }},
      {"long_uchar(1, NULL)", [](int32_t) { return long_uchar(1, nullptr); }},
      {"float_uchar(1, NULL)", [](int32_t) { return float_uchar(1, nullptr); }},
      {"uchar_long(NULL, buf)", [](int32_t) { return uchar_long(nullptr, scratch<int32_t>()); }},
      {"uchar_long(buf, NULL)", [](int32_t) { return uchar_long(scratch<uint8_t>(), nullptr); }},
      {"uchar_float(NULL, buf)", [](int32_t) { return uchar_float(nullptr, scratch<float>()); }},
      {"uchar_float(buf, NULL)", [](int32_t) { return uchar_float(scratch<uint8_t>(), nullptr); }},
      {"asc_hex(NULL, buf, 1)", [](int32_t) { return asc_hex(nullptr, scratch<uint8_t>(), 1); }},
      {"asc_hex(buf, NULL, 1)", [](int32_t) { return asc_hex(scratch<char>(), nullptr, 1); }},
      {"hex_asc(NULL, buf, 1)", [](int32_t) { return hex_asc(nullptr, scratch<char>(), 1); }},
      {"hex_asc(buf, NULL, 1)", [](int32_t) { return hex_asc(scratch<uint8_t>(), nullptr, 1); }},
      {"asc_asc(NULL, buf, 1)", [](int32_t) { return asc_asc(nullptr, scratch<uint8_t>(), 1); }},
      {"asc_asc(buf, NULL, 1)", [](int32_t) { return asc_asc(scratch<uint8_t>(), nullptr, 1); }},
      {"ic_encrypt(NULL, buf, 1, buf)", [](int32_t) { return ic_encrypt(nullptr, scratch<uint8_t>(), 1, scratch<uint8_t>()); }},
      {"ic_encrypt(buf, NULL, 1, buf)", [](int32_t) { return ic_encrypt(scratch<uint8_t>(), nullptr, 1, scratch<uint8_t>()); }},
      {"ic_encrypt(buf, buf, 1, NULL)", [](int32_t) { return ic_encrypt(scratch<uint8_t>(), scratch<uint8_t>(), 1, nullptr); }},
      {"ic_decrypt(NULL, buf, 1, buf)", [](int32_t) { return ic_decrypt(nullptr, scratch<uint8_t>(), 1, scratch<uint8_t>()); }},
      {"ic_decrypt(buf, NULL, 1, buf)", [](int32_t) { return ic_decrypt(scratch<uint8_t>(), nullptr, 1, scratch<uint8_t>()); }},
      {"ic_decrypt(buf, buf, 1, NULL)", [](int32_t) { return ic_decrypt(scratch<uint8_t>(), scratch<uint8_t>(), 1, nullptr); }},
  };
  // The rows carry no expected status, because the answer is the same for all of them. The fixture
  // itself is passed along, so the helper works with the reader and the handle that belong to this
  // test.
  expect_null_refused(*this, cases);
}

// A count of 0 or less uses no buffer: the call's own checks give the result.
TEST_F(NullBufferTest, ABufferACallWouldNotUseMayBeNull) {
  // Unlike the table above, each row ends with its own expected status. With a count of 0 the
  // reader calls srd_4442 and wsc_4404 must answer kBadLength, not kNullBuffer, so a caller learns
  // that the length was wrong. asc_asc has nothing to convert at length 0 and succeeds even with
  // both pointers null, and set_code likewise succeeds with zeros and a null pointer. A null check
  // placed ahead of the count would break all four rows.
  const CallCase cases[] = {
      {"srd_4442(h, 0, 0, NULL)", [](int32_t h) { return srd_4442(h, 0, 0, nullptr); }, status::kBadLength},
      {"wsc_4404(h, 0, NULL)", [](int32_t h) { return wsc_4404(h, 0, nullptr); }, status::kBadLength},
      {"asc_asc(NULL, NULL, 0)", [](int32_t) { return asc_asc(nullptr, nullptr, 0); }, status::kOk},
      {"set_code(0, 0, 0, NULL)", [](int32_t) { return set_code(0, 0, 0, nullptr); }, status::kOk},
  };
  // Two of the rows expect kOk, so "refused" in the helper's name does not fit them: what the rows
  // share is that the call is settled without using its null buffer.
  expect_refused_before_sending(*this, cases);
}

// Helpers that return a value rather than a status read nothing through a
// NULL pointer and say so in their value.
TEST(NullBufferHelpers, ValueHelpersReturnTheirEmptyResult) {
  // One array serves both as the data and as the key of the cipher calls, since their results are
  // never compared with a real ciphertext. Its eight bytes are one full DES block, so the lengths
  // passed below are valid and only the null pointer can be the reason for a 0.
  std::array<uint8_t, 8> key{1, 2, 3, 4, 5, 6, 7, 8};
  // The buffer starts out as zeros and is handed to two of the cipher calls. One look at the end
  // therefore covers both of them.
  std::array<uint8_t, 8> out{};
  // The count is 4, not 0, so the result comes from the null pointer and not from an empty range.
  // The two functions that compute a value, cr_bcc and comm_bcc, both answer 0.
  EXPECT_EQ(cr_bcc(4, nullptr), 0);
  // The checking function answers with the mismatch value instead of 0. A caller that hands it a
  // null buffer thus sees a failed check and does not go on as if the data had been verified.
  EXPECT_EQ(ck_bcc(4, nullptr), kCheckByteMismatch);
  EXPECT_EQ(comm_bcc(4, nullptr), 0);
  // The three cipher calls null one pointer each and keep the others valid: the third argument
  // here, the first in the decrypt call and the output in the last. These functions return an
  // unsigned value and not a status code, so 0 is how they say that nothing was done.
  EXPECT_EQ(DES_Encrypt(key.data(), 8, nullptr, 8, out.data()), 0u);
  EXPECT_EQ(DES_Decrypt(nullptr, 8, key.data(), 8, out.data()), 0u);
  // With no output there is nowhere to put a result, so the return value alone tells the caller
  // that the call did nothing. This call leaves the array out of play, and the check below says
  // nothing about it.
  EXPECT_EQ(DES_Encrypt(key.data(), 8, key.data(), 8, nullptr), 0u);
  // A return of 0 alone would not rule out that a call had written part of a block before giving
  // up. Every byte must still hold the zero it was given at the start.
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace yurn::testing
