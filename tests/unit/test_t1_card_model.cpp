// SPDX-License-Identifier: MIT
// The virtual reader's T=1 card: its answers to blocks passed through
// untouched (cpu_comres), its sequence numbers across blocks, resets and
// power, chaining, its block sizes and its requests for more time, and the
// reader's check of a block request's check byte.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "cpu_test.h"

namespace yurn::testing {
namespace {

// raw_exchange is not told the buffer's size, so the buffer must hold the longest reply. A reply's
// data count is one byte, so that is 255.
constexpr size_t kOut = 300;

// Blocks go to the card as written, without the host's T=1 protocol in between. The tests must
// therefore supply the sequence bits and the check byte (EDC) themselves, and can get them wrong
// on purpose.
class T1CardModelTest : public CpuTest {
 protected:
  // The card's response block to one block, passed through.
  Bytes answer(const Bytes& block) {
    uint8_t out[kOut];
    cards::cpu::Response response;
    EXPECT_EQ(cards::cpu::raw_exchange(handle, 0x20, static_cast<int16_t>(block.size()), block.data(), out, &response),
              status::kOk);
    // Only the bytes the reply delivered are returned; the rest of the buffer is not initialised.
    return Bytes(out, out + response.copied);
  }
};

// A block is NAD, PCB, LEN, the information field and an EDC, the XOR of all before it:
// 05^B0^0C^04 = BD in the first case. Faulty blocks are answered by an R-block, 81 for a wrong EDC
// or a LEN that does not fit and 82 for a wrong N(S).
TEST_F(T1CardModelTest, AnswersEachBlockLikeACardJustReset) {
  const struct {
    const char* name;
    Bytes block;
    Bytes response;
  } cases[] = {
      {"READ BINARY of the last 4 bytes", hex("00 00 05 00 B0 00 0C 04 BD"), hex("00 00 06 45 20 30 31 90 00 F2")},
      {"READ BINARY expecting 0 bytes", hex("00 00 05 00 B0 00 00 00 B5"), hex("00 00 02 6C 10 7E")},
      {"READ BINARY past the file", hex("00 00 05 00 B0 00 10 01 A4"), hex("00 00 02 6B 00 69")},
      {"SELECT of another name", hex("00 00 0A 00 A4 04 00 05 59 55 52 4E 21 9E"), hex("00 00 02 6A 82 EA")},
      {"GET RESPONSE with nothing waiting", hex("00 00 05 00 C0 00 00 10 D5"), hex("00 00 02 69 85 EE")},
      {"unknown instruction", hex("00 00 05 00 CA 00 00 00 CF"), hex("00 00 02 6D 00 6F")},
      {"proprietary class", hex("00 00 05 80 B0 00 00 10 25"), hex("00 00 02 6E 00 6C")},
      {"wrong N(S)", hex("00 40 05 00 B0 00 00 10 E5"), hex("00 82 00 82")},
      {"wrong EDC", hex("00 00 05 00 B0 00 00 10 00"), hex("00 81 00 81")},
      {"LEN beyond the block", hex("00 00 06 00 B0 00 00 10 A6"), hex("00 81 00 81")},
      {"S(IFS request)", hex("00 C1 01 FE 3E"), hex("00 E1 01 FE 1E")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new card expects N(S) 0. On a card that had already answered a block, the next case's PCB
    // of 00 would be out of sequence.
    insert_fresh_card();
    EXPECT_EQ(answer(c.block), c.response);
  }
}

// The card does not send its 16 bytes at once but reports 61 10. Each GET RESPONSE takes eight:
// the first ends in 61 08 for the rest, the second in 90 00. The host's PCB goes 00, 40, 00
// because N(S) alternates with every block.
TEST_F(T1CardModelTest, SelectWithLeLeavesItsAnswerForGetResponse) {
  const Bytes select = hex("00 00 12 00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50 00 B8");
  EXPECT_EQ(answer(select), hex("00 00 02 61 10 73"));
  // Eight bytes now, eight more waiting.
  EXPECT_EQ(answer(hex("00 40 05 00 C0 00 00 08 8D")), hex("00 40 0A 6F 0E 84 0C 59 55 52 4E 61 08 DA"));
  EXPECT_EQ(answer(hex("00 00 05 00 C0 00 00 08 CD")), hex("00 00 0A 2E 53 49 4D 2E 41 50 50 90 00 8C"));
}

// Sequence numbers are single bits, so one command and its answer move both from 0 to 1. An
// R-block carries no N(S) and leaves the host's number alone.
TEST_F(T1CardModelTest, SequenceNumbersFollowTheBlocksAndStartAfreshOnResetAndPowerOff) {
  EXPECT_EQ(answer(hex("00 00 05 00 B0 00 00 00 B5")), hex("00 00 02 6C 10 7E"));
  EXPECT_EQ(card().expected_host_sequence(), 1);
  EXPECT_EQ(card().card_sequence(), 1);
  // The host asks again for the last response.
  EXPECT_EQ(answer(hex("00 90 00 90")), hex("00 00 02 6C 10 7E"));
  EXPECT_EQ(card().expected_host_sequence(), 1);

  uint8_t atr[YURN_MAX_ANSWER_TO_RESET];
  ASSERT_EQ(cpu_reset(handle, atr), status::kOk);
  EXPECT_EQ(card().expected_host_sequence(), 0);
  // The same block as at the start, with N(S) 0. It is accepted only because the reset took the
  // expected number back from 1, and it moves the numbers on again, so the zeros after the
  // power-down are not left over from the reset.
  EXPECT_EQ(answer(hex("00 00 05 00 B0 00 00 00 B5")), hex("00 00 02 6C 10 7E"));
  ASSERT_EQ(sam_power_down(handle), status::kOk);
  EXPECT_EQ(card().expected_host_sequence(), 0);
  EXPECT_EQ(card().card_sequence(), 0);
}

TEST_F(T1CardModelTest, PowerReachesTheSams) {
  sim::T1CardModel& sam = fit_sam(3);
  const Bytes block = hex("00 00 05 00 B0 00 00 00 B5");
  uint8_t out[kOut];
  int16_t len = 0;
  ASSERT_EQ(sam_slt_protocol(handle, 3, 9, block.data(), &len, out), status::kOk);
  // Two toggles of one bit give 0 again, so this zero does not show a restart. The single block
  // sent later leaves 1, which makes the zero after the power-down meaningful.
  EXPECT_EQ(sam.card_sequence(), 0);  // two blocks answered
  ASSERT_EQ(sam_power_on(handle), status::kOk);
  // 0x23 addresses the SAM in slot 3, as 0x20 addresses the main card.
  ASSERT_EQ(cards::cpu::raw_exchange(handle, 0x23, 9, block.data(), out), status::kOk);
  EXPECT_EQ(sam.card_sequence(), 1);
  ASSERT_EQ(sam_power_down(handle), status::kOk);
  EXPECT_EQ(sam.card_sequence(), 0);
}

// Block sequences in, blocks out: chaining, the card's IFSC and IFSD,
// lost blocks on either side, and the card asking for more time.
TEST_F(T1CardModelTest, AnswersEachBlockOfASequence) {
  // One byte more than an IFSC of 32 allows. The zeros add nothing to the XOR, so the EDC equals
  // LEN, 0x21.
  const Bytes kZeros33 = [] {
    Bytes block = hex("00 00 21");
    block.resize(3 + 33, 0x00);
    block.push_back(0x21);
    return block;
  }();
  // Bit 0x20 of the PCB says that more blocks follow. With a block size of 8, the 16 file bytes
  // and 90 00 come as 8, 8 and 2 bytes under PCBs 20, 60 and 00. The host's R-block steers this:
  // 81, with N(R) 0, gets the first piece again, and 90, with N(R) 1, gets the next. In the S(WTX)
  // case the repeated request does not count as one of the two.
  const struct {
    const char* name;
    // Changes the card before its first block; null leaves it as it comes.
    std::function<void(sim::T1CardModel&)> prepare;
    std::vector<std::pair<Bytes, Bytes>> blocks;  // sent, answered
  } cases[] = {
      {"a chained command is acknowledged, then answered whole", nullptr,
       {{hex("00 20 0A 00 A4 04 00 0C 59 55 52 4E 2E B8"), hex("00 90 00 90")},
        {hex("00 40 08 53 49 4D 2E 41 50 50 00 70"), hex("00 00 02 61 10 73")}}},
      {"an information field beyond the IFSC of 32 is refused", nullptr, {{kZeros33, hex("00 82 00 82")}}},
      {"an IFSC of 64 from the answer to reset takes it",
       [](sim::T1CardModel& card) { card.answer_to_reset = hex("3B 80 80 11 40"); },
       {{kZeros33, hex("00 00 02 6D 00 6F")}}},
      {"S(IFS) sets the card's block size; a longer answer comes in a chain", nullptr,
       {{hex("00 C1 01 08 C8"), hex("00 E1 01 08 E8")},
        {hex("00 00 05 00 B0 00 00 10 A5"), hex("00 20 08 59 55 52 4E 2D 53 49 4D 42")},
        {hex("00 81 00 81"), hex("00 20 08 59 55 52 4E 2D 53 49 4D 42")},
        {hex("00 90 00 90"), hex("00 60 08 20 46 49 4C 45 20 30 31 6F")},
        {hex("00 80 00 80"), hex("00 00 02 90 00 92")}}},
      {"S(IFS) of 0 is refused", nullptr, {{hex("00 C1 01 00 C0"), hex("00 82 00 82")}}},
      {"S(RESYNCH) starts the block size afresh", nullptr,
       {{hex("00 C1 01 08 C8"), hex("00 E1 01 08 E8")},
        {hex("00 C0 00 C0"), hex("00 E0 00 E0")},
        {hex("00 00 05 00 B0 00 00 10 A5"),
         hex("00 00 12 59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31 90 00 EF")}}},
      {"the card's answer lost: the host's R-block gets it again", nullptr,
       {{hex("00 00 05 00 B0 00 0C 04 BD"), hex("00 00 06 45 20 30 31 90 00 F2")},
        {hex("00 81 00 81"), hex("00 00 06 45 20 30 31 90 00 F2")}}},
      {"the host's block lost: the card asks for it", nullptr,
       {{hex("00 00 05 00 B0 00 0C 04 BD"), hex("00 00 06 45 20 30 31 90 00 F2")},
        {hex("00 91 00 91"), hex("00 92 00 92")}}},
      {"S(WTX) requests before the answer; an R-block meanwhile repeats the request",
       [](sim::T1CardModel& card) { card.ask_for_more_time(2, 5); },
       {{hex("00 00 05 00 B0 00 0C 04 BD"), hex("00 C3 01 05 C7")},
        {hex("00 E3 01 05 E7"), hex("00 C3 01 05 C7")},
        {hex("00 82 00 82"), hex("00 C3 01 05 C7")},
        {hex("00 E3 01 05 E7"), hex("00 00 06 45 20 30 31 90 00 F2")}}},
      {"an S(WTX response) nobody asked for is refused", nullptr, {{hex("00 E3 01 05 E7"), hex("00 82 00 82")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All blocks of a case go to this one card, since each answer depends on the blocks before it.
    sim::T1CardModel& card = insert_fresh_card();
    // Calling an empty std::function would throw.
    if (c.prepare) c.prepare(card);
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      SCOPED_TRACE("block " + std::to_string(i + 1));
      EXPECT_EQ(answer(c.blocks[i].first), c.blocks[i].second);
    }
  }
}

// The reader accepts two check bytes. One covers only the bytes before the block, AA^21^0E^20 =
// A5, the other the whole frame, A5^05^B0 = 10. The block's own EDC is wrong on purpose: with the
// right one, B5, the block would XOR to 0 and both check bytes would be the same.
TEST_F(T1CardModelTest, ReaderRefusesABlockRequestWithNeitherCheckByte) {
  const Bytes header_only = hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 A5");
  const Bytes whole_frame = hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 10");
  const Bytes neither = hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 00 11");
  // Byte 1 of a reply is the reader's status. It is 0 despite the block's wrong EDC, which is the
  // card's to judge and not the reader's.
  EXPECT_EQ(reader.answer_frame(header_only)[1], 0x00);
  EXPECT_EQ(reader.answer_frame(whole_frame)[1], 0x00);
  EXPECT_EQ(reader.answer_frame(neither), hex("55 8A 00 00 DF"));
}

}  // namespace
}  // namespace yurn::testing
