// SPDX-License-Identifier: MIT
// The host's T=1 protocol against a scripted card: each case lists the
// blocks the host must send and what the card answers to each (or that
// nothing came back), and the responses the APDUs end with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/cpu/t1_protocol.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// first, first + 1, ... (modulo 256): the filler of the long blocks.
Bytes run(uint8_t first, size_t count) {
  Bytes out(count);
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(first + i);
  return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// One block the host sends and the card's answer (nullopt: none came back).
struct Step {
  Bytes sent;
  std::optional<Bytes> answer;
};
const std::optional<Bytes> kLost = std::nullopt;

// Records what the host sends and answers from the script; past its end
// the link fails.
class ScriptedCard {
 public:
  explicit ScriptedCard(const std::vector<Step>& steps) : steps_(steps) {}

  cards::cpu::BlockLink link() {
    return [this](std::span<const uint8_t> block, Bytes& answer) {
      sent_.emplace_back(block.begin(), block.end());
      if (next_ >= steps_.size() || !steps_[next_].answer) return ++next_, false;
      answer = *steps_[next_++].answer;
      return true;
    };
  }
  const std::vector<Bytes>& sent() const { return sent_; }

 private:
  const std::vector<Step>& steps_;
  std::vector<Bytes> sent_;
  size_t next_ = 0;
};

std::vector<Bytes> sent_blocks(const std::vector<Step>& steps) {
  std::vector<Bytes> out;
  for (const Step& s : steps) out.push_back(s.sent);
  return out;
}

// The 100-byte UPDATE BINARY of the chaining cases: header, Lc 95, data 00..5E.
const Bytes kLongCommand = cat({hex("00 D6 00 00 5F"), run(0x00, 95)});
// A 298-byte answer and its status word.
const Bytes kLongResponse = cat({run(0x00, 298), hex("90 00")});

const Bytes kReadFour = hex("00 B0 00 0C 04");
const Bytes kReadFourI0 = hex("00 00 05 00 B0 00 0C 04 BD");
const Bytes kReadFourI1 = hex("00 40 05 00 B0 00 0C 04 FD");
const Bytes kFourBytes = hex("45 20 30 31 90 00");
const Bytes kFourBytesI0 = hex("00 00 06 45 20 30 31 90 00 F2");
const Bytes kFourBytesI1 = hex("00 40 06 45 20 30 31 90 00 B2");
const Bytes kOkI0 = hex("00 00 02 90 00 92");
const Bytes kOk = hex("90 00");
const Bytes kAck0 = hex("00 80 00 80");
const Bytes kAck1 = hex("00 90 00 90");
const Bytes kResynch = hex("00 C0 00 C0");

struct TransmitCase {
  const char* name;
  uint8_t ifsc;
  std::vector<Bytes> apdus;  // sent in turn
  std::vector<Step> steps;
  std::vector<std::optional<Bytes>> responses;  // per APDU; nullopt: the transmit fails
};

TEST(T1Protocol, ExchangesTheBlocksOfEachCase) {
  const TransmitCase cases[] = {
      {"a short APDU, then another: both N(S) alternate", 32, {kReadFour, kReadFour},
       {{kReadFourI0, kFourBytesI0}, {kReadFourI1, kFourBytesI1}}, {kFourBytes, kFourBytes}},
      {"a 100-byte command chained at IFSC 32", 32, {kLongCommand},
       {{cat({hex("00 20 20 00 D6 00 00 5F"), run(0x00, 27), hex("92")}), kAck1},
        {cat({hex("00 60 20"), run(0x1B, 32), hex("60")}), kAck0},
        {cat({hex("00 20 20"), run(0x3B, 32), hex("60")}), kAck1},
        {hex("00 40 04 5B 5C 5D 5E 40"), kOkI0}},
       {kOk}},
      {"the card's S(IFS request) in a chain sizes the blocks after it", 32, {kLongCommand},
       {{cat({hex("00 20 20 00 D6 00 00 5F"), run(0x00, 27), hex("92")}), hex("00 C1 01 40 80")},
        {hex("00 E1 01 40 A0"), kAck1},
        {cat({hex("00 60 40"), run(0x1B, 64), hex("60")}), kAck0},
        {hex("00 00 04 5B 5C 5D 5E 00"), kOkI0}},
       {kOk}},
      {"an IFSC of 254 still keeps each block within one request", 254, {run(0x00, 300)},
       {{cat({hex("00 20 F6"), run(0x00, 246), hex("D7")}), kAck1},
        {cat({hex("00 40 36"), run(0xF6, 54), hex("77")}), kOkI0}},
       {kOk}},
      {"an invalid IFSC of 0 is taken as 32", 0, {run(0x00, 33)},
       {{cat({hex("00 20 20"), run(0x00, 32), hex("00")}), kAck1}, {hex("00 40 01 20 61"), kOkI0}},
       {kOk}},
      {"a 300-byte response chained at IFSD 251", 32, {hex("00 B0 00 00 00")},
       {{hex("00 00 05 00 B0 00 00 00 B5"), cat({hex("00 20 FB"), run(0x00, 251), hex("20")})},
        {kAck1, hex("00 40 31 FB FC FD FE FF 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 "
                    "16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 90 00 1B")}},
       {kLongResponse}},
      {"S(WTX) before the answer and inside a chained answer", 32, {kReadFour},
       {{kReadFourI0, hex("00 C3 01 05 C7")},
        {hex("00 E3 01 05 E7"), hex("00 20 02 45 20 47")},
        {kAck1, hex("00 C3 01 02 C0")},
        {hex("00 E3 01 02 E0"), hex("00 40 04 30 31 90 00 D5")}},
       {kFourBytes}},
      {"an EDC error: R-block, and the card's block again", 32, {kReadFour},
       {{kReadFourI0, hex("00 00 06 45 20 30 31 90 00 00")}, {hex("00 81 00 81"), kFourBytesI0}}, {kFourBytes}},
      {"a LEN that disagrees with the block: R-block", 32, {kReadFour},
       {{kReadFourI0, hex("00 00 07 45 20 30 31 90 00 F3")}, {hex("00 82 00 82"), kFourBytesI0}}, {kFourBytes}},
      {"a lost block: R-block", 32, {kReadFour}, {{kReadFourI0, kLost}, {hex("00 82 00 82"), kFourBytesI0}},
       {kFourBytes}},
      {"the card's I-block out of sequence: R-block", 32, {kReadFour},
       {{kReadFourI0, kFourBytesI1}, {hex("00 82 00 82"), kFourBytesI0}}, {kFourBytes}},
      {"a lost acknowledgement in a chained answer: R-block again", 32, {kReadFour},
       {{kReadFourI0, hex("00 20 02 45 20 47")}, {kAck1, kLost}, {hex("00 92 00 92"), hex("00 40 04 30 31 90 00 D5")}},
       {kFourBytes}},
      {"N(S) after the card's R-block: the same block again, the next one toggled", 32, {kReadFour, kReadFour},
       {{kReadFourI0, hex("00 81 00 81")}, {kReadFourI0, kFourBytesI0}, {kReadFourI1, kFourBytesI1}},
       {kFourBytes, kFourBytes}},
      {"the card's R-block in a chain asks for the chunk again", 2, {kReadFour},
       {{hex("00 20 02 00 B0 92"), hex("00 81 00 81")},
        {hex("00 20 02 00 B0 92"), kAck1},
        {hex("00 60 02 00 0C 6E"), kAck0},
        {hex("00 00 01 04 05"), kOkI0}},
       {kOk}},
      {"three failures: error, resynchronisation, and the next APDU from N(S) 0", 32, {kReadFour, kReadFour, kReadFour},
       {{kReadFourI0, kFourBytesI0},
        {kReadFourI1, hex("00 40 06 45 20 30 31 90 00 00")},
        {hex("00 91 00 91"), kLost},
        {hex("00 92 00 92"), kLost},
        {kResynch, hex("00 E0 00 E0")},
        {kReadFourI0, kFourBytesI0}},
       {kFourBytes, std::nullopt, kFourBytes}},
      {"a card that never answers: three blocks, three resynchronisations, error", 32, {kReadFour},
       {{kReadFourI0, kLost},
        {hex("00 82 00 82"), kLost},
        {hex("00 82 00 82"), kLost},
        {kResynch, kLost},
        {kResynch, kLost},
        {kResynch, kLost}},
       {std::nullopt}},
  };
  for (const TransmitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCard card(c.steps);
    cards::cpu::T1Protocol t1(card.link());
    t1.start(c.ifsc);
    for (size_t i = 0; i < c.apdus.size(); ++i) {
      SCOPED_TRACE("APDU " + std::to_string(i + 1));
      const Bytes untouched = hex("EE EE");
      Bytes response = untouched;
      const bool ok = t1.transmit(c.apdus[i], response);
      EXPECT_EQ(ok, c.responses[i].has_value());
      EXPECT_EQ(response, c.responses[i].value_or(untouched));
    }
    EXPECT_EQ(card.sent(), sent_blocks(c.steps));
  }
}

// A card that keeps chaining empty blocks: the host gives up instead of
// waiting for the end of the answer for ever.
TEST(T1Protocol, GivesUpOnAChainThatNeverEnds) {
  size_t blocks_sent = 0;
  Bytes last_sent;
  cards::cpu::T1Protocol t1([&](std::span<const uint8_t> block, Bytes& answer) {
    last_sent.assign(block.begin(), block.end());
    // I(0, M) and I(1, M) in turn, each with nothing in it.
    answer = (blocks_sent++ % 2 == 0) ? hex("00 20 00 20") : hex("00 60 00 60");
    if (last_sent == kResynch) answer = hex("00 E0 00 E0");
    return true;
  });
  t1.start(32);
  Bytes response;
  EXPECT_FALSE(t1.transmit(kReadFour, response));
  EXPECT_EQ(last_sent, kResynch);
  // The command, an acknowledgement for each of the 65538 chained blocks
  // an extended response could need, the resynchronisation.
  EXPECT_EQ(blocks_sent, 1u + 65538u + 1u);
}

// A card that asks for more time after every block: the host answers a
// bounded number of requests per step, then treats each further one as a
// failed block, gives up and resynchronises. (Past its patience the
// scripted card goes silent, so an unbounded host ends too, with other
// counts.)
TEST(T1Protocol, GivesUpOnACardThatAsksForTimeForEver) {
  constexpr size_t kPatience = 4 * cards::cpu::kMostCardRequestsPerStep;
  size_t blocks_sent = 0;
  std::vector<Bytes> last_sent;
  cards::cpu::T1Protocol t1([&](std::span<const uint8_t> block, Bytes& answer) {
    ++blocks_sent;
    last_sent.emplace_back(block.begin(), block.end());
    if (last_sent.size() > 4) last_sent.erase(last_sent.begin());
    if (last_sent.back() == kResynch) {
      answer = hex("00 E0 00 E0");
      return true;
    }
    if (blocks_sent > kPatience) return false;
    answer = hex("00 C3 01 01 C3");
    return true;
  });
  t1.start(32);
  Bytes response = hex("EE");
  EXPECT_FALSE(t1.transmit(kReadFour, response));
  EXPECT_EQ(response, hex("EE"));
  // The command, one S(WTX response) per request answered, two R-blocks
  // for the requests that count as failures, the resynchronisation.
  EXPECT_EQ(blocks_sent, 1u + cards::cpu::kMostCardRequestsPerStep + 2u + 1u);
  EXPECT_EQ(last_sent, (std::vector<Bytes>{hex("00 E3 01 01 E3"), hex("00 82 00 82"), hex("00 82 00 82"), kResynch}));
}

TEST(T1Protocol, NegotiatesTheIfsd) {
  const struct {
    const char* name;
    uint8_t ifsd;
    std::vector<Step> steps;
    bool ok;
  } cases[] = {
      {"32", 32, {{hex("00 C1 01 20 E0"), hex("00 E1 01 20 C0")}}, true},
      {"254 is announced as the largest a reply carries whole, 251", 254,
       {{hex("00 C1 01 FB 3B"), hex("00 E1 01 FB 1B")}}, true},
      {"a response with another size: the request again", 251,
       {{hex("00 C1 01 FB 3B"), hex("00 E1 01 20 C0")}, {hex("00 C1 01 FB 3B"), hex("00 E1 01 FB 1B")}}, true},
      {"a damaged response: the request again", 32,
       {{hex("00 C1 01 20 E0"), hex("00 E1 01 20 00")}, {hex("00 C1 01 20 E0"), hex("00 E1 01 20 C0")}}, true},
      {"no response to three requests", 32,
       {{hex("00 C1 01 20 E0"), kLost}, {hex("00 C1 01 20 E0"), kLost}, {hex("00 C1 01 20 E0"), kLost}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCard card(c.steps);
    cards::cpu::T1Protocol t1(card.link());
    t1.start(32);
    EXPECT_EQ(t1.negotiate_ifsd(c.ifsd), c.ok);
    EXPECT_EQ(card.sent(), sent_blocks(c.steps));
  }
}

TEST(T1Protocol, TakesTheIfscFromTheAnswerToReset) {
  const struct {
    const char* name;
    Bytes atr;
    uint8_t ifsc;
  } cases[] = {
      {"T=1 in TD1 only: TA2 is no IFSC", hex("3B 80 11 FE"), 32},
      {"TD2 announces T=1, TA3 254", hex("3B 80 80 11 FE"), 254},
      {"TD1 T=1, TD2 T=1 with TB3 and TA3", hex("3B 80 81 31 40 45"), 0x40},
      {"TD2 announces T=1 without TA3", hex("3B 80 80 21 45"), 32},
      {"the first T=1 TD(i >= 2) counts, not a later one", hex("3B 80 80 81 11 FE"), 32},
      {"TA3 after a TD2 of T=15 is a global byte", hex("3B 80 81 1F C3"), 32},
      {"TA3 of 255 is no valid size", hex("3B 80 80 11 FF"), 32},
      {"TA3 of 0 is no valid size", hex("3B 80 80 11 00"), 32},
      {"cut short before TA3", hex("3B 80 80 11"), 32},
      {"TS and T0 only", hex("3B 00"), 32},
      {"empty", Bytes{}, 32},
      {"the virtual card's default answer", hex("3B 88 01 59 55 52 4E 43 50 55 31 EE"), 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cards::cpu::ifsc_from_atr(c.atr), c.ifsc);
  }
}

}  // namespace
}  // namespace yurn::testing
