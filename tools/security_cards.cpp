// SPDX-License-Identifier: MIT
#include "tools/security_cards.h"

#include <array>

#include "yurn_32.h"

namespace yurn::cli {

namespace {

// The 101 has no zones and one code and key; the 102 one code.
// (The adapters take the exports' calling convention, as the tables do.)
int16_t YURN_API read_101(int32_t h, int16_t, int16_t address, int16_t count, uint8_t* out) {
  return srd_101(h, address, count, out);
}
int16_t YURN_API write_101(int32_t h, int16_t, int16_t address, int16_t count, const uint8_t* data) {
  return swr_101(h, address, count, data);
}
int16_t YURN_API erase_101(int32_t h, int16_t, int16_t address, int16_t count) { return ser_101(h, address, count); }
int16_t YURN_API present_code_101(int32_t h, int16_t, int16_t length, const uint8_t* code) { return csc_101(h, length, code); }
int16_t YURN_API present_key_101(int32_t h, int16_t, int16_t length, const uint8_t* key) { return cesc_101(h, length, key); }
int16_t YURN_API attempts_101(int32_t h, int16_t, int16_t* counter) { return rsct_101(h, counter); }
int16_t YURN_API erases_101(int32_t h, int16_t, int16_t* counter) { return resct_101(h, counter); }
int16_t YURN_API present_code_102(int32_t h, int16_t, int16_t length, const uint8_t* code) { return csc_102(h, length, code); }
int16_t YURN_API attempts_102(int32_t h, int16_t, int16_t* counter) { return rsct_102(h, counter); }
// The 102's key is presented by the zone it erases.
int16_t YURN_API present_key_102(int32_t h, int16_t zone, int16_t length, const uint8_t* key) {
  return cesc_102(h, zone, length, key);
}

constexpr std::array k101Counters{Counter{"attempts", attempts_101, 0}, Counter{"erases", erases_101, 0}};
constexpr std::array k102Counters{Counter{"attempts", attempts_102, 0}, Counter{"zone 2 erases", resct_102, 2}};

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

constexpr int16_t kNoZones = 0;
constexpr int16_t k102Zones = 3;
constexpr int16_t k1604Zones = 5;

}  // namespace

constexpr SecureCalls kAt88sc101Calls{kNoZones, read_101, write_101, erase_101, present_code_101, present_key_101,
                                      k101Counters};
constexpr SecureCalls kAt88sc102Calls{k102Zones, srd_102, swr_102, ser_102, present_code_102, present_key_102,
                                      k102Counters};
constexpr SecureCalls kAt88sc1604Calls{k1604Zones, srd_1604, swr_1604, ser_1604, csc_1604, cesc_1604,
                                       counters_1604<rsct_1604, resct_1604>};
constexpr SecureCalls kAt88sc1604bCalls{k1604Zones, srd_1604b, swr_1604b, ser_1604b, csc_1604b, cesc_1604b,
                                        k1604bCounters};
constexpr SecureCalls kAt88sc1604cCalls{k1604Zones, srd_1604c, swr_1604c, ser_1604c, csc_1604c, cesc_1604c,
                                        counters_1604<rsct_1604c, resct_1604c>};

}  // namespace yurn::cli
