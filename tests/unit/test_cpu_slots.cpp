// SPDX-License-Identifier: MIT
// Resets, speed codes, SAM power and selection, and the slot numbers of
// the slot-numbered calls: exact frames, attempts, counts and what each
// output holds after success and failure.
#include <cstdint>
#include <optional>
#include <vector>

#include "cpu_test.h"

namespace yurn::testing {
namespace {

using sim::Fault;

// The model's answer to reset, "YURNCPU1" in its historical bytes.
const Bytes kAnswerToReset = hex("3B 88 01 59 55 52 4E 43 50 55 31 EE");
// Byte 4 is the card type, 0x20 for the main contact slot. Bytes 2 and 3 count the bytes between
// them and the check byte, here 5. The check byte is the XOR of all bytes before it: AA ^ 20 ^ 05
// ^ 20 = AF.
const Bytes kMainContactReset = hex("AA 20 00 05 20 00 00 00 00 AF");
// The third byte counts the five bytes after it, and the last byte is the XOR of the rest: 05 ^ B0
// = B5.
const Bytes kReadExpectingNothing = hex("00 00 05 00 B0 00 00 00 B5");

constexpr size_t kOut = 320;
// Differs from every count the tests expect (0, 12, 0x12, 44), so an output that still holds it
// was not written.
constexpr int16_t kUnwritten = 77;

// The step of 7 is odd, so no value repeats within 256 bytes and a shifted copy shows up as a
// mismatch. The bytes start 1, 8, 15 and wrap at index 37, where 260 becomes 4.
Bytes answer_of(size_t size) {
  Bytes answer(size);
  for (size_t i = 0; i < size; ++i) answer[i] = static_cast<uint8_t>(i * 7 + 1);
  return answer;
}

class CpuSlotsTest : public CpuTest {};

// An accepted slot n goes out as card type 0x20 + n, so slot 5 gives 0x25, while 6 and 255 must be
// refused with no frame sent. The three calls differ in what a refusal does to their outputs.
TEST_F(CpuSlotsTest, SlotNumbersChooseTheCardTypeByteOrAreRefused) {
  // Slots 1 and 5 need a SAM, since the resets and the exchange below must succeed there.
  fit_sam(1);
  fit_sam(5);
  const struct {
    uint8_t slot;
    std::optional<uint8_t> card_type;
  } cases[] = {{0, 0x20}, {1, 0x21}, {5, 0x25}, {6, std::nullopt}, {255, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    const int16_t expected = c.card_type ? status::kOk : status::kBadSlot;
    // Yields the type byte only if exactly one frame went out. No frame and a repeated frame both
    // give nullopt, so an accepted call that sends twice fails the comparison too.
    const auto sent_type = [&] { return frames().size() == 1 ? std::optional<uint8_t>(frames()[0][4]) : std::nullopt; };

    reader.clear_requests();
    EXPECT_EQ(set_card_baud(handle, c.slot, 0x07), expected);
    EXPECT_EQ(sent_type(), c.card_type);
    if (c.card_type) {
      EXPECT_EQ(reader.cpu_slots.speed_codes[c.slot], 0x07);
    }

    reader.clear_requests();
    int16_t count = kUnwritten;
    Guarded answer(kOut);
    EXPECT_EQ(sam_slt_reset(handle, c.slot, &count, answer.data()), expected);
    EXPECT_EQ(sent_type(), c.card_type);
    // A refused slot still sets the count to 0, replacing the 77 stored before the call, while the
    // answer buffer stays as it was.
    EXPECT_EQ(count, c.card_type ? static_cast<int16_t>(kAnswerToReset.size()) : 0);
    EXPECT_EQ(answer.untouched(), !c.card_type);

    reader.clear_requests();
    int16_t len = kUnwritten;
    Guarded out(kOut);
    EXPECT_EQ(sam_slt_protocol(handle, c.slot, 9, kReadExpectingNothing.data(), &len, out.data()), expected);
    // Only the first frame is compared here, so this check, unlike sent_type, does not limit the
    // exchange to one frame.
    EXPECT_EQ(frames().empty() ? std::nullopt : std::optional<uint8_t>(frames()[0][4]), c.card_type);
    // Unlike the reset's count, the length is left alone when the slot is refused: it must still
    // hold 77.
    EXPECT_EQ(len, c.card_type ? 0x12 : kUnwritten);
    EXPECT_EQ(out.untouched(), !c.card_type);
  }
}

TEST_F(CpuSlotsTest, SingleExchangeCallsSendTheirFramesOnce) {
  fit_sam(1);
  int16_t count = 0;
  uint8_t answer[kOut];
  ASSERT_EQ(sam_power_on(handle), status::kOk);
  EXPECT_TRUE(reader.card_powered);
  ASSERT_EQ(sam_power_down(handle), status::kOk);
  EXPECT_FALSE(reader.card_powered);
  ASSERT_EQ(sam_select(handle, 0x5A), status::kOk);
  EXPECT_EQ(reader.cpu_slots.selection, 0x5A);
  ASSERT_EQ(sam_reset(handle, &count, answer), status::kOk);
  ASSERT_EQ(set_card_baud(handle, 0, 0x07), status::kOk);
  // The test itself fits only slot 1, yet setting the speed code of slot 5 must succeed as well.
  ASSERT_EQ(set_card_baud(handle, 5, 0x07), status::kOk);
  ASSERT_EQ(sam_slt_reset(handle, 0, &count, answer), status::kOk);
  EXPECT_EQ(count, static_cast<int16_t>(kAnswerToReset.size()));
  EXPECT_EQ(Bytes(answer, answer + count), kAnswerToReset);
  // The list follows the order of the calls above. A call with a parameter sends it as a sixth
  // counted byte: sam_select gives length 06, data 5A and check byte AA ^ 23 ^ 06 ^ 21 ^ 5A = F4.
  // sam_reset has no slot argument and uses type 0x21, the same as slot 1.
  const std::vector<Bytes> expected = {
      hex("AA B2 00 05 80 00 00 00 00 9D"),
      hex("AA B3 00 05 80 00 00 00 00 9C"),
      hex("AA 23 00 06 21 00 00 00 00 5A F4"),
      hex("AA 20 00 05 21 00 00 00 00 AE"),
      hex("AA 22 00 06 20 00 00 00 00 07 A9"),
      hex("AA 22 00 06 25 00 00 00 00 07 AC"),
      kMainContactReset,
  };
  EXPECT_EQ(frames(), expected);
}

TEST_F(CpuSlotsTest, SingleExchangeCallsMakeOneAttempt) {
  fit_sam(1);
  const CallCase cases[] = {
      {"sam_power_on", [](int32_t h) { return sam_power_on(h); }, status::kTimeout},
      {"sam_power_down", [](int32_t h) { return sam_power_down(h); }, status::kTimeout},
      {"sam_select", [](int32_t h) { return sam_select(h, 1); }, status::kTimeout},
      {"set_card_baud", [](int32_t h) { return set_card_baud(h, 1, 1); }, status::kTimeout},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    reader.clear_requests();
    silence(0, -1);
    EXPECT_EQ(c.run(handle), c.expected);
    // A second frame here would mean that the call repeated itself after the time-out.
    EXPECT_EQ(frames().size(), 1u);
    // Removes the silence before the next case sets its own.
    reader.clear_faults();
  }
}

TEST_F(CpuSlotsTest, SamResetThatFailsMakesOneAttemptAndLeavesCountZero) {
  fit_sam(1);
  const struct {
    const char* name;
    Fault fault;
    int16_t result;
  } cases[] = {
      {"time-out", {.kind = Fault::Kind::kSilent}, status::kTimeout},
      {"reader status", {.kind = Fault::Kind::kStatus, .status = 0x01}, status::from_reader_status(0x01)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reader.clear_requests();
    // A fault without a times value hits one request, as the bad check byte case of cpu_reset
    // shows. A retry would therefore succeed, and both the result and the frame count would give
    // it away.
    reader.inject(c.fault);
    int16_t count = kUnwritten;
    Guarded answer(kOut);
    EXPECT_EQ(sam_reset(handle, &count, answer.data()), c.result);
    EXPECT_EQ(frames().size(), 1u);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(answer.untouched());
  }
}

TEST_F(CpuSlotsTest, EmptySamSlotAnswersNoCard) {
  int16_t count = kUnwritten;
  uint8_t answer[kOut];
  EXPECT_EQ(sam_reset(handle, &count, answer), status::from_reader_status(sim::kStatusNoCard));
  EXPECT_EQ(count, 0);
}

// cpu_reset sends at most four identical frames. Three failures leave the fourth attempt to
// succeed, four use up the attempts and return the last error, and one bad check byte costs a
// single repeat.
TEST_F(CpuSlotsTest, CpuResetTriesFourTimesAtOnce) {
  const struct {
    const char* name;
    Fault fault;
    int16_t result;
    size_t transmissions;
  } cases[] = {
      {"status 01 three times", {.kind = Fault::Kind::kStatus, .status = 0x01, .times = 3}, status::kOk, 4},
      {"status 01 four times", {.kind = Fault::Kind::kStatus, .status = 0x01, .times = 4},
       status::from_reader_status(0x01), 4},
      {"four time-outs", {.kind = Fault::Kind::kSilent, .times = 4}, status::kTimeout, 4},
      {"a bad check byte", {.kind = Fault::Kind::kBadCheck}, status::kOk, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reader.clear_requests();
    // Drops any fault the previous case left over, which would otherwise change this case's number
    // of transmissions.
    reader.clear_faults();
    reader.inject(c.fault);
    Guarded answer(kOut);
    EXPECT_EQ(cpu_reset(handle, answer.data()), c.result);
    ASSERT_EQ(frames().size(), c.transmissions);
    for (const Bytes& frame : frames()) EXPECT_EQ(frame, kMainContactReset);
    if (c.result == status::kOk) {
      EXPECT_EQ(answer.first(kAnswerToReset.size()), kAnswerToReset);
      // cpu_reset reports no length, so the guard is what shows that it stopped after the 12 bytes
      // of the answer.
      EXPECT_TRUE(answer.written_at_most(kAnswerToReset.size()));
    } else {
      EXPECT_TRUE(answer.untouched());
    }
  }
}

TEST_F(CpuSlotsTest, LongAnswersToReset) {
  // cpu_reset copies the whole 16-bit count up to its bound, the SAM resets
  // the low byte of it.
  const Bytes longest = answer_of(YURN_MAX_ANSWER_TO_RESET);
  card().answer_to_reset = longest;
  fit_sam(1, longest);
  Guarded answer(kOut);
  ASSERT_EQ(cpu_reset(handle, answer.data()), status::kOk);
  EXPECT_EQ(answer.first(longest.size()), longest);
  EXPECT_TRUE(answer.written_at_most(longest.size()));

  Guarded sam_answer(kOut);
  int16_t count = 0;
  ASSERT_EQ(sam_reset(handle, &count, sam_answer.data()), status::kOk);
  // The bound's low byte is 44; a length of 300, for example, is 0x012C, whose low byte is 0x2C =
  // 44. The SAM reset must copy just that many bytes as well as report them.
  EXPECT_EQ(count, 44);
  EXPECT_EQ(sam_answer.first(44), Bytes(longest.begin(), longest.begin() + 44));
  EXPECT_TRUE(sam_answer.written_at_most(44));
}

TEST_F(CpuSlotsTest, AnswerToResetBeyondTheBoundIsRefusedWithNothingCopied) {
  for (const size_t length : {YURN_MAX_ANSWER_TO_RESET + 1, 1024}) {
    SCOPED_TRACE(length);
    reader.clear_requests();
    card().answer_to_reset = answer_of(length);
    Guarded answer(kOut);
    EXPECT_EQ(cpu_reset(handle, answer.data()), status::kBadLength);
    EXPECT_EQ(frames().size(), 1u);
    EXPECT_TRUE(answer.untouched());
  }
  // More than the link takes in one reply: a corrupt frame, sent for again
  // until the reset's attempts are used up.
  reader.clear_requests();
  reader.inject({.kind = sim::Fault::Kind::kOversizedLength, .extra = 1025, .times = -1});
  Guarded answer(kOut);
  EXPECT_EQ(cpu_reset(handle, answer.data()), YURN_BAD_CHECK_BYTE);
  EXPECT_EQ(frames().size(), 4u);
  EXPECT_TRUE(answer.untouched());
}

TEST_F(CpuSlotsTest, NullOutputsAreRefusedBeforeSending) {
  // The lambdas below capture nothing, so the variables they use must be static.
  static uint8_t b[kOut];
  static int16_t count = kUnwritten;
  // The slot 9 case expects kNullBuffer rather than kBadSlot: the pointers are checked before the
  // slot number.
  const CallCase cases[] = {
      {"cpu_reset", [](int32_t h) { return cpu_reset(h, nullptr); }, status::kNullBuffer},
      {"sam_reset answer", [](int32_t h) { return sam_reset(h, &count, nullptr); }, status::kNullBuffer},
      {"sam_reset count", [](int32_t h) { return sam_reset(h, nullptr, b); }, status::kNullBuffer},
      {"sam_slt_reset answer", [](int32_t h) { return sam_slt_reset(h, 9, &count, nullptr); }, status::kNullBuffer},
      {"sam_slt_reset count", [](int32_t h) { return sam_slt_reset(h, 1, nullptr, b); }, status::kNullBuffer},
  };
  expect_refused_before_sending(*this, cases);
  // A null answer pointer is refused before the count is cleared, unlike a bad slot, which sets it
  // to 0.
  EXPECT_EQ(count, kUnwritten);
}

}  // namespace
}  // namespace yurn::testing
