// SPDX-License-Identifier: MIT
// The T=1 block exchange and the pass-through exchange, through the five
// block exports: the worked read of the card's file, the re-send after a
// 0x6C answer, the failure counter, the check byte of each member, block
// lengths, short responses and the bound on re-sends.
#include <algorithm>
#include <array>
#include <iterator>
#include <functional>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "cpu_test.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using cards::cpu::kMaxLengthResends;
using sim::Fault;

// 00 B0 00 00 00: READ BINARY of the file, expecting 0 bytes.
const Bytes kReadExpectingNothing = hex("00 00 05 00 B0 00 00 00 B5");
// Nine header bytes, the block, and the check byte. The length field 0E is 14: the five header
// bytes from 20 on plus the nine of the block. The header alone gives A5, and the block's own
// exclusive or is 0, so a check byte over the whole frame is A5 too.
const Bytes kFirstRead = hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 B5 A5");
// The same block with PCB 40 and expected length 10, its last byte worked out again: 40 xor 05 xor
// B0 xor 10 = E5.
const Bytes kReadResentFor16 = hex("AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 10 E5 A5");
// The card's second information block: the file and 90 00.
const Bytes kFileResponse =
    hex("00 40 12 59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31 90 00 AF");

// Larger than a reply count cut to 8 bits can be, and large enough to hold all 300 bytes of the
// longest reply used below.
constexpr size_t kOut = 300;

using BlockCall = std::function<int16_t(int32_t, int16_t, const uint8_t*, uint8_t*)>;

class CpuBlockTest : public CpuTest {};

// The card answers the first request with 6C 10, meaning 16 bytes are available, and the call
// follows it by itself. The caller sees only the second answer: 3 bytes of prologue, 16 of file,
// 90 00 and the check byte, 22 in all.
TEST_F(CpuBlockTest, WorkedReadOfTheFileIsResentWithTheLengthTheCardAskedFor) {
  Guarded out(kOut);
  ASSERT_EQ(cpu_protocol(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], kFirstRead);
  EXPECT_EQ(frames()[1], kReadResentFor16);
  EXPECT_EQ(out.first(kFileResponse.size()), kFileResponse);
  EXPECT_TRUE(out.written_at_most(kFileResponse.size()));
}

// The model answers 6C 08 to the first block only; the card's own side
// then answers the re-send.
struct ResendCase {
  const char* name;
  Bytes block;
  Bytes resent;
};

// Of the three PCB values only 00 turns into 40; 20 goes to 00 just as 40 does, so the change is
// not a simple flip of bit 40. The block's last byte follows from it: 40 xor 05 xor B0 xor 08 =
// FD, and BD with PCB 00.
TEST_F(CpuBlockTest, ResendChangesThePcbAndTheExpectedLengthOnly) {
  const ResendCase cases[] = {
      {"PCB 00 -> 40", hex("00 00 05 00 B0 00 00 00 B5"),
       hex("AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 08 FD A5")},
      {"PCB 40 -> 00", hex("00 40 05 00 B0 00 00 00 F5"),
       hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 08 BD A5")},
      {"PCB 20 -> 00", hex("00 20 05 00 B0 00 00 00 95"),
       hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 08 BD A5")},
  };
  for (const ResendCase& c : cases) {
    SCOPED_TRACE(c.name);
    reader.clear_requests();
    card().answer_wrong_length(0x08, 1);
    Guarded out(kOut);
    EXPECT_EQ(cpu_protocol(handle, static_cast<int16_t>(c.block.size()), c.block.data(), out.data()), status::kOk);
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(frames()[1], c.resent);
  }
}

// The call reports kOk even though the card ends with a receive-ready block (82) and no data: the
// exchange passes such a block on and does not judge it.
TEST_F(CpuBlockTest, SecondWrongLengthAnswerIsResentFromTheCallersBlock) {
  // The forced 6C 20 asks for 32 bytes; the file has 16, so the card itself
  // answers 6C 10 to that re-send.
  card().answer_wrong_length(0x20, 1);
  Guarded out(kOut);
  ASSERT_EQ(cpu_protocol(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 3u);
  EXPECT_EQ(frames()[1], hex("AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 20 D5 A5"));
  // PCB 40 again, not 00: derived from the caller's block, not the re-send.
  EXPECT_EQ(frames()[2], kReadResentFor16);
  // The card had seen N(S) 1 already and asks for N(S) 0 again.
  EXPECT_EQ(out.first(4), hex("00 82 00 82"));
  EXPECT_TRUE(out.written_at_most(4));
}

// The first answer must not reach the output before the re-send has been built, or the block to be
// derived from would be gone. The second frame shows that the caller's bytes were still intact
// then.
TEST_F(CpuBlockTest, BlockAndOutputMayBeOneBuffer) {
  Bytes buffer(kOut, 0xEE);
  std::copy(kReadExpectingNothing.begin(), kReadExpectingNothing.end(), buffer.begin());
  ASSERT_EQ(cpu_protocol(handle, 9, buffer.data(), buffer.data()), status::kOk);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[1], kReadResentFor16);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 22), kFileResponse);
}

