// SPDX-License-Identifier: MIT
#include "spread_calls.h"

#include <array>
#include <cstring>

#include "yurn_32.h"

namespace yurn::fuzz {

namespace {

// Data for the writes, a T=1 block for the CPU and SAM calls.
constexpr std::array<uint8_t, 512> kData = [] {
  std::array<uint8_t, 512> data{};
  // Since 7 and 256 share no factor, every byte value turns up once before the pattern starts
  // again: index 37 gives 259, stored as 3, and index 256 gives 0 once more. A block of up to 256
  // bytes thus holds no repeated value.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  // The write rows take their bytes from the start of this array. swr_24c64 with its count of 512
  // uses all of it, so a row with a longer write needs a larger array first.
  return data;
}();
// The CPU and SAM rows pass the literal 5 beside this array, so a change of its size has to reach
// cpu_protocol, cpu_comres and sam_protocol as well.
constexpr std::array<uint8_t, 5> kBlock = {0x00, 0x00, 0x05, 0x00, 0x84};
constexpr std::array<uint8_t, 3> kCode = {0xFF, 0xFF, 0xFF};

// Calls that answer through an int16_t: the value lands in out.
int16_t through_short(int16_t (*call)(int32_t, int16_t*), int32_t handle, uint8_t* out) {
  // Starting from 0 gives out a defined value even when the call fails without storing one.
  int16_t value = 0;
  const int16_t result = call(handle, &value);
  // Copied whatever the result was, and bytewise because out need not be aligned for an int16_t.
  // These are the 2 bytes that the get_status and rsct_4442 rows declare.
  std::memcpy(out, &value, sizeof value);
  return result;
}

// The fuzz target picks a row by the low seven bits of its first input byte, modulo the number of
// rows. With 48 rows, byte 50 runs row 2, srd_snr; a 49th row would turn the same byte into row 1,
// so adding, removing or moving rows changes what saved inputs exercise. Each row's last number
// sizes the buffer ahead of the guard bytes: too large hides an overrun, too small reports a
// correct call. It counts bytes, not the call's own units, as srd_93c46 shows with a count of 64
// and 128 bytes. Rows with 0 may not change out at all.
constexpr SpreadCall kCalls[] = {
    // The reader itself.
    {"srd_ver", [](int32_t h, uint8_t* out) { return srd_ver(h, 18, out); }, 18},
    {"srd_eeprom", [](int32_t h, uint8_t* out) { return srd_eeprom(h, 0, 384, out); }, 384},
    {"srd_snr", [](int32_t h, uint8_t* out) { return srd_snr(h, 16, out); }, 16},
    {"get_status", [](int32_t h, uint8_t* out) { return through_short(get_status, h, out); }, 2},
    {"swr_eeprom", [](int32_t h, uint8_t*) { return swr_eeprom(h, 0, 300, kData.data()); }, 0},
    // SLE 4442, 4428, 4404, 4406.
    {"srd_4442", [](int32_t h, uint8_t* out) { return srd_4442(h, 0, 256, out); }, 256},
    {"swr_4442", [](int32_t h, uint8_t*) { return swr_4442(h, 32, 200, kData.data()); }, 0},
    {"prd_4442", [](int32_t h, uint8_t* out) { return prd_4442(h, 4, out); }, 4},
    {"csc_4442", [](int32_t h, uint8_t*) { return csc_4442(h, 3, kCode.data()); }, 0},
    {"rsc_4442", [](int32_t h, uint8_t* out) { return rsc_4442(h, 3, out); }, 3},
    {"rsct_4442", [](int32_t h, uint8_t* out) { return through_short(rsct_4442, h, out); }, 2},
    {"srd_4428", [](int32_t h, uint8_t* out) { return srd_4428(h, 0, 1024, out); }, 1024},
    {"swr_4428", [](int32_t h, uint8_t*) { return swr_4428(h, 0, 300, kData.data()); }, 0},
    {"srd_4404", [](int32_t h, uint8_t* out) { return srd_4404(h, 0, 52, out); }, 52},
    {"srd_4406", [](int32_t h, uint8_t* out) { return srd_4406(h, 0, 8, out); }, 8},
    {"auto_chk", [](int32_t h, uint8_t*) { return auto_chk(h); }, 0},
    // AT24C and 93C serial memories.
    {"srd_24c64", [](int32_t h, uint8_t* out) { return srd_24c64(h, 0, 8192, out); }, 8192},
    {"swr_24c64", [](int32_t h, uint8_t*) { return swr_24c64(h, 0, 512, kData.data()); }, 0},
    {"srd_24c01a", [](int32_t h, uint8_t* out) { return srd_24c01a(h, 0, 128, out); }, 128},
    {"srd_93c46", [](int32_t h, uint8_t* out) { return srd_93c46(h, 0, 64, out); }, 128},
    {"swr_93c66", [](int32_t h, uint8_t*) { return swr_93c66(h, 0, 200, kData.data()); }, 0},
    // AT88SC security memories.
    {"srd_101", [](int32_t h, uint8_t* out) { return srd_101(h, 0, 64, out); }, 64},
    {"srd_102", [](int32_t h, uint8_t* out) { return srd_102(h, 0, 0, 178, out); }, 178},
    {"swr_102", [](int32_t h, uint8_t*) { return swr_102(h, 1, 0, 64, kData.data()); }, 0},
    {"rsc_102", [](int32_t h, uint8_t* out) { return rsc_102(h, 2, out); }, 2},
    {"srd_1604", [](int32_t h, uint8_t* out) { return srd_1604(h, 0, 0, 300, out); }, 300},
    {"srd_1604b", [](int32_t h, uint8_t* out) { return srd_1604b(h, 1, 0, 200, out); }, 200},
    {"swr_1604c", [](int32_t h, uint8_t*) { return swr_1604c(h, 2, 0, 200, kData.data()); }, 0},
    // AT88SC1608 and AT88SC153.
    {"reset_1608", [](int32_t h, uint8_t* out) { return reset_1608(h, 8, out); }, 8},
    {"srd_1608", [](int32_t h, uint8_t* out) { return srd_1608(h, 0, 0, 256, out); }, 256},
    {"swr_1608", [](int32_t h, uint8_t*) { return swr_1608(h, 1, 0, 200, kData.data()); }, 0},
    {"srdconfig_1608", [](int32_t h, uint8_t* out) { return srdconfig_1608(h, 0, 128, out); }, 128},
    {"reset_153", [](int32_t h, uint8_t* out) { return reset_153(h, 8, out); }, 8},
    {"srd_153", [](int32_t h, uint8_t* out) { return srd_153(h, 0, 0, 64, out); }, 64},
    {"srfus_153", [](int32_t h, uint8_t* out) { return srfus_153(h, 1, out); }, 1},
    // CPU card and SAMs: each copies at most a reply length field's low byte,
    // the answer to reset at most 300 bytes.
    {"cpu_reset", [](int32_t h, uint8_t* out) { return cpu_reset(h, out); }, 300},
    {"cpu_protocol", [](int32_t h, uint8_t* out) { return cpu_protocol(h, 5, kBlock.data(), out); }, 255},
    {"cpu_comres", [](int32_t h, uint8_t* out) { return cpu_comres(h, 5, kBlock.data(), out); }, 255},
    {"sam_reset",
     [](int32_t h, uint8_t* out) {
       // sam_reset delivers its count through a pointer of its own. The count stays in this local
       // and is dropped, so the 255 bytes declared below cover only what goes into out.
       int16_t count = 0;
       return sam_reset(h, &count, out);
     },
     255},
    {"sam_protocol", [](int32_t h, uint8_t* out) { return sam_protocol(h, 5, kBlock.data(), out); }, 255},
    // AT45D041 and SSF1101 flash, and the reader's speed byte.
    {"srd_45d041", [](int32_t h, uint8_t* out) { return srd_45d041(h, 5, 200, 300, out); }, 300},
    {"swr_45d041", [](int32_t h, uint8_t*) { return swr_45d041(h, 5, 200, 300, kData.data()); }, 0},
    {"Read_45", [](int32_t h, uint8_t* out) { return Read_45(h, 0, 0, 264, out); }, 264},
    {"rdstrg_45d041", [](int32_t h, uint8_t* out) { return rdstrg_45d041(h, out); }, 1},
    {"srd_ssf1101", [](int32_t h, uint8_t* out) { return srd_ssf1101(h, 0, 0, 1024, out); }, 1024},
    {"swr_ssf1101", [](int32_t h, uint8_t*) { return swr_ssf1101(h, 0, 1000, 200, kData.data()); }, 0},
    {"chk_ssf1101", [](int32_t h, uint8_t*) { return chk_ssf1101(h); }, 0},
    {"set_baud", [](int32_t h, uint8_t*) { return set_baud(h, 115200); }, 0},
};

}  // namespace

// The span takes its length from the table, so a new row joins the selection without a count to
// update. The table has static storage, which keeps the span valid after the return, and it must
// not become empty because the target divides by its size.
std::span<const SpreadCall> spread_calls() { return kCalls; }

}  // namespace yurn::fuzz
