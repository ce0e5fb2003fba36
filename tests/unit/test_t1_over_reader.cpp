// SPDX-License-Identifier: MIT
// The host's T=1 protocol driving the virtual CPU card through the
// reader's pass-through block exchange, as the PC/SC driver does: the card's
// IFSC from its answer to reset, the IFSD announced, chaining both ways,
// the card asking for more time, and damaged or missing replies.
#include <algorithm>
#include <vector>

#include "cards/cpu/block_exchange.h"
#include "cpu_test.h"
#include "cards/cpu/t1_protocol.h"
#include "sim/card_catalog.h"

namespace yurn::testing {
namespace {

constexpr uint8_t kMainContact = 0x20;

// Response data followed by 90 00.
Bytes then_ok(Bytes data) {
  data.push_back(0x90);
  data.push_back(0x00);
  return data;
}

const Bytes kSelect = hex("00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50 00");
const Bytes kGetResponse = hex("00 C0 00 00 10");
const Bytes kReadFile = hex("00 B0 00 00 10");
const Bytes kRead256 = hex("00 B0 00 00 00");

class T1OverReaderTest : public CpuTest {
 protected:
  cards::cpu::BlockLink link() {
    return [this](std::span<const uint8_t> block, Bytes& answer) {
      return cards::cpu::exchange_through_reader(handle, kMainContact, block, answer);
    };
  }

  // Resets the card and starts the protocol at the IFSC it announces.
  void power_up(cards::cpu::T1Protocol& t1) {
    uint8_t atr[YURN_MAX_ANSWER_TO_RESET];
    ASSERT_EQ(cpu_reset(handle, atr), status::kOk);
    const Bytes& announced = card().answer_to_reset;
    ASSERT_TRUE(std::equal(announced.begin(), announced.end(), atr));
    t1.start(cards::cpu::ifsc_from_atr(announced));
    reader.clear_requests();
  }

  Bytes transmit(cards::cpu::T1Protocol& t1, const Bytes& apdu) {
    Bytes response;
    EXPECT_TRUE(t1.transmit(apdu, response));
    return response;
  }

  // The block requests the reader received.
  std::vector<Bytes> block_frames() const {
    std::vector<Bytes> out;
    for (const Bytes& frame : frames()) {
      if (frame.size() > 1 && frame[1] == 0x21) out.push_back(frame);
    }
    return out;
  }
};

TEST_F(T1OverReaderTest, SelectsReadsAndTakesALongAnswerInAChain) {
  cards::cpu::T1Protocol t1(link());
  power_up(t1);
  ASSERT_TRUE(t1.negotiate_ifsd(254));
  EXPECT_EQ(card().ifsd(), cards::cpu::kLargestIfsd);

  EXPECT_EQ(transmit(t1, kSelect), hex("61 10"));
  EXPECT_EQ(transmit(t1, kGetResponse),
            hex("6F 0E 84 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50 90 00"));
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));

  Bytes file(600);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  card().application.file = file;
  EXPECT_EQ(transmit(t1, kRead256), then_ok(Bytes(file.begin(), file.begin() + 256)));

  const std::vector<Bytes> blocks = block_frames();
  ASSERT_EQ(blocks.size(), 6u);  // S(IFS), four commands, the acknowledgement in the chain
  EXPECT_EQ(blocks[0], hex("AA 21 00 0A 20 00 00 00 00 00 C1 01 FB 3B A1"));
  EXPECT_EQ(blocks[5], hex("AA 21 00 09 20 00 00 00 00 00 80 00 80 A2"));
}

TEST_F(T1OverReaderTest, ACommandLongerThanTheIfscGoesInAChain) {
  cards::cpu::T1Protocol t1(link());
  power_up(t1);
  ASSERT_EQ(card().ifsc(), 32);
  // SELECT of a 95-byte name nobody has: 100 bytes, four blocks.
  Bytes select = hex("00 A4 04 00 5F");
  select.resize(100, 'Y');
  EXPECT_EQ(transmit(t1, select), hex("6A 82"));
  const std::vector<Bytes> blocks = block_frames();
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(Bytes(blocks[0].begin(), blocks[0].begin() + 12), hex("AA 21 00 29 20 00 00 00 00 00 20 20"));
  EXPECT_EQ(Bytes(blocks[3].begin(), blocks[3].begin() + 12), hex("AA 21 00 0D 20 00 00 00 00 00 40 04"));
  // Both sides stay in step for the next command.
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
}