TEST_F(CpuBlockTest, CardThatKeepsAskingForAnotherLengthGetsItsLastAnswerBack) {
  static_assert(kMaxLengthResends >= 2, "two 6C answers in a row must still be followed");
  // A count of -1 keeps the forced answer going without end, so only kMaxLengthResends stops the
  // exchange.
  card().answer_wrong_length(0x10, -1);
  Guarded out(kOut);
  ASSERT_EQ(cpu_protocol(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 1u + kMaxLengthResends);
  for (size_t i = 1; i < frames().size(); ++i) EXPECT_EQ(frames()[i], kReadResentFor16);
  // The card alternates its PCB between 00 and 40, starting with 00. After an odd number of
  // re-sends the last answer therefore has 40, after an even number 00, and its check byte is 3E
  // or 7E to match.
  const Bytes last = (kMaxLengthResends % 2 == 1) ? hex("00 40 02 6C 10 3E") : hex("00 00 02 6C 10 7E");
  EXPECT_EQ(out.first(6), last);
  EXPECT_TRUE(out.written_at_most(6));
}

// The block has neither a PCB nor an expected length to change, so no re-send can be made from it
// and the 6C answer is the result.
TEST_F(CpuBlockTest, OneByteBlockGetsItsWrongLengthAnswerBack) {
  card().answer_wrong_length(0x10, 1);
  const uint8_t block[1] = {0x00};
  Guarded out(kOut);
  ASSERT_EQ(cpu_protocol(handle, 1, block, out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA 21 00 06 20 00 00 00 00 00 AD"));
  EXPECT_EQ(out.first(6), hex("00 00 02 6C 10 7E"));
}

// A wrong-length answer counts only when both status bytes have arrived; here the 6C is present
// but the length to use is not.
TEST_F(CpuBlockTest, ResponseShorterThanItsLenIsCopiedAsReceived) {
  // 00 00 02 6C 10 7E cut to 00 00 02 6C: SW2 never arrived.
  card().answer_wrong_length(0x10, 1);
  reader.inject({.kind = Fault::Kind::kShortData, .keep = 4});
  Guarded out(kOut);
  ASSERT_EQ(cpu_protocol(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  EXPECT_EQ(frames().size(), 1u);
  EXPECT_EQ(out.first(4), hex("00 00 02 6C"));
  EXPECT_TRUE(out.written_at_most(4));
}

// SW1 is found at position LEN + 1: with LEN 2 that is byte 3, but with LEN 0 it would be byte 1.
// The information field must hold at least two bytes before the position is used.
TEST_F(CpuBlockTest, SixCInsideAnInformationFieldTooShortForAStatusWordIsNoWrongLengthAnswer) {
  // LEN 0: byte 1 (6C here) is the PCB, not SW1.
  reader.cpu_slots.fit(1, scripted({{0x21, hex("00 6C 00 6C")}}));
  Guarded out(kOut);
  ASSERT_EQ(sam_protocol(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  EXPECT_EQ(frames().size(), 1u);
  EXPECT_EQ(out.first(4), hex("00 6C 00 6C"));
}

// ---- failure schedules ----

struct ScheduleCase {
  const char* name;
  // Takes the test itself so that plain functions can set up its reader and cards. It runs after
  // fresh cards are in place and old faults are cleared.
  std::function<void(CpuBlockTest&)> arrange;
  // Requests expected on the wire, counting first sends, retries and re-sends together.
  size_t transmissions;
  int16_t result;
  Bytes output;  // on success
};

struct MemberCase {
  const char* name;
  BlockCall call;
  std::vector<ScheduleCase> schedules;
};

void every_receive_fails(CpuBlockTest& t) { t.silence(0, -1); }
// A time-out, a 6C answer, then two bad check bytes.
void failure_wrong_length_two_failures(CpuBlockTest& t) {
  // Schedules run for both card and SAM calls, so both get the forced answer. The cast is
  // unchecked: slot 1 must hold a T1CardModel, as fit_sam(1) provides.
  t.card().answer_wrong_length(0x10, -1);
  if (auto* sam = t.reader.cpu_slots.sam(1)) static_cast<sim::T1CardModel*>(sam)->answer_wrong_length(0x10, -1);
  t.silence(0, 1);
  // Skips two transmissions, the silent one and the one answered with 6C, so the bad check bytes
  // hit the re-send and its retry.
  t.reader.inject({.kind = Fault::Kind::kBadCheck, .after = 2, .times = 2});
}
void status_01_three_times(CpuBlockTest& t) {
  t.reader.inject({.kind = Fault::Kind::kStatus, .status = 0x01, .times = 3});
}

// The limit of three failures belongs to the whole call. A good 6C answer in between does not
// reset it: one time-out, one answer, two bad check bytes make four transmissions, not five. The
// status returned is that of the last failure, here kBadCheckByte.
TEST_F(CpuBlockTest, ThreeFailuresEndTheCallWhateverCameBetween) {
  const std::vector<MemberCase> members = {
      {"cpu_protocol", cpu_protocol,
       {{"every receive fails", every_receive_fails, 3, status::kTimeout, {}},
        {"failure, 6C, two failures", failure_wrong_length_two_failures, 4, status::kBadCheckByte, {}},
        {"status 01 three times", status_01_three_times, 3, status::from_reader_status(0x01), {}}}},
      {"sam_protocol", sam_protocol,
       {{"every receive fails", every_receive_fails, 3, status::kTimeout, {}},
        {"failure, 6C, two failures", failure_wrong_length_two_failures, 4, status::kBadCheckByte, {}},
        {"status 01 three times", status_01_three_times, 3, status::from_reader_status(0x01), {}}}},
      // The pass-through looks at nothing: the 6C answer is its result.
      {"cpu_comres", cpu_comres,
       {{"every receive fails", every_receive_fails, 3, status::kTimeout, {}},
        {"failure, 6C, two failures", failure_wrong_length_two_failures, 2, status::kOk,
         hex("00 40 02 6C 10 3E")},
        {"status 01 three times", status_01_three_times, 3, status::from_reader_status(0x01), {}}}},
  };
  for (const MemberCase& member : members) {
    for (const ScheduleCase& schedule : member.schedules) {
      SCOPED_TRACE(std::string(member.name) + ": " + schedule.name);
      // New cards for each schedule, because the block number and an endless forced answer would
      // carry over from the one before.
      insert_fresh_card();
      fit_sam(1);
      // The endless silence of the first schedule would otherwise swallow the requests of those
      // that follow.
      reader.clear_faults();
      schedule.arrange(*this);
      reader.clear_requests();
      Guarded out(kOut);
      EXPECT_EQ(member.call(handle, 9, kReadExpectingNothing.data(), out.data()), schedule.result);
      // Must stop the test on a mismatch, since the next lines index frames 1 and 3.
      ASSERT_EQ(frames().size(), schedule.transmissions);
      // A retry after a failure sends the request it retries, unchanged.
      EXPECT_EQ(frames()[1], frames()[0]);
      // In the four-transmission schedule frame 2 is the re-send with the new length and frame 3
      // its retry, so those two must match each other, not the first request.
      if (schedule.transmissions == 4) {
        EXPECT_EQ(frames()[3], frames()[2]);
      }
      if (schedule.result == status::kOk) {
        EXPECT_EQ(out.first(schedule.output.size()), schedule.output);
        EXPECT_TRUE(out.written_at_most(schedule.output.size()));
      } else {
        EXPECT_TRUE(out.untouched());
      }
    }
  }
}

// ---- check bytes ----

TEST_F(CpuBlockTest, FirstCheckByteOfEachMember) {
  fit_sam(1).answer_wrong_length(0x10, 1);
  const Bytes bad_edc = hex("00 00 05 00 B0 00 00 00 00");
  uint8_t out[kOut];
  int16_t len = 0;
  ASSERT_EQ(cpu_protocol(handle, 9, bad_edc.data(), out), status::kOk);
  ASSERT_EQ(sam_protocol(handle, 9, bad_edc.data(), out), status::kOk);
  ASSERT_EQ(sam_slt_protocol(handle, 0, 9, bad_edc.data(), &len, out), status::kOk);
  ASSERT_EQ(cpu_comres(handle, 9, bad_edc.data(), out), status::kOk);
  ASSERT_EQ(sam_comres(handle, 9, bad_edc.data(), out), status::kOk);
  // The SAM's forced 6C answer: its re-send carries the header-only byte.
  const std::vector<Bytes> expected = {
      hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 A5"),
      hex("AA 21 00 0E 21 00 00 00 00 00 00 05 00 B0 00 00 00 00 11"),
      hex("AA 21 00 0E 21 00 00 00 00 00 40 05 00 B0 00 00 10 E5 A4"),
      hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 10"),
      hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 A5"),
      hex("AA 21 00 0E 21 00 00 00 00 00 00 05 00 B0 00 00 00 00 A4"),
  };
  EXPECT_EQ(frames(), expected);
}

// With a correct last byte the block adds 0 to the check byte, so the difference seen above
// disappears. Slot 0 addresses the same card as cpu_protocol.
TEST_F(CpuBlockTest, WellFormedBlockHasTheSameFirstRequestForEveryMember) {
  uint8_t out[kOut];
  int16_t len = 0;
  ASSERT_EQ(cpu_protocol(handle, 9, kReadExpectingNothing.data(), out), status::kOk);
  const std::vector<Bytes> by_cpu_protocol = frames();
  reader.clear_requests();
  // Two blocks each way: both sides are back at N(S) 0.
  ASSERT_EQ(sam_slt_protocol(handle, 0, 9, kReadExpectingNothing.data(), &len, out), status::kOk);
  EXPECT_EQ(frames(), by_cpu_protocol);
  EXPECT_EQ(frames(), (std::vector<Bytes>{kFirstRead, kReadResentFor16}));
  // 18: the 16 bytes of the file and the two status bytes.
  EXPECT_EQ(len, 0x12);
}

TEST_F(CpuBlockTest, RetryOfASamFirstTransmissionKeepsTheWholeFrameCheckByte) {
  fit_sam(1);
  silence(0, 1);
  uint8_t out[kOut];
  ASSERT_EQ(sam_protocol(handle, 9, kReadExpectingNothing.data(), out), status::kOk);
  // At least two, because the request and its retry may be followed by a re-send for the 6C
  // answer.
  ASSERT_GE(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 21 00 0E 21 00 00 00 00 00 00 05 00 B0 00 00 00 B5 A4"));
  EXPECT_EQ(frames()[1], frames()[0]);
}

// ---- lengths ----

TEST_F(CpuBlockTest, BlockOf250BytesFillsTheLengthByte) {
  // 3 bytes of prologue, 246 of information and 1 check byte. With zeros everywhere else the check
  // byte equals LEN, F6.
  Bytes block(250, 0x00);
  block[2] = 246;
  block[249] = 246;  // its EDC
  uint8_t out[kOut];
  ASSERT_EQ(cpu_protocol(handle, 250, block.data(), out), status::kOk);
  ASSERT_EQ(frames().size(), 1u);
  const Bytes& frame = frames()[0];
  // 9 header bytes, 250 of block and the final check byte. The length field is 5 + 250 = 255, the
  // most one byte holds, which makes 250 the largest block that leaves its high byte at 0.
  ASSERT_EQ(frame.size(), 260u);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 12), hex("AA 21 00 FF 20 00 00 00 00 00 00 F6"));
  EXPECT_EQ(frame[258], 0xF6);
  EXPECT_EQ(frame[259], 0x54);  // the header's check byte; the block's own XOR is 0
}

TEST_F(CpuBlockTest, LengthsOutsideOneTo250AndNullBuffersAreRefusedBeforeSending) {
  static uint8_t b[300] = {};
  static int16_t len = 77;
  const std::array<std::pair<const char*, BlockCall>, 5> calls{{
      {"cpu_protocol", cpu_protocol},
      {"sam_protocol", sam_protocol},
      {"cpu_comres", cpu_comres},
      {"sam_comres", sam_comres},
      {"sam_slt_protocol(1)",
       [](int32_t h, int16_t n, const uint8_t* in, uint8_t* out) { return sam_slt_protocol(h, 1, n, in, &len, out); }},
  }};
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    const BlockCall run = call;
    const CallCase cases[] = {
        {"n = 251", [&](int32_t h) { return run(h, 251, b, b); }, status::kBadLength},
        {"n = 0", [&](int32_t h) { return run(h, 0, b, b); }, status::kBadLength},
        {"n = -1", [&](int32_t h) { return run(h, -1, b, b); }, status::kBadLength},
        {"n = -10", [&](int32_t h) { return run(h, -10, b, b); }, status::kBadLength},
        {"NULL block", [&](int32_t h) { return run(h, 9, nullptr, b); }, status::kNullBuffer},
        {"NULL output", [&](int32_t h) { return run(h, 9, b, nullptr); }, status::kNullBuffer},
        {"NULL block past 250", [&](int32_t h) { return run(h, 251, nullptr, b); }, status::kNullBuffer},
        // With a length of 0 or less the buffers are not used: the length decides.
        {"n = 0, NULL buffers", [&](int32_t h) { return run(h, 0, nullptr, nullptr); }, status::kBadLength},
        {"n = 0, NULL block", [&](int32_t h) { return run(h, 0, nullptr, b); }, status::kBadLength},
        {"n = -1, NULL output", [&](int32_t h) { return run(h, -1, b, nullptr); }, status::kBadLength},
    };
    expect_refused_before_sending(*this, cases);
  }
  EXPECT_EQ(len, 77);
  EXPECT_EQ(sam_slt_protocol(handle, 1, 9, b, nullptr, b), status::kNullBuffer);
  EXPECT_TRUE(frames().empty());
  EXPECT_TRUE(std::all_of(std::begin(b), std::end(b), [](uint8_t v) { return v == 0; }));
}

// ---- counts ----

// The calls count what they copy by the low byte of the reply's length:
// a response longer than 255 bytes would lose its data unseen, so it is
// refused with nothing copied.
TEST_F(CpuBlockTest, ResponsesBeyond255BytesAreRefusedWithNothingCopied) {
  const Bytes select = hex("00 00 11 00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50 BB");
  for (const size_t length : {255, 256, 257, 258, 300}) {
    SCOPED_TRACE(length);
    card().block_reply_length = length;
    const bool fits = length <= 255;
    Guarded passed(kOut);
    EXPECT_EQ(cpu_comres(handle, 9, kReadExpectingNothing.data(), passed.data()),
              fits ? status::kOk : status::kBadLength);
    EXPECT_TRUE(fits ? passed.written_at_most(length) && !passed.written_at_most(length - 1) : passed.untouched());
    if (fits) {
      EXPECT_EQ(passed.first(6), hex("00 00 02 6C 10 7E"));
    }
    insert_fresh_card().block_reply_length = length;
    Guarded exchanged(kOut);
    EXPECT_EQ(cpu_protocol(handle, static_cast<int16_t>(select.size()), select.data(), exchanged.data()),
              fits ? status::kOk : status::kBadLength);
    EXPECT_TRUE(fits ? exchanged.written_at_most(length) : exchanged.untouched());
    insert_fresh_card();
  }
}

// A reply without data is a success, not an error, and the caller's buffer keeps its old content.
TEST_F(CpuBlockTest, EmptyPassThroughReplyWritesNothing) {
  fit_sam(1).block_reply_length = 0;
  Guarded out(kOut);
  ASSERT_EQ(sam_comres(handle, 9, kReadExpectingNothing.data(), out.data()), status::kOk);
  EXPECT_TRUE(out.untouched());
}

TEST_F(CpuBlockTest, SlotProtocolReturnsTheResponseAndItsLen) {
  fit_sam(5);
  // SELECT by name without Le: 90 00 alone.
  const Bytes select = hex("00 00 11 00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50 BB");
  Guarded out(kOut);
  int16_t len = 77;
  ASSERT_EQ(sam_slt_protocol(handle, 5, static_cast<int16_t>(select.size()), select.data(), &len, out.data()),
            status::kOk);
  // The slot number is added to 20 in the fifth header byte, so slot 5 gives 25.
  EXPECT_EQ(frames()[0][4], 0x25);
  EXPECT_EQ(out.first(6), hex("00 00 02 90 00 92"));
  EXPECT_TRUE(out.written_at_most(6));
  // The value comes from the LEN byte of the response, so it counts the information field, not all
  // six bytes written.
  EXPECT_EQ(len, 2);
}

// LEN is the third byte of a response. With two bytes received it is missing and the output
// becomes 0 instead of keeping 77; with three or four it is reported as 2, although the field it
// announces is incomplete. The cut answer is a 6C one without its second status byte, so one
// request is all that is sent.
TEST_F(CpuBlockTest, SlotProtocolLenOutputTakesOnlyAReceivedLenByte) {
  const struct {
    size_t kept;
    int16_t len;
  } cases[] = {{2, 0}, {3, 2}, {4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    // A new SAM for each cut, so that each answer starts again from block number 0.
    fit_sam(1);
    reader.clear_requests();
    reader.inject({.kind = Fault::Kind::kShortData, .keep = c.kept});
    Guarded out(kOut);
    int16_t len = 77;
    ASSERT_EQ(sam_slt_protocol(handle, 1, 9, kReadExpectingNothing.data(), &len, out.data()), status::kOk);
    EXPECT_EQ(frames().size(), 1u);
    EXPECT_EQ(len, c.len);
    EXPECT_TRUE(out.written_at_most(c.kept));
  }
}

}  // namespace
}  // namespace yurn::testing
