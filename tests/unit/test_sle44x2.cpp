// SPDX-License-Identifier: MIT
// SLE4442 / SLE4432 / 2042: argument checks, frames, pieces, protection
// with verification, and the secure code against the card model.
#include <array>
#include <functional>
#include <memory>

#include "card_test.h"
#include "link_param.h"
#include "sim/cards/sle4442_model.h"
#include "sle_scripted_card.h"

namespace yurn::testing {
namespace {

using Model = sim::Sle4442Model;

// Code a fresh model accepts; the code here has three bytes.
const std::array<uint8_t, 3> kDeliveredCode{0xFF, 0xFF, 0xFF};

// Over every link: the same frames, the same results.
class Sle44x2Test : public OverEveryLink<CardTest<Model, Model::Kind::kSle4442>> {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    // The first eight bytes keep the model's own values, which the probes read. XOR with a
    // constant gives each address its own value, such as 0xA5 at 255, so a byte from the wrong
    // cell shows.
    for (size_t i = 8; i < 256; ++i) card().memory()[i] = static_cast<uint8_t>(i ^ 0x5A);
  }
  // Drops the recorded presentation, so that frames()[0] is the first frame of the step under
  // test.
  void present_delivered_code() {
    ASSERT_EQ(csc_4442(handle, 3, kDeliveredCode.data()), 0);
    reader.clear_requests();
  }
};
// Runs each TEST_P of this suite once for every value in kEveryLink, with link_name naming the
// runs.
INSTANTIATE_TEST_SUITE_P(EveryLink, Sle44x2Test, ::testing::ValuesIn(kEveryLink), link_name);

using Case = CallCase;

TEST_P(Sle44x2Test, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  // Static, so that the lambdas need no capture.
  static uint8_t buffer[512] = {};
  // Writes take address 256 as far as the address check goes, and then fail on the count because
  // 256 + 1 exceeds 256; reads refuse 256 as an address. Protection covers addresses 0 to 31 only,
  // so 30 + 3 = 33 is too long. The protection read takes exactly 4 bytes and the code calls
  // exactly 3.
  const Case cases[] = {
      {"srd(-1, 1)", [](int32_t h) { return srd_4442(h, -1, 1, buffer); }, status::kBadAddress},
      {"srd(256, 1)", [](int32_t h) { return srd_4442(h, 256, 1, buffer); }, status::kBadAddress},
      {"srd(255, 2)", [](int32_t h) { return srd_4442(h, 255, 2, buffer); }, status::kBadLength},
      {"srd(0, 0)", [](int32_t h) { return srd_4442(h, 0, 0, buffer); }, status::kBadLength},
      {"srd(0, -1)", [](int32_t h) { return srd_4442(h, 0, -1, buffer); }, status::kBadLength},
      {"srd(0, 257)", [](int32_t h) { return srd_4442(h, 0, 257, buffer); }, status::kBadLength},
      {"swr(-1, 1)", [](int32_t h) { return swr_4442(h, -1, 1, buffer); }, status::kBadAddress},
      {"swr(257, 1)", [](int32_t h) { return swr_4442(h, 257, 1, buffer); }, status::kBadAddress},
      {"swr(256, 1) is a count fault", [](int32_t h) { return swr_4442(h, 256, 1, buffer); }, status::kBadLength},
      {"swr(0, 0)", [](int32_t h) { return swr_4442(h, 0, 0, buffer); }, status::kBadLength},
      {"swr(100, 157)", [](int32_t h) { return swr_4442(h, 100, 157, buffer); }, status::kBadLength},
      {"prd(3)", [](int32_t h) { return prd_4442(h, 3, buffer); }, status::kBadLength},
      {"prd(5)", [](int32_t h) { return prd_4442(h, 5, buffer); }, status::kBadLength},
      {"pwr(32, 1)", [](int32_t h) { return pwr_4442(h, 32, 1, buffer); }, status::kBadAddress},
      {"pwr(-1, 1)", [](int32_t h) { return pwr_4442(h, -1, 1, buffer); }, status::kBadAddress},
      {"pwr(30, 3)", [](int32_t h) { return pwr_4442(h, 30, 3, buffer); }, status::kBadLength},
      {"pwr(0, 0)", [](int32_t h) { return pwr_4442(h, 0, 0, buffer); }, status::kBadLength},
      {"csc(2)", [](int32_t h) { return csc_4442(h, 2, buffer); }, status::kBadLength},
      {"csc(4)", [](int32_t h) { return csc_4442(h, 4, buffer); }, status::kBadLength},
      {"wsc(2)", [](int32_t h) { return wsc_4442(h, 2, buffer); }, status::kBadLength},
      {"rsc(4)", [](int32_t h) { return rsc_4442(h, 4, buffer); }, status::kBadLength},
  };
  expect_refused_before_sending(*this, cases);
}

TEST_P(Sle44x2Test, LastAddressesAreAccepted) {
  uint8_t byte = 0;
  EXPECT_EQ(srd_4442(handle, 255, 1, &byte), 0);
  EXPECT_EQ(byte, card().memory()[255]);
  // Writes back the byte just read. Without a code the card ignores it, but the call still returns
  // 0.
  EXPECT_EQ(swr_4442(handle, 255, 1, &byte), 0);
  EXPECT_EQ(pwr_4442(handle, 31, 1, &card().memory()[31]), status::kWriteFailed);  // sent, but no code presented
  // One read, one write, and two for pwr: the protect command and the protection read that finds
  // the bit still open.
  ASSERT_EQ(frames().size(), 4u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 79 00 00 00 FF 00 01 4B"));
  // Byte 8 is the low address byte of the protect command.
  EXPECT_EQ(frames()[2][8], 31);
}

// The road of one call: 200 bytes from 0 go as 144 + 56.
TEST_P(Sle44x2Test, ReadOf200BytesSendsExactlyTwoPieces) {
  uint8_t out[200] = {};
  ASSERT_EQ(srd_4442(handle, 0, 200, out), 0);
  ASSERT_EQ(frames().size(), 2u);
  // 0x90 is 144, the largest piece.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 79 00 00 00 00 00 90 25"));
  // Starts at 0x90 = 144, where the first piece ended, and asks for 0x38 = 56.
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 79 00 00 00 90 00 38 1D"));
  EXPECT_EQ(Bytes(out, out + 200), memory(0, 200));
}

TEST_P(Sle44x2Test, WholeMemoryReadLandsAtPieceOffsets) {
  uint8_t out[257] = {};
  // Guard byte behind the 256 asked for.
  out[256] = 0xEE;
  ASSERT_EQ(srd_4442(handle, 0, 256, out), 0);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 79 00 00 00 00 00 90 25"));
  // The rest is 256 - 144 = 112 = 0x70.
  EXPECT_EQ(frames()[1], hex("AA 61 00 07 79 00 00 00 90 00 70 55"));
  EXPECT_EQ(Bytes(out, out + 256), memory(0, 256));
  EXPECT_EQ(out[256], 0xEE);

  reader.clear_requests();
  // Exactly one full piece must not be followed by an empty second one.
  ASSERT_EQ(srd_4442(handle, 0, 144, out), 0);
  EXPECT_EQ(frames().size(), 1u);
}

TEST_P(Sle44x2Test, LongWriteGoesAs144ThenTheRemainder) {
  present_delivered_code();
  Bytes data(150);
  // Wraps to 0x00 at i = 64, but 150 steps stay below 256, so no value occurs twice and a shifted
  // piece would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xC0 + i);
  ASSERT_EQ(swr_4442(handle, 100, 150, data.data()), 0);
  ASSERT_EQ(frames().size(), 2u);
  // 0x95 = 149 counts what lies between the length field and the check byte: 5 bytes up to the
  // address and 144 of data.
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 60 00 95 79 00 00 00 64"));
  // end() - 1 leaves out the check byte.
  EXPECT_EQ(Bytes(frames()[0].begin() + 9, frames()[0].end() - 1), Bytes(data.begin(), data.begin() + 144));
  // 0x0B is 5 + 6 data bytes, and 0xF4 = 244 is 100 + 144.
  EXPECT_EQ(Bytes(frames()[1].begin(), frames()[1].begin() + 9), hex("AA 60 00 0B 79 00 00 00 F4"));
  EXPECT_EQ(Bytes(frames()[1].begin() + 9, frames()[1].end() - 1), Bytes(data.begin() + 144, data.end()));
  for (const Bytes& frame : frames()) EXPECT_EQ(xor_of(frame), 0);
  EXPECT_EQ(memory(100, 150), data);
}

TEST_P(Sle44x2Test, FailedSecondPieceLeavesTheFirstDone) {
  // The first piece succeeds and the second gets status 0x99.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  uint8_t out[256];
  std::fill(std::begin(out), std::end(out), 0xEE);
  EXPECT_EQ(srd_4442(handle, 0, 256, out), -0x99);
  EXPECT_EQ(frames().size(), 2u);
  EXPECT_EQ(Bytes(out, out + 144), memory(0, 144));
  // The 112 bytes of the failed piece keep their fill.
  EXPECT_EQ(Bytes(out + 144, out + 256), Bytes(112, 0xEE));
}

TEST_P(Sle44x2Test, CodeFramesCarryTheBytesInTheCallersOrder) {
  const uint8_t code[3] = {0x12, 0x34, 0x56};
  // Refused because the card still has FF FF FF. Only the frames matter in this test.
  EXPECT_EQ(csc_4442(handle, 3, code), -kRefused);
  // Returns 0 although no code was accepted before; ChangingTheCodeNeedsACorrectPresentation shows
  // that the card then keeps its old code.
  EXPECT_EQ(wsc_4442(handle, 3, code), 0);
  uint8_t out[4] = {};
  EXPECT_EQ(prd_4442(handle, 4, out), 0);
  EXPECT_EQ(rsc_4442(handle, 3, out), 0);
  int16_t counter = 0;
  EXPECT_EQ(rsct_4442(handle, &counter), 0);
  ASSERT_EQ(frames().size(), 5u);
  EXPECT_EQ(frames()[0], hex("AA 64 00 08 79 00 00 00 00 12 34 56 CF"));
  // The code has its own write command 0x66 here, while the SLE4428 writes it as memory with 0x60.
  EXPECT_EQ(frames()[1], hex("AA 66 00 08 79 00 00 00 00 12 34 56 CD"));
  EXPECT_EQ(frames()[2], hex("AA 74 00 07 79 00 00 00 00 00 04 A4"));
  // Asks for 4 bytes although the caller wants 3, since the error counter comes first in the
  // reply.
  EXPECT_EQ(frames()[3], hex("AA 65 00 07 79 00 00 00 00 00 04 B5"));
  EXPECT_EQ(frames()[4], hex("AA 67 00 07 79 00 00 00 00 00 04 B7"));
}

TEST_P(Sle44x2Test, ReadCodeSkipsTheErrorCounterByte) {
  // A scripted card answers command 0x65 with a counter of 07 followed by the code. Only the last
  // three may reach the caller.
  insert(scripted({{0x65, {0x07, 0x12, 0x34, 0x56}}}));
  // The fourth byte is a guard: copying the whole reply would overwrite it.
  uint8_t out[4] = {0, 0, 0, 0xEE};
  ASSERT_EQ(rsc_4442(handle, 3, out), 0);
  EXPECT_EQ(Bytes(out, out + 4), hex("12 34 56 EE"));
}

TEST_P(Sle44x2Test, ShortReplyIsAFailedReadAndLeavesTheBufferAlone) {
  // 2 and 1 bytes where 4 are asked for. The length has to be checked before copying, or part of a
  // reply would land in the buffer.
  insert(scripted({{0x65, {0x07, 0x12}}, {0x74, {0x00}}}));
  uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(rsc_4442(handle, 3, out), status::kReadFailed);
  EXPECT_EQ(prd_4442(handle, 4, out), status::kReadFailed);
  EXPECT_EQ(Bytes(out, out + 4), hex("EE EE EE EE"));
}

TEST_P(Sle44x2Test, ErrorCounterCountsAllEightBits) {
  // The result is the number of set bits, wherever they stand: 0x05 gives 2 and 0x80 gives 1.
  const std::pair<uint8_t, int16_t> cases[] = {{0x07, 3}, {0x00, 0}, {0xFF, 8}, {0x05, 2}, {0x80, 1}};
  for (const auto& [byte, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(byte));
    // Sets the model's counter directly, since wrong presentations could not produce values like
    // 0x80.
    card().error_counter() = byte;
    int16_t counter = -1;
    ASSERT_EQ(rsct_4442(handle, &counter), 0);
    EXPECT_EQ(counter, expected);
  }
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  // Stays 77, because the variable is written only after a good read.
  int16_t untouched = 77;
  EXPECT_EQ(rsct_4442(handle, &untouched), -0x99);
  EXPECT_EQ(untouched, 77);
}

TEST_P(Sle44x2Test, ProtectingVerifiesBitsThenBytes) {
  present_delivered_code();
  const Bytes held = memory(8, 4);
  // Three steps: protect with 0x75, read the protection bits with 0x74, then read the bytes back
  // with 0x61. Success needs all three.
  ASSERT_EQ(pwr_4442(handle, 8, 4, held.data()), 0);
  ASSERT_EQ(frames().size(), 3u);
  // The length 09 is 5 + 4 data bytes, and the address is 8.
  EXPECT_EQ(Bytes(frames()[0].begin(), frames()[0].begin() + 9), hex("AA 75 00 09 79 00 00 00 08"));
  EXPECT_EQ(frames()[1], hex("AA 74 00 07 79 00 00 00 00 00 04 A4"));
  EXPECT_EQ(frames()[2], hex("AA 61 00 07 79 00 00 00 08 00 04 B9"));
  uint8_t protection[4] = {};
  ASSERT_EQ(prd_4442(handle, 4, protection), 0);
  // A cleared bit means protected, and the lowest address has the highest bit: address 8 is bit 7,
  // address 11 is bit 4.
  EXPECT_EQ(protection[1], 0x0F);  // bits 7..4 of byte 1: addresses 8..11

  // Protected bytes keep what they hold.
  const uint8_t other[4] = {1, 2, 3, 4};
  // Returns 0 although the card keeps its data, so the memory has to be compared.
  ASSERT_EQ(swr_4442(handle, 8, 4, other), 0);
  EXPECT_EQ(memory(8, 4), held);
}

TEST_P(Sle44x2Test, ProtectingWithOtherDataFailsWithoutReadingBytesBack) {
  present_delivered_code();
  // Cells 20 and 21 hold 0x4E and 0x4F, so neither matches. The card protects nothing, and the
  // open bits end the call before the byte read.
  const uint8_t wrong[2] = {0x00, 0x00};
  EXPECT_EQ(pwr_4442(handle, 20, 2, wrong), status::kWriteFailed);
  EXPECT_EQ(frames().size(), 2u);  // protect, protection read
}

TEST_P(Sle44x2Test, ProtectingReportsAFailedCheckReadAsReadFailed) {
  present_delivered_code();
  const Bytes held = memory(8, 2);
  // The protect command passes and the protection read fails. A failed check becomes kReadFailed
  // and its own status 0x99 is not handed on.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 1});
  EXPECT_EQ(pwr_4442(handle, 8, 2, held.data()), status::kReadFailed);
  // Now both earlier steps pass and the byte read fails. Each step takes fresh addresses, so
  // earlier protection plays no part.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99, .after = 2});
  EXPECT_EQ(pwr_4442(handle, 10, 2, memory(10, 2).data()), status::kReadFailed);
  // Without .after the protect command itself fails, and only then does the reader's status reach
  // the caller.
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
  EXPECT_EQ(pwr_4442(handle, 12, 2, memory(12, 2).data()), -0x99);
}

TEST_P(Sle44x2Test, ProtectingFailsWhenTheBytesReadBackDiffer) {
  // A script is needed to get bits that all say protected together with a byte that differs: 0x99
  // against 0x33.
  insert(scripted({{0x74, {0x00, 0x00, 0x00, 0x00}}, {0x61, {0x11, 0x22, 0x99}}}));
  const uint8_t data[3] = {0x11, 0x22, 0x33};
  EXPECT_EQ(pwr_4442(handle, 0, 3, data), status::kWriteFailed);
  // All three requests go out, so the failure comes from comparing the bytes and not from the
  // bits.
  EXPECT_EQ(frames().size(), 3u);
}

TEST_P(Sle44x2Test, CardNeedsTheCodeBeforeItChangesAnything) {
  const Bytes before = memory(40, 2);
  const uint8_t data[2] = {0x01, 0x02};
  // The status is 0 in spite of the missing code; the memory shows that the card ignored the
  // write.
  ASSERT_EQ(swr_4442(handle, 40, 2, data), 0);
  EXPECT_EQ(memory(40, 2), before);
  uint8_t shown[3] = {0xEE, 0xEE, 0xEE};
  // The code reads as zeros until it has been presented, also with status 0.
  ASSERT_EQ(rsc_4442(handle, 3, shown), 0);
  EXPECT_EQ(Bytes(shown, shown + 3), hex("00 00 00"));

  present_delivered_code();
  ASSERT_EQ(swr_4442(handle, 40, 2, data), 0);
  EXPECT_EQ(memory(40, 2), Bytes(data, data + 2));
  ASSERT_EQ(rsc_4442(handle, 3, shown), 0);
  EXPECT_EQ(Bytes(shown, shown + 3), hex("FF FF FF"));
}

TEST_P(Sle44x2Test, ThreeWrongCodesLockTheCard) {
  const uint8_t wrong[3] = {1, 2, 3};
  int16_t counter = 0;
  // Starts at 2 because the first wrong code has already used one of three tries.
  for (int16_t left = 2; left >= 0; --left) {
    EXPECT_EQ(csc_4442(handle, 3, wrong), -kRefused);
    ASSERT_EQ(rsct_4442(handle, &counter), 0);
    EXPECT_EQ(counter, left);
  }
  // With no tries left the right code is refused as well.
  EXPECT_EQ(csc_4442(handle, 3, kDeliveredCode.data()), -kRefused);
}

TEST_P(Sle44x2Test, RightCodeRestoresTheCounter) {
  const uint8_t wrong[3] = {1, 2, 3};
  ASSERT_EQ(csc_4442(handle, 3, wrong), -kRefused);
  // Leaves one try, so the right code still gets through and sets the counter back to 3.
  ASSERT_EQ(csc_4442(handle, 3, wrong), -kRefused);
  ASSERT_EQ(csc_4442(handle, 3, kDeliveredCode.data()), 0);
  int16_t counter = 0;
  ASSERT_EQ(rsct_4442(handle, &counter), 0);
  EXPECT_EQ(counter, 3);
}

TEST_P(Sle44x2Test, ChangingTheCodeNeedsACorrectPresentation) {
  const uint8_t fresh[3] = {0x12, 0x34, 0x56};
  ASSERT_EQ(wsc_4442(handle, 3, fresh), 0);
  // Looks into the model, since the call reported success without changing the code.
  EXPECT_EQ(Bytes(card().code().begin(), card().code().end()), hex("FF FF FF"));

  present_delivered_code();
  ASSERT_EQ(wsc_4442(handle, 3, fresh), 0);
  ASSERT_EQ(turn_off(handle), 0);  // forgets the presentation
  // This refusal uses up one try, which leaves enough for the new code below.
  EXPECT_EQ(csc_4442(handle, 3, kDeliveredCode.data()), -kRefused);
  EXPECT_EQ(csc_4442(handle, 3, fresh), 0);
}

TEST_P(Sle44x2Test, Sle4432WritesWithoutACodeAndHasNoSecurityMemory) {
  insert(std::make_unique<Model>(Model::Kind::kSle4432));
  const uint8_t data[2] = {0x01, 0x02};
  uint8_t back[2] = {};
  ASSERT_EQ(swr_4432(handle, 40, 2, data), 0);
  ASSERT_EQ(srd_4432(handle, 40, 2, back), 0);
  EXPECT_EQ(Bytes(back, back + 2), Bytes(data, data + 2));
  int16_t counter = 0;
  // The card answers that it does not know the command, and that status comes back negated like
  // any other.
  EXPECT_EQ(rsct_4442(handle, &counter), -sim::kStatusUnknownCommand);
}

// Second names are the same operation: same frames, same result.
TEST_P(Sle44x2Test, SecondNamesActAsTheirFirstName) {
  static uint8_t buffer[300] = {};
  static int16_t counter = 0;
  using Call = std::function<int16_t(int32_t)>;
  // The reads take 150 bytes, above the 144 of one piece, so the names are compared on split calls
  // too.
  const std::pair<Call, Call> pairs[] = {
      {[](int32_t h) { return srd_4442(h, 5, 150, buffer); }, [](int32_t h) { return srd_4432(h, 5, 150, buffer); }},
      {[](int32_t h) { return srd_4442(h, 5, 150, buffer); }, [](int32_t h) { return srd_2042(h, 5, 150, buffer); }},
      {[](int32_t h) { return swr_4442(h, 9, 3, buffer); }, [](int32_t h) { return swr_4432(h, 9, 3, buffer); }},
      {[](int32_t h) { return swr_4442(h, 9, 3, buffer); }, [](int32_t h) { return swr_2042(h, 9, 3, buffer); }},
      {[](int32_t h) { return prd_4442(h, 4, buffer); }, [](int32_t h) { return prd_4432(h, 4, buffer); }},
      {[](int32_t h) { return prd_4442(h, 4, buffer); }, [](int32_t h) { return prd_2042(h, 4, buffer); }},
      {[](int32_t h) { return pwr_4442(h, 1, 2, buffer); }, [](int32_t h) { return pwr_4432(h, 1, 2, buffer); }},
      {[](int32_t h) { return pwr_4442(h, 1, 2, buffer); }, [](int32_t h) { return pwr_2042(h, 1, 2, buffer); }},
      {[](int32_t h) { return csc_4442(h, 3, buffer); }, [](int32_t h) { return csc_2042(h, 3, buffer); }},
      {[](int32_t h) { return wsc_4442(h, 3, buffer); }, [](int32_t h) { return wsc_2042(h, 3, buffer); }},
      {[](int32_t h) { return rsc_4442(h, 3, buffer); }, [](int32_t h) { return rsc_2042(h, 3, buffer); }},
      {[](int32_t h) { return rsct_4442(h, &counter); }, [](int32_t h) { return rsct_2042(h, &counter); }},
      {[](int32_t h) { return chk_4442(h); }, [](int32_t h) { return chk_4432(h); }},
  };
  for (size_t i = 0; i < std::size(pairs); ++i) {
    SCOPED_TRACE(i);
    const int16_t first = pairs[i].first(handle);
    // Kept as a copy, because the requests are cleared before the second name runs.
    const std::vector<Bytes> first_frames = frames();
    reader.clear_requests();
    // Both calls run on the same card one after the other, so the second meets whatever state the
    // first left.
    EXPECT_EQ(pairs[i].second(handle), first);
    EXPECT_EQ(frames(), first_frames);
    // Two calls that both send nothing would also compare equal; this rules that out.
    EXPECT_FALSE(first_frames.empty());
    reader.clear_requests();
  }
}

}  // namespace
}  // namespace yurn::testing