TEST_F(T1OverReaderTest, AnswersTheCardsRequestsForMoreTime) {
  card().ask_for_more_time(2, 3);
  cards::cpu::T1Protocol t1(link());
  power_up(t1);
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
  const std::vector<Bytes> blocks = block_frames();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1], hex("AA 21 00 0A 20 00 00 00 00 00 E3 01 03 E1 A1"));
  EXPECT_EQ(blocks[2], blocks[1]);
}

TEST_F(T1OverReaderTest, TheCatalogueCardThatAsksForMoreTimeDoesSoBeforeEveryAnswer) {
  insert(sim::make_card("cpu-wtx"));
  cards::cpu::T1Protocol t1(link());
  uint8_t atr[YURN_MAX_ANSWER_TO_RESET];
  ASSERT_EQ(cpu_reset(handle, atr), status::kOk);
  t1.start(cards::cpu::ifsc_from_atr(atr));
  reader.clear_requests();
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
  const std::vector<Bytes> blocks = block_frames();
  ASSERT_EQ(blocks.size(), 4u);
  const Bytes wait_response = hex("AA 21 00 0A 20 00 00 00 00 00 E3 01 01 E3 A1");
  EXPECT_EQ(blocks[1], wait_response);
  EXPECT_EQ(blocks[3], wait_response);
}

TEST_F(T1OverReaderTest, AsksAgainForADamagedOrMissingAnswer) {
  const struct {
    const char* name;
    sim::Fault fault;
    Bytes r_block;
  } cases[] = {
      {"cut short", {.kind = sim::Fault::Kind::kShortData, .keep = 4},
       hex("AA 21 00 09 20 00 00 00 00 00 81 00 81 A2")},
      {"silent three times", {.kind = sim::Fault::Kind::kSilent, .times = 3},
       hex("AA 21 00 09 20 00 00 00 00 00 82 00 82 A2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    insert_fresh_card();
    cards::cpu::T1Protocol t1(link());
    power_up(t1);
    reader.inject(c.fault);
    EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
    EXPECT_EQ(block_frames().back(), c.r_block);
    EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
  }
}

TEST_F(T1OverReaderTest, AReplyThatKeepsFailingEndsTheCommandAndTheNextOneWorks) {
  cards::cpu::T1Protocol t1(link());
  power_up(t1);
  // Every reply cut to 4 data bytes: the command and the resynchronisation fail.
  card().block_reply_length = 4;
  Bytes response = hex("EE");
  EXPECT_FALSE(t1.transmit(kReadFile, response));
  EXPECT_EQ(response, hex("EE"));
  card().block_reply_length.reset();
  // The card took the S(RESYNCH request)s though their answers were cut:
  // both sides start again from N(S) 0.
  EXPECT_EQ(transmit(t1, kReadFile), then_ok(kFileBytes));
  EXPECT_EQ(block_frames().back(), hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 10 A5 A5"));
}

// UPDATE BINARY writes within the file and nowhere else; the card's image
// is that file, of the size the image gives it.
TEST_F(T1OverReaderTest, UpdateBinaryWritesTheFileThatTheImageHolds) {
  cards::cpu::T1Protocol t1(link());
  power_up(t1);
  ASSERT_EQ(card().load_image(Bytes(40, 0x11)), "");
  EXPECT_EQ(transmit(t1, hex("00 D6 00 26 02 AB CD")), hex("90 00"));
  EXPECT_EQ(transmit(t1, hex("00 D6 00 27 02 AB CD")), hex("6A 84"));  // one byte past the end
  EXPECT_EQ(transmit(t1, hex("00 D6 00 28 01 AB")), hex("6B 00"));     // starts past the end
  EXPECT_EQ(transmit(t1, hex("00 D6 00 00 02 AB")), hex("67 00"));     // Lc says more than follows
  Bytes expected(40, 0x11);
  expected[38] = 0xAB;
  expected[39] = 0xCD;
  EXPECT_EQ(card().save_image(), expected);
  EXPECT_NE(card().load_image(Bytes{}), "");
  EXPECT_NE(card().load_image(Bytes(65537, 0)), "");
  EXPECT_EQ(card().save_image(), expected);
}

}  // namespace
}  // namespace yurn::testing
