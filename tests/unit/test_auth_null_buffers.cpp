// SPDX-License-Identifier: MIT
// The cipher's and the cipher-authenticated cards' exports refuse a NULL
// buffer they would use: kNullBuffer, nothing sent, nothing written
// through the other pointers; a length of 0 uses no buffer, and the call's
// own checks decide.
#include <cstdint>

#include "null_buffer_test.h"

namespace yurn::testing {
namespace {

// Adds nothing to SimFixture; it only gives these tests a suite name of their own. The calls under
// test go through the session handle that each row's function receives as h.
class AuthNullBufferTest : public SimFixture {};

// Each row passes exactly one null pointer, so the status can be tied to that argument; where a
// call has further pointers, they get scratch(). Lengths in the rows must stay above zero: csc_153
// with length 3 is refused for its buffer, while the same call with length 0 fails as kBadLength
// in the next test and would prove nothing here. SetInit and Authenticate take no handle, so their
// rows leave the parameter unnamed.
TEST_F(AuthNullBufferTest, EveryPointerOfEveryExportIsChecked) {
  const NullCase cases[] = {
      {"SetInit(NULL, b, c)", [](int32_t) { return SetInit(nullptr, scratch(), scratch()); }},
      {"SetInit(a, NULL, c)", [](int32_t) { return SetInit(scratch(), nullptr, scratch()); }},
      {"SetInit(a, b, NULL)", [](int32_t) { return SetInit(scratch(), scratch(), nullptr); }},
      {"Authenticate(NULL, out2)", [](int32_t) { return Authenticate(nullptr, scratch()); }},
      {"Authenticate(out1, NULL)", [](int32_t) { return Authenticate(scratch(), nullptr); }},
      {"reset_1608", [](int32_t h) { return reset_1608(h, 4, nullptr); }},
      {"init_auth_1608", [](int32_t h) { return init_auth_1608(h, 16, nullptr); }},
      {"srd_1608", [](int32_t h) { return srd_1608(h, 0, 0, 1, nullptr); }},
      {"swr_1608", [](int32_t h) { return swr_1608(h, 0, 0, 1, nullptr); }},
      {"srdconfig_1608", [](int32_t h) { return srdconfig_1608(h, 0, 1, nullptr); }},
      {"swrconfig_1608", [](int32_t h) { return swrconfig_1608(h, 0, 1, nullptr); }},
      {"srfus_1608", [](int32_t h) { return srfus_1608(h, 1, nullptr); }},
      {"csc_1608", [](int32_t h) { return csc_1608(h, 0, 3, 0, nullptr); }},
      {"wsc_1608", [](int32_t h) { return wsc_1608(h, 0, 3, 0, nullptr); }},
      {"rsc_1608", [](int32_t h) { return rsc_1608(h, 0, 3, 0, nullptr); }},
      {"rsct_1608", [](int32_t h) { return rsct_1608(h, 0, 1, 0, nullptr); }},
      {"rac_1608", [](int32_t h) { return rac_1608(h, 0, 1, nullptr); }},
      {"wac_1608", [](int32_t h) { return wac_1608(h, 0, 1, nullptr); }},
      {"reset_153", [](int32_t h) { return reset_153(h, 4, nullptr); }},
      {"init_auth_153", [](int32_t h) { return init_auth_153(h, 16, nullptr); }},
      {"srd_153", [](int32_t h) { return srd_153(h, 0, 0, 1, nullptr); }},
      {"swr_153", [](int32_t h) { return swr_153(h, 0, 0, 1, nullptr); }},
      {"srdconfig_153", [](int32_t h) { return srdconfig_153(h, 0, 1, nullptr); }},
      {"swrconfig_153", [](int32_t h) { return swrconfig_153(h, 0, 1, nullptr); }},
      {"rac_153", [](int32_t h) { return rac_153(h, 0, 1, nullptr); }},
      {"wac_153", [](int32_t h) { return wac_153(h, 0, 1, nullptr); }},
      {"rdcr_153", [](int32_t h) { return rdcr_153(h, 1, nullptr); }},
      {"wdcr_153", [](int32_t h) { return wdcr_153(h, 1, nullptr); }},
      {"rautht_153", [](int32_t h) { return rautht_153(h, 1, nullptr); }},
      {"csc_153", [](int32_t h) { return csc_153(h, 0, 0, 3, nullptr); }},
      {"rsc_153", [](int32_t h) { return rsc_153(h, 0, 0, 3, nullptr); }},
      {"wsc_153", [](int32_t h) { return wsc_153(h, 0, 0, 3, nullptr); }},
      {"rsct_153", [](int32_t h) { return rsct_153(h, 0, 0, 1, nullptr); }},
      {"srfus_153", [](int32_t h) { return srfus_153(h, 1, nullptr); }},
  };
  // The fixture goes along with the table because the check needs its reader and handle as well as
  // the rows. A new export that takes a buffer needs one row per pointer.
  expect_null_refused(*this, cases);
}

// The pointer is null in these rows too, yet kNullBuffer is the wrong answer: with a length of 0
// or below there is nothing to read or store, so the range checks must give the status. A negative
// length counts as a bad length, not as a large one, as the two rows with -1 show. The wsc_1608
// row passes 8 where the row above passed 0, and expects kBadAddress instead of kBadLength.
TEST_F(AuthNullBufferTest, ABufferACallWouldNotUseMayBeNull) {
  const CallCase cases[] = {
      {"srd_1608(h, 0, 0, 0, NULL)", [](int32_t h) { return srd_1608(h, 0, 0, 0, nullptr); }, status::kBadLength},
      {"swr_153(h, 3, 0, 0, NULL)", [](int32_t h) { return swr_153(h, 3, 0, 0, nullptr); }, status::kBadLength},
      {"csc_153(h, 0, 0, 0, NULL)", [](int32_t h) { return csc_153(h, 0, 0, 0, nullptr); }, status::kBadLength},
      {"wsc_1608(h, 8, 0, 0, NULL)", [](int32_t h) { return wsc_1608(h, 8, 0, 0, nullptr); }, status::kBadAddress},
      {"reset_153(h, -1, NULL)", [](int32_t h) { return reset_153(h, -1, nullptr); }, status::kBadLength},
      {"srdconfig_1608(h, 0, -1, NULL)", [](int32_t h) { return srdconfig_1608(h, 0, -1, nullptr); },
       status::kBadLength},
  };
  // Rows carry their own expected status here, unlike the first table, where it is the same
  // throughout.
  expect_refused_before_sending(*this, cases);
}

}  // namespace
}  // namespace yurn::testing
