// SPDX-License-Identifier: MIT
// Every pointer of the AT88SC exports: NULL is refused (kNullBuffer) with
// the other arguments valid, before anything is sent; a buffer with a
// length of 0 is not used, and the call's own length check answers.
#include <cstdint>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using At88scNullTest = At88scTest<sim::SecurityCard::k102>;

// The tests here are tables of calls run by one shared helper. Each row pairs a printable label
// and a captureless lambda taking the card handle with the status that call must return. The first
// table gives null pointers with usable lengths and expects kNullBuffer. The second gives null
// pointers with a length of 0 and expects kBadLength. Together they fix which argument check
// answers when a pointer is null, and both go through expect_refused_before_sending.
TEST_F(At88scNullTest, EveryPointerIsCheckedFirst) {
  // Ten rows for each of the five families, in the same order: data read and write, code, code
  // counter, erase key, erase key counter. The argument lists differ: the 101 calls have no
  // selector after the handle, the 102 calls have one for data and erase keys, and the 1604 calls
  // have one throughout. The rsct and resct calls take no length, so a null pointer is the only
  // thing wrong they can show here. The label is typed separately from the lambda, so both must be
  // changed together or a failure will name the wrong call.
  const CallCase cases[] = {
      {"srd_101(h, 0, 1, nullptr)", [](int32_t h) { return srd_101(h, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_101(h, 0, 1, nullptr)", [](int32_t h) { return swr_101(h, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_101(h, 2, nullptr)", [](int32_t h) { return csc_101(h, 2, nullptr); }, status::kNullBuffer},
      {"rsc_101(h, 2, nullptr)", [](int32_t h) { return rsc_101(h, 2, nullptr); }, status::kNullBuffer},
      {"wsc_101(h, 2, nullptr)", [](int32_t h) { return wsc_101(h, 2, nullptr); }, status::kNullBuffer},
      {"rsct_101(h, nullptr)", [](int32_t h) { return rsct_101(h, nullptr); }, status::kNullBuffer},
      {"cesc_101(h, 4, nullptr)", [](int32_t h) { return cesc_101(h, 4, nullptr); }, status::kNullBuffer},
      {"wesc_101(h, 4, nullptr)", [](int32_t h) { return wesc_101(h, 4, nullptr); }, status::kNullBuffer},
      {"resc_101(h, 4, nullptr)", [](int32_t h) { return resc_101(h, 4, nullptr); }, status::kNullBuffer},
      {"resct_101(h, nullptr)", [](int32_t h) { return resct_101(h, nullptr); }, status::kNullBuffer},
      {"srd_102(h, 1, 0, 1, nullptr)", [](int32_t h) { return srd_102(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_102(h, 1, 0, 1, nullptr)", [](int32_t h) { return swr_102(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_102(h, 2, nullptr)", [](int32_t h) { return csc_102(h, 2, nullptr); }, status::kNullBuffer},
      {"rsc_102(h, 2, nullptr)", [](int32_t h) { return rsc_102(h, 2, nullptr); }, status::kNullBuffer},
      {"wsc_102(h, 2, nullptr)", [](int32_t h) { return wsc_102(h, 2, nullptr); }, status::kNullBuffer},
      {"rsct_102(h, nullptr)", [](int32_t h) { return rsct_102(h, nullptr); }, status::kNullBuffer},
      {"cesc_102(h, 2, 4, nullptr)", [](int32_t h) { return cesc_102(h, 2, 4, nullptr); }, status::kNullBuffer},
      {"wesc_102(h, 2, 4, nullptr)", [](int32_t h) { return wesc_102(h, 2, 4, nullptr); }, status::kNullBuffer},
      {"resc_102(h, 2, 4, nullptr)", [](int32_t h) { return resc_102(h, 2, 4, nullptr); }, status::kNullBuffer},
      {"resct_102(h, 2, nullptr)", [](int32_t h) { return resct_102(h, 2, nullptr); }, status::kNullBuffer},
      {"srd_1604(h, 1, 0, 1, nullptr)", [](int32_t h) { return srd_1604(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_1604(h, 1, 0, 1, nullptr)", [](int32_t h) { return swr_1604(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_1604(h, 1, 2, nullptr)", [](int32_t h) { return csc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsc_1604(h, 1, 2, nullptr)", [](int32_t h) { return rsc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wsc_1604(h, 1, 2, nullptr)", [](int32_t h) { return wsc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsct_1604(h, 1, nullptr)", [](int32_t h) { return rsct_1604(h, 1, nullptr); }, status::kNullBuffer},
      {"cesc_1604(h, 1, 2, nullptr)", [](int32_t h) { return cesc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wesc_1604(h, 1, 2, nullptr)", [](int32_t h) { return wesc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resc_1604(h, 1, 2, nullptr)", [](int32_t h) { return resc_1604(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resct_1604(h, 1, nullptr)", [](int32_t h) { return resct_1604(h, 1, nullptr); }, status::kNullBuffer},
      {"srd_1604b(h, 1, 0, 1, nullptr)", [](int32_t h) { return srd_1604b(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_1604b(h, 1, 0, 1, nullptr)", [](int32_t h) { return swr_1604b(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return csc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return rsc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wsc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return wsc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsct_1604b(h, 1, nullptr)", [](int32_t h) { return rsct_1604b(h, 1, nullptr); }, status::kNullBuffer},
      {"cesc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return cesc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wesc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return wesc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resc_1604b(h, 1, 2, nullptr)", [](int32_t h) { return resc_1604b(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resct_1604b(h, 1, nullptr)", [](int32_t h) { return resct_1604b(h, 1, nullptr); }, status::kNullBuffer},
      {"srd_1604c(h, 1, 0, 1, nullptr)", [](int32_t h) { return srd_1604c(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_1604c(h, 1, 0, 1, nullptr)", [](int32_t h) { return swr_1604c(h, 1, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return csc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return rsc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wsc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return wsc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"rsct_1604c(h, 1, nullptr)", [](int32_t h) { return rsct_1604c(h, 1, nullptr); }, status::kNullBuffer},
      {"cesc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return cesc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"wesc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return wesc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resc_1604c(h, 1, 2, nullptr)", [](int32_t h) { return resc_1604c(h, 1, 2, nullptr); }, status::kNullBuffer},
      {"resct_1604c(h, 1, nullptr)", [](int32_t h) { return resct_1604c(h, 1, nullptr); }, status::kNullBuffer},
  };
  // No row count is passed: the helper takes the size from the array itself, so a new export needs
  // only its row above. The other arguments of that row have to stay valid, since a bad length or
  // selector could be answered by a different check and hide a missing null check.
  expect_refused_before_sending(*this, cases);
}

// The pointer check has to depend on the length. csc_102(h, 2, nullptr) gives kNullBuffer in the
// table above, while csc_102(h, 0, nullptr) gives kBadLength here. A null check made without
// looking at the length would turn each of these rows into kNullBuffer.
TEST_F(At88scNullTest, ABufferOfNoBytesIsNotUsed) {
  // A sample rather than the full list: one read, one write, one code presentation and one erase
  // key presentation, each from a different family. Calls without a length argument, such as
  // rsct_101, have no place in this table.
  const CallCase cases[] = {
      {"srd_101(h, 0, 0, NULL)", [](int32_t h) { return srd_101(h, 0, 0, nullptr); }, status::kBadLength},
      {"swr_1604b(h, 1, 0, 0, NULL)", [](int32_t h) { return swr_1604b(h, 1, 0, 0, nullptr); }, status::kBadLength},
      {"csc_102(h, 0, NULL)", [](int32_t h) { return csc_102(h, 0, nullptr); }, status::kBadLength},
      {"cesc_1604c(h, 1, 0, NULL)", [](int32_t h) { return cesc_1604c(h, 1, 0, nullptr); }, status::kBadLength},
  };
  // The same helper as for null pointers, because a length of 0 must also be refused by the
  // library itself and not by a status that the card sends back.
  expect_refused_before_sending(*this, cases);
}

}  // namespace
}  // namespace yurn::testing
