// SPDX-License-Identifier: MIT
// SSF1101: argument checks, pieces, the two-step write and its restarts,
// read retries, and the serial time-outs of the status byte and the erase.
#include <cstdint>
#include <memory>
#include <vector>

#include "link/late_reply_guard.h"
#include "link_param.h"
#include "sim/cards/flash_models.h"
#include "sim_fixture.h"
#include "util/status.h"

namespace yurn::testing {
namespace {

using sim::Fault;

// In these frames the last byte is the XOR of the bytes before it, and bytes 3 and 4 hold the
// number of bytes between them and that check byte. Here 00 05 counts 6F 00 00 00 00, and
// AA^77^05^6F gives B7.
const Bytes kStatusRequest = hex("AA 77 00 05 6F 00 00 00 00 B7");
const Bytes kEraseRequest = hex("AA 78 00 05 6F 00 00 00 00 B8");
constexpr platform::SerialTimeouts kStatusTimeouts{2000, 2000, 0, 0, 200};
constexpr platform::SerialTimeouts kEraseTimeouts{3000, 3000, 0, 0, 200};

// Each test starts with a fresh Ssf1101Model in the reader and an empty log of time-out changes.
// Tests reach into the card's memory through card(), plan failures with inject(), and compare the
// log with the time-outs the session had before the test's first call.
class Ssf1101Test : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
    // fixture does not own the model, so card() must not be used once a test has put another card
    // in.
    auto model = std::make_unique<sim::Ssf1101Model>();
    card_ = model.get();
    insert(std::move(model));
    // Taken before the test's own calls, as the reference for what must be put back. The log is
    // cleared next, so that only changes made by the test are counted.
    session_timeouts = os.port(handle)->timeouts;
    os.clear_timeouts_set();
  }
  sim::Ssf1101Model& card() { return *card_; }
  // `after` is the number of exchanges let through before the fault starts, and `times` the number
  // it then spoils: with after 1 and times 1 only the second exchange fails.
  void inject(Fault::Kind kind, int after, int times, uint8_t status = 0) {
    reader.inject(Fault{.kind = kind, .status = status, .after = after, .times = times});
  }
  // Measured on the simulated platform's clock, which is why tests can demand exact milliseconds
  // rather than a range.
  uint32_t elapsed_since(uint32_t start) const { return os.now() - start; }
  // Each exchange set `during` and then put the session's back. After a
  // failure the late-reply guard looks at the line under time-outs of its
  // own (no per-byte read time-out) and puts back what it found: those
  // pairs are not this family's.
  void expect_timeouts_around(size_t exchanges, const platform::SerialTimeouts& during) {
    // The guard's pairs are taken out of the log first; what remains must alternate between
    // `during` and the session's values. For two exchanges with a guard look inside the second,
    // the log D S D look D S shrinks to D S D S, which is the four entries expected.
    std::vector<platform::SerialTimeouts> family_set;
    const std::vector<platform::SerialTimeouts>& all = os.timeouts_set();
    for (size_t i = 0; i < all.size(); ++i) {
      const bool guard_look = all[i].read_total_per_byte == 0;
      if (!guard_look) {
        family_set.push_back(all[i]);
        continue;
      }
      ASSERT_LT(i + 1, all.size()) << "the guard puts back what it found";
      // The put-back value is whatever the family set last, or the session's if it has set nothing
      // yet. Stepping over it with the extra increment keeps it from being counted as a change by
      // the family.
      EXPECT_EQ(all[i + 1], family_set.empty() ? session_timeouts : family_set.back());
      ++i;
    }
    // Must be an ASSERT: the loop below indexes up to 2 * exchanges - 1 and would run past a
    // shorter list.
    ASSERT_EQ(family_set.size(), 2 * exchanges);
    for (size_t i = 0; i < exchanges; ++i) {
      EXPECT_EQ(family_set[2 * i], during);
      EXPECT_EQ(family_set[2 * i + 1], session_timeouts);
    }
    EXPECT_EQ(os.port(handle)->timeouts, session_timeouts);
  }
  platform::SerialTimeouts session_timeouts{};

