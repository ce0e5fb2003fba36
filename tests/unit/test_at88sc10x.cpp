// SPDX-License-Identifier: MIT
// AT88SC101 and AT88SC102: their maps and check orders, pieces, codes and
// keys erased before their 0x66 write, counters, flags, plain frames, and
// the model's codes and keys.
#include <array>
#include <cstdint>

#include "at88sc_test.h"

namespace yurn::testing {
namespace {

using At88sc102Test = At88scTest<sim::SecurityCard::k102>;

// Shared by the read and write adapters below. Nothing here sets its contents, so a write made
// through an adapter sends whatever the buffer holds at that moment.
uint8_t g_buffer[2048];

// The 101 calls take no zone, so the second parameter is left unnamed and dropped. It is there to
// give them the same signature as the 102 calls, which lets one zone helper drive both cards.
int16_t read_101(int32_t h, int16_t, int16_t address, int16_t count) { return srd_101(h, address, count, g_buffer); }
int16_t write_101(int32_t h, int16_t, int16_t address, int16_t count) { return swr_101(h, address, count, g_buffer); }
int16_t erase_101(int32_t h, int16_t, int16_t address, int16_t count) { return ser_101(h, address, count); }
int16_t read_102(int32_t h, int16_t zone, int16_t address, int16_t count) {
  return srd_102(h, zone, address, count, g_buffer);
}
int16_t write_102(int32_t h, int16_t zone, int16_t address, int16_t count) {
  return swr_102(h, zone, address, count, g_buffer);
}

// A ZoneColumn holds the zone, its absolute start, the last start address accepted and the largest
// sum of address and count. With {0, 0, 171, 172}, address 171 with count 1 passes, address 172 is
// a bad address, and address 171 with count 2 makes 173 and is a bad length.
TEST_F(At88sc102Test, TheMapsOfBothCards) {
  use(sim::SecurityCard::k101);
  const ZoneColumn flat{0, 0, 171, 172};
  for (const ZonedCall& call : {ZonedCall(read_101), ZonedCall(write_101), ZonedCall(erase_101)}) {
    expect_zone_edges(*this, call, flat);
  }
  use(sim::SecurityCard::k102);
  // Reads and erases from zones 0 and 1 run on to absolute 177.
  const ZoneColumn read_and_erase[] = {{0, 0, 21, 178}, {1, 22, 69, 156}, {2, 92, 85, 86}};
  // A write has to end inside its own zone: 22 + 70 = 92, where zone 2 starts. A read from zone 1
  // may count to 156, since 22 + 156 = 178. Zone 2 is the last zone, so its row is the same in
  // both tables.
  const ZoneColumn write[] = {{0, 0, 21, 22}, {1, 22, 69, 70}, {2, 92, 85, 86}};
  // Read and erase are checked against one table, so a limit that changes for just one of them
  // needs a table of its own.
  for (const ZoneColumn& column : read_and_erase) {
    SCOPED_TRACE(column.zone);
    expect_zone_edges(*this, read_102, column);
    expect_zone_edges(*this, ser_102, column);
  }
  for (const ZoneColumn& column : write) {
    SCOPED_TRACE(column.zone);
    expect_zone_edges(*this, write_102, column);
  }
}

// Rows with two faults at once fix the order of the checks: srd_101 at 172 with count 0 reports
// the address, while srd_102 with zone 3 and count 0 reports the count. The same bad zone also has
// two codes: kBadAddress from srd_102, kBadLength from swr_102 and ser_102.
TEST_F(At88sc102Test, BadArgumentsAreRefusedInEachCallsOrder) {
  // Static storage lets the lambdas in the table use the buffer and the counter without capturing
  // them.
  static uint8_t b[16] = {};
  static int16_t counter = 0;
  const CallCase cases[] = {
      {"srd_101(172, 0): the address first", [](int32_t h) { return srd_101(h, 172, 0, b); }, status::kBadAddress},
      {"srd_101(-1, 1)", [](int32_t h) { return srd_101(h, -1, 1, b); }, status::kBadAddress},
      {"srd_101(171, 2)", [](int32_t h) { return srd_101(h, 171, 2, b); }, status::kBadLength},
      {"srd_102(3, 99, 0): the count first", [](int32_t h) { return srd_102(h, 3, 99, 0, b); }, status::kBadLength},
      {"srd_102 zone 3", [](int32_t h) { return srd_102(h, 3, 0, 1, b); }, status::kBadAddress},
      {"srd_102 zone -1", [](int32_t h) { return srd_102(h, -1, 0, 1, b); }, status::kBadAddress},
      {"swr_102 zone 3", [](int32_t h) { return swr_102(h, 3, 0, 1, b); }, status::kBadLength},
      {"ser_102 zone 3", [](int32_t h) { return ser_102(h, 3, 0, 1); }, status::kBadLength},
      {"swr_102(0, 0, 23)", [](int32_t h) { return swr_102(h, 0, 0, 23, b); }, status::kBadLength},
      {"csc_101 length 3", [](int32_t h) { return csc_101(h, 3, b); }, status::kBadLength},
      {"wsc_102 length 1", [](int32_t h) { return wsc_102(h, 1, b); }, status::kBadLength},
      {"rsc_101 length 4", [](int32_t h) { return rsc_101(h, 4, b); }, status::kBadLength},
      {"cesc_101 length 2", [](int32_t h) { return cesc_101(h, 2, b); }, status::kBadLength},
      {"wesc_101 length 6", [](int32_t h) { return wesc_101(h, 6, b); }, status::kBadLength},
      {"resc_101 length 0", [](int32_t h) { return resc_101(h, 0, b); }, status::kBadLength},
      {"cesc_102 zone 1, length 4", [](int32_t h) { return cesc_102(h, 1, 4, b); }, status::kBadLength},
      {"cesc_102 zone 2, length 6", [](int32_t h) { return cesc_102(h, 2, 6, b); }, status::kBadLength},
      {"cesc_102 zone 0, length 6", [](int32_t h) { return cesc_102(h, 0, 6, b); }, status::kBadAddress},
      {"cesc_102 zone 3, length 0: length first", [](int32_t h) { return cesc_102(h, 3, 0, b); },
       status::kBadLength},
      {"wesc_102 zone 1, length 4", [](int32_t h) { return wesc_102(h, 1, 4, b); }, status::kBadLength},
      {"wesc_102 zone 3, length 4", [](int32_t h) { return wesc_102(h, 3, 4, b); }, status::kBadAddress},
      {"resc_102 zone 2, length 6", [](int32_t h) { return resc_102(h, 2, 6, b); }, status::kBadLength},
      {"resc_102 zone 0, length 2", [](int32_t h) { return resc_102(h, 0, 2, b); }, status::kBadAddress},
      {"resct_102 zone 1", [](int32_t h) { return resct_102(h, 1, &counter); }, status::kBadAddress},
      {"clrpr_102 zone 0", [](int32_t h) { return clrpr_102(h, 0); }, status::kBadAddress},
      {"clrrd_102 zone 3", [](int32_t h) { return clrrd_102(h, 3); }, status::kBadAddress},
      {"srd_101 NULL", [](int32_t h) { return srd_101(h, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_102 NULL", [](int32_t h) { return swr_102(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"csc_102 NULL", [](int32_t h) { return csc_102(h, 2, nullptr); }, status::kNullBuffer},
      {"wesc_102 NULL", [](int32_t h) { return wesc_102(h, 1, 6, nullptr); }, status::kNullBuffer},
      {"rsct_101 NULL", [](int32_t h) { return rsct_101(h, nullptr); }, status::kNullBuffer},
      {"resct_102 NULL", [](int32_t h) { return resct_102(h, 2, nullptr); }, status::kNullBuffer},
      {"resc_101 NULL", [](int32_t h) { return resc_101(h, 4, nullptr); }, status::kNullBuffer},
  };
  expect_refused_before_sending(*this, cases);
}

// 144 bytes is the most one request carries here. Each further piece starts 144 higher, and the
// last one takes the remainder, so 178 bytes go as 144 + 34 and 156 as 144 + 12.
TEST_F(At88sc102Test, LongTransfersGoInPiecesOf144) {
  Bytes out(178);
  ASSERT_EQ(srd_102(handle, 0, 0, 178, out.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  // Layout: AA, command, two length bytes, card byte, 00, zone, two address bytes, two count
  // bytes, and the XOR of all bytes before it. The length 7 counts from the card byte up to the
  // checksum.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 72 00 00 00 00 00 90 2E"));
  // The second piece starts at 0x90 = 144 and asks for 0x22 = 34 bytes.
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 72 00 00 00 90 00 22 0C"));
  // The first two bytes of the card show that piece one landed at the start of the caller's
  // buffer.
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), hex("71 55"));

  reader.clear_requests();
  ASSERT_EQ(ser_102(handle, 1, 0, 156), 0);
  ASSERT_EQ(frames().size(), 2u);
  // Zone-relative address 0 is sent as absolute 0x16 = 22, the start of zone 1.
  EXPECT_EQ(frames()[0], hex("AA 76 00 07 72 00 01 00 16 00 90 2E"));
  // 22 + 144 = 166 = 0xA6. That address already lies in zone 2, yet the zone byte stays 01, the
  // zone the caller named.
  EXPECT_EQ(frames()[1], hex("AA 76 00 07 72 00 01 00 A6 00 0C 02"));

  // A write stays in its zone: one request.
  reader.clear_requests();
  const Bytes data(86, 0x5A);
  ASSERT_EQ(swr_102(handle, 2, 0, 86, data.data()), 0);
  ASSERT_EQ(frames().size(), 1u);
  // The length 0x5B = 91 is five header bytes plus 86 data bytes. Only the nine bytes ahead of the
  // data are compared; the data is checked through the card's memory on the next line.
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 60 00 5B 72 00 02 00 5C"));
  EXPECT_EQ(memory(92, 86), data);

  use(sim::SecurityCard::k101);
  reader.clear_requests();
  // 144 bytes still fit one request and 145 need two, so both sides of the limit together make
  // three requests.
  ASSERT_EQ(srd_101(handle, 0, 144, out.data()), 0);
  ASSERT_EQ(srd_101(handle, 0, 145, out.data()), 0);
  ASSERT_EQ(frames().size(), 3u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 71 00 00 00 00 00 90 2D"));
  EXPECT_EQ(frames()[1], frames()[0]);
  // The odd byte goes alone: address 0x90, count 1.
  EXPECT_EQ(frames()[2], hex("AA 61 00 07 71 00 00 00 90 00 01 2C"));
}

// A transfer in pieces is not undone when a later piece fails. The caller gets the negated status
// of the failed piece, while the earlier pieces stay in the buffer or on the card.
TEST_F(At88sc102Test, AFailedSecondPieceLeavesTheFirstDone) {
  // With after = 1 the first request goes through and the second one is answered with 0x99.
  const sim::Fault second{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1};
  // The 0xEE fill makes it visible which bytes the read stored.
  Bytes out(178, 0xEE);
  reader.inject(second);
  EXPECT_EQ(srd_102(handle, 0, 0, 178, out.data()), -0x99);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), hex("71 55"));
  // Index 144 is the first byte of the second piece, so the failed piece stored nothing there.
  EXPECT_EQ(out[144], 0xEE);

  use(sim::SecurityCard::k101);
  // 172 bytes split into 144 + 28, so the injected status meets the second piece again.
  const Bytes data(172, 0x00);
  reader.clear_requests();
  reader.inject(second);
  EXPECT_EQ(swr_101(handle, 0, 172, data.data()), -0x99);
  EXPECT_EQ(frames().size(), 2u);
  // The comparison starts at byte 2 and runs to 143, the last byte of the first piece.
  EXPECT_EQ(memory(2, 142), Bytes(142, 0x00));

  // Nothing after the failed piece.
  reader.clear_requests();
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  // 172 bytes would take two requests. A failure of the first one has to end the erase, so one
  // frame is expected.
  EXPECT_EQ(ser_101(handle, 0, 172), -0x99);
  EXPECT_EQ(frames().size(), 1u);
}

// Each call is run three times: with no fault, with a failing erase, and with a failing write.
// Together the runs fix the order of the two requests and show that either failure comes back as
// the call's own result.
TEST_F(At88sc102Test, CodesAndKeysAreErasedThenWrittenWithTheWriteIntoErasedBytes) {
  struct Case {
    const char* call;
    sim::SecurityCard card;
    std::function<int16_t(int32_t)> run;
    const char* erase;
    const char* write;
  };
  // The calls take the first 2, 4 or 6 bytes of it, so one array serves all lengths.
  static const uint8_t kSecret[6] = {1, 2, 3, 4, 5, 6};
  // The erase covers just the bytes written next, at the same address: 2 at 0x0A for a code, 4 at
  // 0x96 for the 101 key, 6 at 0x56 and 4 at 0x9C for the 102 keys. The write's length byte is
  // five plus the data, so 6 key bytes give 0x0B.
  const Case cases[] = {
      {"wsc_101", sim::SecurityCard::k101, [](int32_t h) { return wsc_101(h, 2, kSecret); },
       "AA 76 00 07 71 00 00 00 0A 00 02 A2", "AA 66 00 07 71 00 00 00 0A 01 02 B3"},
      {"wesc_101", sim::SecurityCard::k101, [](int32_t h) { return wesc_101(h, 4, kSecret); },
       "AA 76 00 07 71 00 00 00 96 00 04 38", "AA 66 00 09 71 00 00 00 96 01 02 03 04 26"},
      {"wsc_102", sim::SecurityCard::k102, [](int32_t h) { return wsc_102(h, 2, kSecret); },
       "AA 76 00 07 72 00 00 00 0A 00 02 A1", "AA 66 00 07 72 00 00 00 0A 01 02 B0"},
      {"wesc_102 zone 1", sim::SecurityCard::k102, [](int32_t h) { return wesc_102(h, 1, 6, kSecret); },
       "AA 76 00 07 72 00 01 00 56 00 06 F8", "AA 66 00 0B 72 00 01 00 56 01 02 03 04 05 06 E5"},
      {"wesc_102 zone 2", sim::SecurityCard::k102, [](int32_t h) { return wesc_102(h, 2, 4, kSecret); },
       "AA 76 00 07 72 00 02 00 9C 00 04 33", "AA 66 00 09 72 00 02 00 9C 01 02 03 04 2D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    use(c.card);
    reader.clear_requests();
    ASSERT_EQ(c.run(handle), 0);
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(frames()[0], hex(c.erase));
    EXPECT_EQ(frames()[1], hex(c.write));

    reader.clear_requests();
    // Without an after value the fault hits the next request, here the erase.
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
    EXPECT_EQ(c.run(handle), -0x99);
    EXPECT_EQ(frames().size(), 1u);  // no write after a failed erase

    reader.clear_requests();
    // The erase is let through and the write fails, so both requests are seen and the write's
    // status is returned.
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x98, .after = 1});
    EXPECT_EQ(c.run(handle), -0x98);
    EXPECT_EQ(frames().size(), 2u);
  }
  // The written code reads back.
  uint8_t key[4] = {};
  // The last run of the loop erased this key and then failed its write, so the key has to be
  // written again before it can be read back. The 102 from the last case is still in place.
  ASSERT_EQ(wesc_102(handle, 2, 4, kSecret), 0);
  ASSERT_EQ(resc_102(handle, 2, 4, key), 0);
  EXPECT_EQ(Bytes(key, key + 4), hex("01 02 03 04"));
}

// The result is the number of set bits in the counter bytes, not the stored value. Storing into
// card memory directly lets each case choose a bit pattern without going through a write command.
TEST_F(At88sc102Test, CountersCountTheirOwnBitsAndAreStoredOnlyAfterAGoodRead) {
  struct Case {
    const char* call;
    sim::SecurityCard card;
    // A plain function pointer accepts the exported calls as they are; a lambda fits only if it
    // captures nothing.
    int16_t (*read)(int32_t, int16_t*);
    size_t address;
    Bytes bytes;
    int16_t expected;
    const char* frame;
  };
  // Fixes the zone at 2, so that resct_102 has the same two parameters as the other counter calls.
  const auto resct_102_zone2 = [](int32_t h, int16_t* counter) { return resct_102(h, 2, counter); };
  // F0 and 0F both have four set bits, so they tell the cards apart: the 101 gives 4 for each, the
  // 102 gives 4 and 0. In the 16-byte cases 80 adds 1 and FF adds 8, making 9, and sixteen FF
  // bytes make 128.
  const Case cases[] = {
      {"rsct_101 on F0", sim::SecurityCard::k101, rsct_101, 12, {0xF0}, 4, "AA 61 00 07 71 00 00 00 0C 00 01 B0"},
      {"rsct_101 on 0F: every bit counts", sim::SecurityCard::k101, rsct_101, 12, {0x0F}, 4,
       "AA 61 00 07 71 00 00 00 0C 00 01 B0"},
      {"rsct_102 on F0", sim::SecurityCard::k102, rsct_102, 12, {0xF0}, 4, "AA 61 00 07 72 00 00 00 0C 00 01 B3"},
      {"rsct_102 on 0F: bits 4..7 only", sim::SecurityCard::k102, rsct_102, 12, {0x0F}, 0,
       "AA 61 00 07 72 00 00 00 0C 00 01 B3"},
      {"resct_101 on 16 bytes", sim::SecurityCard::k101, resct_101, 154, hex("80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF"),
       9, "AA 61 00 07 71 00 00 00 9A 00 10 37"},
      {"resct_102 on 16 x FF", sim::SecurityCard::k102, resct_102_zone2, 160, Bytes(16, 0xFF), 128,
       "AA 61 00 07 72 00 02 00 A0 00 10 0C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    use(c.card);
    std::copy(c.bytes.begin(), c.bytes.end(), card().memory().begin() + static_cast<std::ptrdiff_t>(c.address));
    reader.clear_requests();
    // No bit count can be -1, so a call that returned 0 without storing a result would be caught.
    int16_t counter = -1;
    ASSERT_EQ(c.read(handle, &counter), 0);
    EXPECT_EQ(counter, c.expected);
    EXPECT_EQ(frames(), std::vector<Bytes>{hex(c.frame)});

    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
    // The caller's variable has to keep its 77 when the read fails.
    counter = 77;
    EXPECT_EQ(c.read(handle, &counter), -0x99);
    EXPECT_EQ(counter, 77);
  }
}

// Clearing a flag is a read followed, if needed, by a write of the same byte with one bit removed.
// clrpr takes bit 7, so FF becomes 7F; clrrd takes bit 6, so FF becomes BF.
TEST_F(At88sc102Test, ClearingAFlagWritesOnlyWhenItsBitIsSet) {
  struct Case {
    const char* call;
    sim::SecurityCard card;
    std::function<int16_t(int32_t)> clear;
    size_t flag_byte;
    uint8_t before;
    const char* read;
    const char* write;  // "" when nothing is written
  };
  // The flag bytes at 22 and 92 are the first bytes of zones 1 and 2. In the last case 0x40 has
  // bit 6 set and bit 7 clear, and clrpr still writes nothing, so it looks at its own bit alone.
  const Case cases[] = {
      {"clrpr_101", sim::SecurityCard::k101, clrpr_101, 22, 0xFF, "AA 61 00 07 71 00 00 00 16 00 01 AA",
       "AA 60 00 06 71 00 00 00 16 7F D4"},
      {"clrrd_101", sim::SecurityCard::k101, clrrd_101, 22, 0xFF, "AA 61 00 07 71 00 00 00 16 00 01 AA",
       "AA 60 00 06 71 00 00 00 16 BF 14"},
      {"clrpr_101 on a clear bit", sim::SecurityCard::k101, clrpr_101, 22, 0x7F,
       "AA 61 00 07 71 00 00 00 16 00 01 AA", ""},
      {"clrpr_102 zone 1", sim::SecurityCard::k102, [](int32_t h) { return clrpr_102(h, 1); }, 22, 0xFF,
       "AA 61 00 07 72 00 01 00 16 00 01 A8", "AA 60 00 06 72 00 01 00 16 7F D6"},
      {"clrrd_102 zone 2", sim::SecurityCard::k102, [](int32_t h) { return clrrd_102(h, 2); }, 92, 0xFF,
       "AA 61 00 07 72 00 02 00 5C 00 01 E1", "AA 60 00 06 72 00 02 00 5C BF 5F"},
      {"clrpr_102 zone 2 on a clear bit", sim::SecurityCard::k102, [](int32_t h) { return clrpr_102(h, 2); }, 92,
       0x40, "AA 61 00 07 72 00 02 00 5C 00 01 E1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    use(c.card);
    card().memory()[c.flag_byte] = c.before;
    reader.clear_requests();
    ASSERT_EQ(c.clear(handle), 0);
    const Bytes write = hex(c.write);
    // A bit that is already clear costs just the read; the call still returns 0.
    ASSERT_EQ(frames().size(), write.empty() ? 1u : 2u);
    EXPECT_EQ(frames()[0], hex(c.read));
    // Without this guard the second frame would be looked up when only one was sent.
    if (!write.empty()) {
      EXPECT_EQ(frames()[1], write);
    }
  }
}

// The requests of both cards collect in one list that is not cleared between the calls, so the
// expected frames have to follow the order of the calls exactly.
TEST_F(At88sc102Test, PresentationFuseEmulationAndPersonalisationFrames) {
  const uint8_t code[2] = {0x12, 0x34};
  const uint8_t key[6] = {1, 2, 3, 4, 5, 6};
  // The codes and keys offered here are wrong for the card, so a refusal is expected. Each offer
  // is still sent, and its frame is what matters.
  EXPECT_EQ(csc_102(handle, 2, code), -kRefused);
  EXPECT_EQ(cesc_102(handle, 1, 6, key), -kRefused);
  EXPECT_EQ(cesc_102(handle, 2, 4, key), -kRefused);
  // Any nonzero argument tried here, 7 or -1, goes out as FF, and 0 goes out as 00.
  EXPECT_EQ(fakefus_102(handle, 7), 0);
  EXPECT_EQ(fakefus_102(handle, 0), 0);
  EXPECT_EQ(psnl_102(handle), 0);
  use(sim::SecurityCard::k101);
  const uint8_t key101[4] = {0x11, 0x22, 0x33, 0x44};
  EXPECT_EQ(csc_101(handle, 2, code), -kRefused);
  EXPECT_EQ(cesc_101(handle, 4, key101), -kRefused);
  EXPECT_EQ(fakefus_101(handle, -1), 0);
  EXPECT_EQ(fakefus_101(handle, 0), 0);
  EXPECT_EQ(psnl_101(handle), 0);
  // The 102 frames name where the code or key lies: 0x0A, 0x56 and 0x9C. The 101 frames carry
  // address 0 for the same presentations, although wsc_101 and wesc_101 write to 0x0A and 0x96.
  const std::vector<Bytes> expected{
      hex("AA 64 00 07 72 00 00 00 0A 12 34 97"),
      hex("AA 68 00 0B 72 00 01 00 56 01 02 03 04 05 06 EB"),
      hex("AA 68 00 09 72 00 02 00 9C 01 02 03 04 23"),
      hex("AA 80 00 06 72 00 00 00 00 FF A1"),
      hex("AA 80 00 06 72 00 00 00 00 00 5E"),
      hex("AA 73 00 05 72 00 00 00 C2 6C"),
      hex("AA 64 00 07 71 00 00 00 00 12 34 9E"),
      hex("AA 68 00 09 71 00 00 00 00 11 22 33 44 FE"),
      hex("AA 80 00 06 71 00 00 00 00 FF A2"),
      hex("AA 80 00 06 71 00 00 00 00 00 5D"),
      hex("AA 73 00 05 71 00 00 00 00 AD"),
  };
  EXPECT_EQ(frames(), expected);
  // The 101 is the card in place by now, so this confirms the effect of psnl_101.
  EXPECT_TRUE(card().personalised());
}

// A personalised card: writes wait for the right code; a wrong one costs an attempt.
TEST_F(At88sc102Test, TheModelsCodeOpensWritesAndItsAttemptsRunOut) {
  ASSERT_EQ(psnl_102(handle), 0);
  const uint8_t data[1] = {0x00};
  // The write returns 0 although the card keeps its old byte, so a caller can't take the result as
  // proof. Zone 1 address 5 is absolute 22 + 5 = 27.
  ASSERT_EQ(swr_102(handle, 1, 5, 1, data), 0);
  EXPECT_EQ(card().memory()[27], 0xFF);

  const uint8_t wrong[2] = {0x00, 0x01};
  const uint8_t delivered[2] = {0xFF, 0xFF};
  int16_t left = 0;
  // One wrong offer takes the counter from 4 to 3; the right code then brings it back to 4 and
  // opens the card for writes.
  EXPECT_EQ(csc_102(handle, 2, wrong), -kRefused);
  ASSERT_EQ(rsct_102(handle, &left), 0);
  EXPECT_EQ(left, 3);
  ASSERT_EQ(csc_102(handle, 2, delivered), 0);
  ASSERT_EQ(rsct_102(handle, &left), 0);
  EXPECT_EQ(left, 4);
  ASSERT_EQ(swr_102(handle, 1, 5, 1, data), 0);
  EXPECT_EQ(card().memory()[27], 0x00);

  // A new code, then four wrong offers lock it: the right one fails too.
  const uint8_t code[2] = {0x12, 0x34};
  // This depends on the right code having been accepted above, because changing the code is itself
  // an erase and a write.
  ASSERT_EQ(wsc_102(handle, 2, code), 0);
  EXPECT_EQ(memory(10, 2), hex("12 34"));
  // The counter starts at 4 again, so four wrong offers bring it to 0. From then on even the
  // matching code is refused.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(csc_102(handle, 2, wrong), -kRefused);
  ASSERT_EQ(rsct_102(handle, &left), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(csc_102(handle, 2, code), -kRefused);
}

}  // namespace
}  // namespace yurn::testing
