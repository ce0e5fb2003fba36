// SPDX-License-Identifier: MIT
// The SLE cards' rows: one code each (none on the SLE4432 and SLE4418),
// the SLE4404's erase key, and the three kinds of protection.
#include <array>

#include "tools/call_adapters.h"
#include "tools/security_cards.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

// Codes count from 0 and keys from 1, even with one of each, because SecretCalls::key_like() tells
// them apart by first > 0.
constexpr int16_t kOnlyCode = 0;
constexpr int16_t kOnlyKey = 1;
constexpr int16_t kSle4442CodeBytes = 3;
constexpr int16_t kSle4428CodeBytes = 2;
constexpr int16_t kSle4404CodeBytes = 2;
constexpr int16_t kSle4404KeyBytes = 4;
constexpr int16_t kSle4406CodeBytes = 3;
// The bytes the protection covers: the SLE4442's first 32; every SLE4418
// byte; the SLE4428's but its counter and code.
constexpr int16_t kSle4442Protectable = 32;
constexpr int16_t kSle4418Protectable = 1024;
// Three less than the SLE4418's 1024: two bytes of code and one of counter stay outside.
constexpr int16_t kSle4428Protectable = 1021;
constexpr int16_t kSle4404FlagAddress = 14;

// One number serves as first, last and both counted bounds, so numbered() is false and counted(0)
// is true.
template <auto kPresent, auto kWrite, auto kRead, auto kCount, int16_t kLength>
constexpr SecretCalls one_code{"secure code", kLength, kOnlyCode, kOnlyCode, one_secret<kPresent>, one_secret<kWrite>,
                               one_secret_read<kRead>, one_counter<kCount>, kOnlyCode, kOnlyCode};

// Each instantiation is an array of static storage, which keeps the span in a card's SecurityCalls
// valid.
template <auto kCount>
constexpr std::array kAttempts{Counter{"attempts", one_counter<kCount>, kOnlyCode}};

// whole_read fits the card's read to the signature with address and count. The 32 protectable
// bytes take 4 bytes of bits: card byte 10 is in byte 10 / 8 = 1 at offset 2 from the high bit,
// mask 0x20. write_and_protect stays null for this kind, so check it before calling.
template <auto kRead, auto kProtect>
constexpr ProtectionCalls kProtectionMemory{.kind = ProtectionKind::kProtectionMemory,
                                            .protectable = kSle4442Protectable, .read = whole_read<kRead>,
                                            .protect = kProtect};

// The read returns two bytes for each card byte, so a buffer for 10 card bytes needs 20. All three
// calls fit the table's signatures without adapters.
template <auto kRead, auto kProtect, auto kWriteAndProtect, int16_t kProtectable>
constexpr ProtectionCalls kProtectionBits{.kind = ProtectionKind::kProtectionBits, .protectable = kProtectable,
                                          .read = kRead, .protect = kProtect, .write_and_protect = kWriteAndProtect};

constexpr auto kSle4442Code = one_code<csc_4442, wsc_4442, rsc_4442, rsct_4442, kSle4442CodeBytes>;
// Shares the SLE4442's code length but goes through its own calls.
constexpr auto k2042Code = one_code<csc_2042, wsc_2042, rsc_2042, rsct_2042, kSle4442CodeBytes>;
constexpr auto kSle4428Code = one_code<csc_4428, wsc_4428, rsc_4428, rsct_4428, kSle4428CodeBytes>;
constexpr auto kSle4404Code = one_code<csc_4404, wsc_4404, rsc_4404, rsct_4404, kSle4404CodeBytes>;
constexpr auto kSle4406Code = one_code<csc_4406, wsc_4406, rsc_4406, rsct_4406, kSle4406CodeBytes>;
constexpr SecretCalls kSle4404Key{"erase key", kSle4404KeyBytes, kOnlyKey, kOnlyKey, one_secret<cesc_4404>,
                                  one_secret<wesc_4404>, one_secret_read<resc_4404>, one_counter<resct_4404>,
                                  kOnlyKey, kOnlyKey};
constexpr std::array kSle4404Counters{Counter{"attempts", one_counter<rsct_4404>, kOnlyCode},
                                      Counter{"erases", one_counter<resct_4404>, kOnlyKey}};

}  // namespace

// The two null pointers say that the card has no erase key and no erase call.
constexpr SecurityCalls kSle4442Security{&kSle4442Code, nullptr, kAttempts<rsct_4442>, nullptr,
                                         kProtectionMemory<prd_4442, pwr_4442>};
// Without a code both the code pointer and the counters are empty, so code must be tested before
// it is followed. Protection works as on the SLE4442.
constexpr SecurityCalls kSle4432Security{nullptr, nullptr, {}, nullptr, kProtectionMemory<prd_4432, pwr_4432>};
constexpr SecurityCalls k2042Security{&k2042Code, nullptr, kAttempts<rsct_2042>, nullptr,
                                      kProtectionMemory<prd_2042, pwr_2042>};
constexpr SecurityCalls kSle4428Security{&kSle4428Code, nullptr, kAttempts<rsct_4428>, nullptr,
                                         kProtectionBits<rdwpb_4428, pwr_4428, wrwpb_4428, kSle4428Protectable>};
constexpr SecurityCalls kSle4418Security{nullptr, nullptr, {}, nullptr,
                                         kProtectionBits<rdwpb_4418, pwr_4418, wrwpb_4418, kSle4418Protectable>};
// The one SLE row with an erase key and an erase. Its zone range stays 0 to 0, so the flags are
// looked up at flag_address, 14.
constexpr SecurityCalls kSle4404Security{&kSle4404Code, &kSle4404Key, kSle4404Counters, zoneless_erase<ser_4404>,
                                         {.kind = ProtectionKind::kFlags, .flag_address = kSle4404FlagAddress,
                                          .clear_pr = one_flag<clrpr_4404>, .clear_rd = one_flag<clrrd_4404>}};
// The empty braces leave the kind at ProtectionKind::kNone and the protection calls null.
constexpr SecurityCalls kSle4406Security{&kSle4406Code, nullptr, kAttempts<rsct_4406>, nullptr, {}};

}  // namespace yurn::cli
