// SPDX-License-Identifier: MIT
// The AT88SC security memory cards' rows.
#include "tools/security_cards.h"

#include <array>

#include "tools/call_adapters.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

// A zone count of 0 tells users of ZonedCalls that the card takes a plain address.
constexpr int16_t kNoZones = 0;
constexpr int16_t k102Zones = 3;
constexpr int16_t k1604Zones = 5;
// Codes are numbered from 0, erase keys from 1 (the 102's by the zone they erase).
constexpr int16_t kFirstCode = 0;
constexpr int16_t kFirstKey = 1;
constexpr int16_t kLast1604Number = 4;
// The last code with an attempts counter on the cards other than the 1604B, which counts up to
// kLast1604Number.
constexpr int16_t kLastCounted1604Code = 1;
// The 102's secure code has this length too.
constexpr int16_t k101CodeBytes = 2;
constexpr int16_t k101KeyBytes = 4;
constexpr int16_t k1604SecretBytes = 2;
// The 102's key length depends on the zone, so 0 leaves the check to the library.
constexpr int16_t kLengthByZone = 0;
// The flag bytes: the 101's at 22; byte 0 of the 102's zones 1..2, of the 1604's zones 1..4.
constexpr int16_t k101FlagAddress = 22;
constexpr int16_t kFirstFlagZone = 1;
constexpr int16_t kLast102FlagZone = 2;
constexpr int16_t kLast1604FlagZone = 4;
// Only zone 2 of the 102 counts its key's erases.
constexpr int16_t k102CountedKeyZone = 2;

// The initializers of these rows are positional and follow the member order of SecretCalls. With
// first equal to last, numbered() is false, and the adapters give the card's calls the numbered
// signature that the table needs.
constexpr SecretCalls k101Code{"secure code", k101CodeBytes, kFirstCode, kFirstCode, one_secret<csc_101>,
                               one_secret<wsc_101>, one_secret_read<rsc_101>, one_counter<rsct_101>, kFirstCode,
                               kFirstCode};
// There is one key, but numbering it 1 rather than 0 is what makes key_like() true.
constexpr SecretCalls k101Key{"erase key", k101KeyBytes, kFirstKey, kFirstKey, one_secret<cesc_101>,
                              one_secret<wesc_101>, one_secret_read<resc_101>, one_counter<resct_101>, kFirstKey,
                              kFirstKey};
constexpr SecretCalls k102Code{"secure code", k101CodeBytes, kFirstCode, kFirstCode, one_secret<csc_102>,
                               one_secret<wsc_102>, one_secret_read<rsc_102>, one_counter<rsct_102>, kFirstCode,
                               kFirstCode};
// Both keys can be presented, changed and read back, but only key 2 has a counter: counted(1) is
// false and counted(2) is true. These calls go in without adapters because they take the key
// number themselves.
constexpr SecretCalls k102Key{"erase key", kLengthByZone, kFirstKey, k102CountedKeyZone, cesc_102, wesc_102,
                              resc_102, resct_102, k102CountedKeyZone, k102CountedKeyZone};

// The 1604 variants share the code length and the numbers 0 to 4. They differ in their calls and
// in kLastCounted, which bounds the numbers that may be passed to the counter.
template <auto kPresent, auto kWrite, auto kRead, auto kCount, int16_t kLastCounted>
constexpr SecretCalls codes_1604{"secure code", k1604SecretBytes, kFirstCode, kLast1604Number, kPresent, kWrite, kRead,
                                 kCount, kFirstCode, kLastCounted};
// All four keys have a counter, so the counted range equals the whole range 1 to 4.
template <auto kPresent, auto kWrite, auto kRead, auto kCount>
constexpr SecretCalls keys_1604{"erase key", k1604SecretBytes, kFirstKey, kLast1604Number, kPresent, kWrite, kRead,
                                kCount, kFirstKey, kLast1604Number};

// The number is 0 in both rows, even for the erase key, because a card with a single code and key
// ignores it.
constexpr std::array k101Counters{Counter{"attempts", one_counter<rsct_101>, 0},
                                  Counter{"erases", one_counter<resct_101>, 0}};
constexpr std::array k102Counters{Counter{"attempts", one_counter<rsct_102>, 0},
                                  Counter{"zone 2 erases", resct_102, k102CountedKeyZone}};