 private:
  sim::Ssf1101Model* card_ = nullptr;
};

TEST_F(Ssf1101Test, ArgumentsAreCheckedBeforeAnythingIsSent) {
  std::vector<uint8_t> buffer(16);
  uint8_t* b = buffer.data();
  // The table also fixes the order of checks. With block 600 and count 0, a read reports the
  // length while a write reports the address. Offset 1024 is refused for reads but allowed for
  // writes, whose first bad offset is 1025, and a write of zero or fewer bytes succeeds without
  // sending.
  const CallCase cases[] = {
      {"srd(511, 1023, 2)", [b](int32_t h) { return srd_ssf1101(h, 511, 1023, 2, b); }, status::kBadLength},
      {"srd(0, 1024, 1)", [b](int32_t h) { return srd_ssf1101(h, 0, 1024, 1, b); }, status::kBadAddress},
      {"srd(512, 0, 1)", [b](int32_t h) { return srd_ssf1101(h, 512, 0, 1, b); }, status::kBadAddress},
      {"srd(-1, 0, 1)", [b](int32_t h) { return srd_ssf1101(h, -1, 0, 1, b); }, status::kBadAddress},
      {"srd(600, 0, 0)", [b](int32_t h) { return srd_ssf1101(h, 600, 0, 0, b); }, status::kBadLength},
      {"swr(0, 1025, 1)", [b](int32_t h) { return swr_ssf1101(h, 0, 1025, 1, b); }, status::kBadAddress},
      {"swr(512, 0, 1)", [b](int32_t h) { return swr_ssf1101(h, 512, 0, 1, b); }, status::kBadAddress},
      {"swr(600, 0, 0)", [b](int32_t h) { return swr_ssf1101(h, 600, 0, 0, b); }, status::kBadAddress},
      {"swr(511, 1023, 2)", [b](int32_t h) { return swr_ssf1101(h, 511, 1023, 2, b); }, status::kBadLength},
      {"swr(0, 0, 0)", [b](int32_t h) { return swr_ssf1101(h, 0, 0, 0, b); }, status::kOk},
      {"swr(0, 0, -5)", [b](int32_t h) { return swr_ssf1101(h, 0, 0, -5, b); }, status::kOk},
      {"srd NULL", [](int32_t h) { return srd_ssf1101(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr NULL", [](int32_t h) { return swr_ssf1101(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
  };
  expect_refused_before_sending(*this, cases);
  // The card's last byte, cell 511 * 1024 + 1023, is still readable; only the second byte asked
  // for in the first case lies beyond the end.
  EXPECT_EQ(srd_ssf1101(handle, 511, 1023, 1, b), status::kOk);
}

TEST_F(Ssf1101Test, ReadsArePiecesOfAtMostABlock) {
  std::vector<uint8_t> out(1024);
  // Cells are one flat array, indexed block * 1024 + offset. The read of 100 bytes from offset
  // 1000 takes 24 from block 3 and 76 from block 4, so these two cells are its first and last
  // bytes.
  card().cells()[3 * 1024 + 1000] = 0x5A;
  card().cells()[4 * 1024 + 75] = 0xA5;
  ASSERT_EQ(srd_ssf1101(handle, 3, 1000, 100, out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 2u);
  // After 6F come block, offset and count, two bytes each, high byte first: block 3, 03 E8 = 1000,
  // 00 18 = 24.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6F 00 03 03 E8 00 18 53"));
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 6F 00 04 00 00 00 4C EB"));
  EXPECT_EQ(out[0], 0x5A);
  EXPECT_EQ(out[99], 0xA5);
  reader.clear_requests();
  ASSERT_EQ(srd_ssf1101(handle, 7, 0, 1024, out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 6F 00 07 00 00 04 00 A0"));
}

TEST_F(Ssf1101Test, WriteAtTheEndOfABlockSendsAnEmptyPieceFirst) {
  const Bytes data = hex("01 02 03 04 05 06 07 08 09 0A");
  ASSERT_EQ(swr_ssf1101(handle, 0, 1024, 10, data.data()), status::kOk);
  ASSERT_EQ(frames().size(), 4u);
  // Offset 1024 leaves no room in block 0, so the first piece has count 0. Its data frame is just
  // the start byte 66 and the check byte, which is then 66 as well. The ten bytes follow as a
  // second piece at block 1, offset 0.
  EXPECT_EQ(frames()[0], hex("AA 60 00 07 6F 00 00 04 00 00 00 A6"));
  EXPECT_EQ(frames()[1], hex("66 66"));
  EXPECT_EQ(frames()[2], hex("AA 60 00 07 6F 00 01 00 00 00 0A A9"));
  EXPECT_EQ(frames()[3], hex("66 01 02 03 04 05 06 07 08 09 0A 6D"));
  EXPECT_EQ(Bytes(card().cells().begin() + 1024, card().cells().begin() + 1034), data);
}

TEST_F(Ssf1101Test, WriteRestartsAPieceAtItsAnnouncement) {
  const Bytes data = hex("AB CD");
  struct Case {
    const char* what;
    Fault::Kind kind;
    int after;  // 0: the announcement, 1: the data frame
    int times;
    uint8_t status;
    int16_t expected;
    size_t requests;
    uint32_t waited;
  };
  // A failure in either step repeats the piece from its announcement after 300 ms. One busy data
  // frame therefore costs four requests, while three busy announcements cost 3 + 2 = 5 requests
  // and 900 ms. Busy is forgiven three times and a bad check byte four times; the last failure is
  // returned without another wait. Status 0x95 is not repeated at all.
  const Case cases[] = {
      {"busy data frame once", Fault::Kind::kStatus, 1, 1, 0x94, status::kOk, 4, 300},
      {"busy announcement 3 times", Fault::Kind::kStatus, 0, 3, 0x94, status::kOk, 5, 900},
      {"busy announcement 4 times", Fault::Kind::kStatus, 0, 4, 0x94, status::kReaderBusy94, 4, 900},
      {"bad check 4 times", Fault::Kind::kBadCheck, 0, 4, 0, status::kOk, 6, 1200},
      {"bad check 5 times", Fault::Kind::kBadCheck, 0, 5, 0, status::kBadCheckByte, 5, 1200},
      {"status 0x95", Fault::Kind::kStatus, 1, 1, 0x95, -0x95, 2, 0},
      // The data frame's reply wait (2000 ms, to the end of the read in
      // progress), 300 ms, and the look for a second answer after the
      // announcement that starts the piece again: no settling in between.
      {"silent data frame once", Fault::Kind::kSilent, 1, 1, 0, status::kOk, 4, 2100 + 300 + link::kRestQuietMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader.clear_requests();
    reader.clear_faults();
    inject(c.kind, c.after, c.times, c.status);
    const uint32_t start = os.now();
    EXPECT_EQ(swr_ssf1101(handle, 0, 0, 2, data.data()), c.expected);
    EXPECT_EQ(frames().size(), c.requests);
    EXPECT_EQ(elapsed_since(start), c.waited);
    EXPECT_EQ(frames()[0], hex("AA 60 00 07 6F 00 00 00 00 00 02 A0"));
  }
  // Still the frames of the last case. The check byte covers the start byte too: 66^AB^CD is 00.
  EXPECT_EQ(frames()[1], hex("66 AB CD 00"));
}

TEST_F(Ssf1101Test, ReadRetriesLinkFailuresTenTimesAndStatusesThreeTimes) {
  std::vector<uint8_t> out(2048);
  struct Case {
    Fault::Kind kind;
    int times;
    uint8_t status;
    int16_t expected;
  };
  const Case cases[] = {
      {Fault::Kind::kBadCheck, 10, 0, status::kOk},
      {Fault::Kind::kBadCheck, 11, 0, status::kBadCheckByte},
      {Fault::Kind::kStatus, 3, 0x21, status::kOk},
      {Fault::Kind::kStatus, 4, 0x21, -0x21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times);
    reader.clear_faults();
    inject(c.kind, 0, c.times, c.status);
    const uint32_t start = os.now();
    EXPECT_EQ(srd_ssf1101(handle, 0, 0, 1, out.data()), c.expected);
    // A wait follows each failure that is tried again, but not the final one: ten bad check bytes
    // and then success take 3000 ms, and so do eleven that end in failure.
    EXPECT_EQ(elapsed_since(start), 300u * static_cast<uint32_t>(c.expected == status::kOk ? c.times : c.times - 1));
  }
  // The counts start again for the next piece.
  reader.clear_faults();
  // The first piece uses four exchanges, three refused and one good, so the second fault starts
  // with the second piece. Six refusals in one call would exceed the limit of three if the count
  // were not kept per piece.
  inject(Fault::Kind::kStatus, 0, 3, 0x21);
  inject(Fault::Kind::kStatus, 4, 3, 0x21);
  EXPECT_EQ(srd_ssf1101(handle, 0, 1000, 48, out.data()), status::kOk);
}

TEST_F(Ssf1101Test, ABulkReplyLongerThanTheBufferIsRefused) {
  std::vector<uint8_t> out(8, 0xEE);
  reader.inject(Fault{.kind = Fault::Kind::kOversizedLength, .extra = 2000, .times = -1});
  EXPECT_NE(srd_ssf1101(handle, 0, 0, 4, out.data()), status::kOk);
  // The oversized reply counts as a link failure: one request and ten repeats. The buffer must
  // keep its 0xEE filling throughout.
  EXPECT_EQ(frames().size(), 11u);
  EXPECT_EQ(out, Bytes(8, 0xEE));
}

// A line the system gave up on ends the resends at once, with no link:
// no 300 ms waits.
TEST_F(Ssf1101Test, AHungUpLineEndsTheResendsAtOnce) {
  std::vector<uint8_t> buffer(16, 0x42);
  os.hang_up(handle);
  const uint32_t start = os.now();
  EXPECT_EQ(srd_ssf1101(handle, 0, 0, 16, buffer.data()), status::kNoLink);
  EXPECT_EQ(swr_ssf1101(handle, 0, 0, 16, buffer.data()), status::kNoLink);
  EXPECT_EQ(elapsed_since(start), 0u);
  EXPECT_TRUE(frames().empty());
}

TEST_F(Ssf1101Test, ProbeReadsTheStatusByteUnderItsTimeouts) {
  EXPECT_EQ(chk_ssf1101(handle), status::kOk);
  // A successful probe takes four status requests, each with its own pair of time-out changes.
  EXPECT_EQ(frames(), std::vector<Bytes>(4, kStatusRequest));
  expect_timeouts_around(4, kStatusTimeouts);
  // A failed exchange puts the time-outs back too.
  for (const Fault::Kind kind : {Fault::Kind::kSilent, Fault::Kind::kStatus}) {
    os.clear_timeouts_set();
    // The first exchange succeeds and the second fails, which ends the probe there: two pairs, not
    // four. The fault is spent by then, so the next round starts without it.
    inject(kind, 1, 1, 0x21);
    EXPECT_NE(chk_ssf1101(handle), status::kOk);
    expect_timeouts_around(2, kStatusTimeouts);
  }
}

TEST_F(Ssf1101Test, AnotherCardNeverReads0F) {
  reader.insert_card(sim::make_card("at45d041"));
  EXPECT_EQ(chk_ssf1101(handle), status::kNotThisCard);
  // A card that gives other answers is asked twelve times before it is turned down, against four
  // requests for the right card.
  EXPECT_EQ(frames(), std::vector<Bytes>(12, kStatusRequest));
  reader.insert_card(sim::make_card("at24c02"));
  EXPECT_EQ(chk_ssf1101(handle), status::kNotThisCard);
}

TEST_F(Ssf1101Test, EraseRunsUnderItsTimeoutsAndPutsThemBack) {
  // Unwritten cells of the model hold 0xFF, so without this change the check after the erase would
  // prove nothing.
  card().cells()[5] = 0x00;
  EXPECT_EQ(eral_ssf1101(handle), status::kOk);
  EXPECT_EQ(frames(), std::vector<Bytes>{kEraseRequest});
  EXPECT_EQ(card().cells()[5], 0xFF);
  expect_timeouts_around(1, kEraseTimeouts);
  struct Case {
    uint32_t late_ms;
    int16_t expected;
  };
  // The two delays lie on either side of the 3000 ms allowed for the erase. One pair of changes is
  // expected in both cases, so a timed-out erase is not followed by another exchange with
  // time-outs of its own.
  for (const Case c : {Case{2500, status::kOk}, Case{3500, status::kTimeout}}) {
    SCOPED_TRACE(c.late_ms);
    os.clear_timeouts_set();
    reader.inject(Fault{.kind = Fault::Kind::kLateFirstByte, .delay_ms = c.late_ms});
    EXPECT_EQ(eral_ssf1101(handle), c.expected);
    expect_timeouts_around(1, kEraseTimeouts);
  }
  os.clear_timeouts_set();
  // Here the request itself cannot go out, and the session's time-outs must come back all the
  // same.
  os.fail_writes(true);
  EXPECT_NE(eral_ssf1101(handle), status::kOk);
  os.fail_writes(false);
  expect_timeouts_around(1, kEraseTimeouts);
}

TEST_F(Ssf1101Test, APortWhoseTimeoutsCannotBeReadIsLeftAlone) {
  os.fail_timeout_calls(true);
  // Failing to change the time-outs is no reason to fail the command: both calls still succeed
  // under the session's own.
  EXPECT_EQ(chk_ssf1101(handle), status::kOk);
  EXPECT_EQ(eral_ssf1101(handle), status::kOk);
  os.fail_timeout_calls(false);
  EXPECT_TRUE(os.timeouts_set().empty());
  EXPECT_EQ(os.port(handle)->timeouts, session_timeouts);
}

// A HID request carries at most 600 bytes: a data frame (the piece and two
// bytes) above that is never sent, and the write fails with -141 once its
// restarts are spent; the card keeps what it held.
class Ssf1101OverHidTest : public SimFixture {
 public:
  int32_t open_session() override { return open_over(TestLink::kHid, os); }
  void SetUp() override {
    SimFixture::SetUp();
    auto model = std::make_unique<sim::Ssf1101Model>();
    card_ = model.get();
    insert(std::move(model));
  }
  sim::Ssf1101Model& card() { return *card_; }

 private:
  sim::Ssf1101Model* card_ = nullptr;
};

TEST_F(Ssf1101OverHidTest, ADataFrameAboveSixHundredBytesFails) {
  struct Case {
    int16_t block;
    int32_t count;
    int16_t expected;
  };
  // 598 data bytes make a frame of exactly 600, and 599 make 601. Each case has its own block, so
  // the second finds cells the first has not written.
  for (const Case c : {Case{1, 598, status::kOk}, Case{2, 599, status::kOutOfReach}}) {
    SCOPED_TRACE(c.count);
    const std::vector<uint8_t> data(static_cast<size_t>(c.count), 0x5A);
    reader.clear_requests();
    EXPECT_EQ(swr_ssf1101(handle, c.block, 0, c.count, data.data()), c.expected);
    const bool written = c.expected == status::kOk;
    EXPECT_EQ(card().cells()[c.block * 1024], written ? 0x5A : 0xFF);
    // Data frames start with 66 and announcements with AA. In the failing case only 12-byte
    // announcements may appear, since the data frame never leaves.
    for (const Bytes& frame : frames()) EXPECT_EQ(frame.size(), written && frame[0] == 0x66 ? 600u : 12u);
  }
}

}  // namespace
}  // namespace yurn::testing