// Six rows: codes 0 and 1, then keys 1 to 4. They must agree with the counted ranges in codes_1604
// and keys_1604, since one card's row carries both.
template <NumberedCounter kAttempts, NumberedCounter kErases>
constexpr std::array<Counter, 6> counters_1604{{
    {"code 0 attempts", kAttempts, 0},
    {"code 1 attempts", kAttempts, 1},
    {"key 1 erases", kErases, 1},
    {"key 2 erases", kErases, 2},
    {"key 3 erases", kErases, 3},
    {"key 4 erases", kErases, 4},
}};
// Only the 1604B counts the attempts at codes 2 to 4.
constexpr std::array<Counter, 9> k1604bCounters{{
    {"code 0 attempts", rsct_1604b, 0},
    {"code 1 attempts", rsct_1604b, 1},
    {"code 2 attempts", rsct_1604b, 2},
    {"code 3 attempts", rsct_1604b, 3},
    {"code 4 attempts", rsct_1604b, 4},
    {"key 1 erases", resct_1604b, 1},
    {"key 2 erases", resct_1604b, 2},
    {"key 3 erases", resct_1604b, 3},
    {"key 4 erases", resct_1604b, 4},
}};

// Designated initializers leave flag_address at 0, which is also where the flag byte lies in each
// of the zones 1 to 4.
template <auto kClearPr, auto kClearRd>
constexpr ProtectionCalls flags_1604{.kind = ProtectionKind::kFlags, .first_zone = kFirstFlagZone,
                                     .last_zone = kLast1604FlagZone, .clear_pr = kClearPr, .clear_rd = kClearRd};

constexpr auto k1604Codes = codes_1604<csc_1604, wsc_1604, rsc_1604, rsct_1604, kLastCounted1604Code>;
// The B variant passes kLast1604Number, so counted(3) is true here but false for k1604Codes and
// k1604cCodes.
constexpr auto k1604bCodes = codes_1604<csc_1604b, wsc_1604b, rsc_1604b, rsct_1604b, kLast1604Number>;
constexpr auto k1604cCodes = codes_1604<csc_1604c, wsc_1604c, rsc_1604c, rsct_1604c, kLastCounted1604Code>;
constexpr auto k1604Keys = keys_1604<cesc_1604, wesc_1604, resc_1604, resct_1604>;
constexpr auto k1604bKeys = keys_1604<cesc_1604b, wesc_1604b, resc_1604b, resct_1604b>;
constexpr auto k1604cKeys = keys_1604<cesc_1604c, wesc_1604c, resc_1604c, resct_1604c>;

}  // namespace

// A constexpr variable would normally be private to its source file. The extern declarations in
// security_cards.h, seen first, give these tables external linkage, so that include must stay.
constexpr ZonedCalls kAt88sc101Memory{kNoZones, zoneless_read<srd_101>, zoneless_write<swr_101>};
constexpr ZonedCalls kAt88sc102Memory{k102Zones, srd_102, swr_102};
constexpr ZonedCalls kAt88sc1604Memory{k1604Zones, srd_1604, swr_1604};
constexpr ZonedCalls kAt88sc1604bMemory{k1604Zones, srd_1604b, swr_1604b};
constexpr ZonedCalls kAt88sc1604cMemory{k1604Zones, srd_1604c, swr_1604c};

// The row holds pointers to k101Code and k101Key and a span over k101Counters, so all three must
// have static storage. Leaving first_zone and last_zone at 0 marks a card without zones, whose
// flags are found at flag_address.
constexpr SecurityCalls kAt88sc101Security{&k101Code, &k101Key, k101Counters, zoneless_erase<ser_101>,
                                           {.kind = ProtectionKind::kFlags, .flag_address = k101FlagAddress,
                                            .clear_pr = one_flag<clrpr_101>, .clear_rd = one_flag<clrrd_101>}};
// The card has three zones, but zone 0 has no flag byte, so the flag range starts at 1. Erase and
// flag calls take the zone as it is and need no adapter.
constexpr SecurityCalls kAt88sc102Security{&k102Code, &k102Key, k102Counters, ser_102,
                                           {.kind = ProtectionKind::kFlags, .first_zone = kFirstFlagZone,
                                            .last_zone = kLast102FlagZone, .clear_pr = clrpr_102, .clear_rd = clrrd_102}};
constexpr SecurityCalls kAt88sc1604Security{&k1604Codes, &k1604Keys, counters_1604<rsct_1604, resct_1604>, ser_1604,
                                            flags_1604<clrpr_1604, clrrd_1604>};
// Uses its own nine-row counter table in place of counters_1604, to match the wider counted range
// of k1604bCodes.
constexpr SecurityCalls kAt88sc1604bSecurity{&k1604bCodes, &k1604bKeys, k1604bCounters, ser_1604b,
                                             flags_1604<clrpr_1604b, clrrd_1604b>};
constexpr SecurityCalls kAt88sc1604cSecurity{&k1604cCodes, &k1604cKeys, counters_1604<rsct_1604c, resct_1604c>,
                                             ser_1604c, flags_1604<clrpr_1604c, clrrd_1604c>};

}  // namespace yurn::cli
