// SPDX-License-Identifier: MIT
// The storage-card commands of every family against the card models: the
// zoned and coded cards, the 93C46A in words, the flash cards across their
// pages, the selection of a family the detection cannot tell; and the
// commands that must leave the card as it was (a partly protected update,
// a response that would not fit).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pcsc_slot_test.h"
#include "sim/cards/auth_card_model.h"
#include "sim/cards/at88sc1608_model.h"
#include "sim/cards/sle4442_model.h"

namespace yurn::testing {
namespace {

struct Step {
  const char* apdu;
  const char* response;  // data and status word
};

struct FamilyCase {
  const char* card;
  std::vector<Step> steps;  // in order, on one card
};

const FamilyCase kFamilies[] = {
    {"at88sc102",  // zones of 22 and 64 bytes after the identification; one code, keys by zone
     {
         {"FF B0 00 00 02", "71 55 90 00"},
         {"FF A5 00 01", "90 00"},
         {"FF D6 00 00 02 11 22", "90 00"},
         {"FF B0 00 00 02", "11 22 90 00"},
         {"FF 30 00 00 02", "00 04 90 00"},
         {"FF 20 00 00 02 12 34", "63 C3"},
         {"FF 30 00 00 02", "00 03 90 00"},
         {"FF 20 00 00 02 FF FF", "90 00"},
         {"FF 20 00 01 02 FF FF", "6A 82"},  // no code 1
         {"FF 20 00 00 03 FF FF FF", "67 00"},
         {"FF 20 01 00 02 FF FF", "6A 86"},
         {"FF 22 00 01 06 01 02 03 04 05 06", "63 00"},  // zone 1's key: no counter
         {"FF 22 00 01 06 FF FF FF FF FF FF", "90 00"},
         {"FF 22 00 02 04 01 02 03 04", "63 CF"},         // zone 2's: 127 presentations left
         {"FF 32 00 02 02", "00 7F 90 00"},
         {"FF 32 00 02 01", "67 00"},
         {"FF 0E 00 00 01 02", "90 00"},
         {"FF B0 00 00 02", "FF FF 90 00"},
         {"FF A5 00 09", "90 00"},
         {"FF B0 00 00 01", "6A 82"},
         {"FF A5 01 00", "6A 86"},
         {"FF 34 00 08", "6D 00"},
     }},
    {"at88sc102",  // four wrong codes lock it
     {
         {"FF 20 00 00 02 01 02", "63 C3"},
         {"FF 20 00 00 02 01 02", "63 C2"},
         {"FF 20 00 00 02 01 02", "63 C1"},
         {"FF 20 00 00 02 01 02", "69 83"},
         {"FF 20 00 00 02 FF FF", "69 83"},
         {"FF 30 00 00 02", "00 00 90 00"},
     }},
    {"at88sc101",  // found as a 102; one flat memory once its family is named
     {
         {"FF A4 00 00 01 32", "90 00"},
         {"FF B0 00 00 02", "0F 0F 90 00"},
         {"FF A5 00 01", "6A 86"},
         {"FF B0 00 AB 02", "67 00"},
         {"FF 32 00 00 02", "00 80 90 00"},
         {"FF 20 00 00 02 FF FF", "90 00"},
     }},
    {"at88sc1604",
     {
         {"FF A5 00 01", "90 00"},
         {"FF 20 00 01 02 FF FF", "90 00"},
         {"FF D6 00 00 02 11 22", "90 00"},
         {"FF B0 00 00 02", "11 22 90 00"},
         {"FF 30 00 01 02", "00 08 90 00"},
         {"FF 20 00 05 02 FF FF", "6A 82"},
         {"FF 22 00 01 02 FF FF", "90 00"},
     }},
    {"sle4404",  // a user code, an erase key
     {
         {"FF B0 00 00 04", "B7 A0 17 FF 90 00"},
         {"FF B0 00 33 02", "67 00"},
         {"FF 20 00 00 02 FF FF", "90 00"},
         {"FF D6 00 10 02 11 22", "90 00"},
         {"FF B0 00 10 02", "11 22 90 00"},
         {"FF 22 00 00 04 FF FF FF FF", "90 00"},
         {"FF 32 00 00 02", "00 3F 90 00"},
         {"FF 88 00 00 01 00", "6D 00"},
     }},
    {"sle4406",  // one code; the counter area counts down stage by stage
     {
         {"FF B0 00 00 0D", "98 20 11 FF FF FF FF FF FF FF FF FF FF 90 00"},
         {"FF B0 00 00 0E", "67 00"},
         {"FF 20 00 00 03 FF FF FF", "90 00"},
         {"FF 30 00 00 02", "00 08 90 00"},
         {"FF 34 00 09", "90 00"},
         {"FF B0 00 08 01", "FE 90 00"},
         {"FF 34 00 07", "6A 82"},
         {"FF 34 00 09 00", "67 00"},
         {"FF 22 00 00 02 FF FF", "6D 00"},
     }},
    {"sle4436",  // no probe tells it: read through the SLE4406's operations once named
     {
         {"FF B0 00 00 04", "6D 00"},
         {"FF A4 00 00 01 29", "90 00"},
         {"FF B0 00 00 04", "E8 31 5F FF 90 00"},
         {"FF 20 00 00 03 FF FF FF", "90 00"},
         {"FF A4 00 00 01 99", "6A 80"},
         {"FF A4 00 00 02 29 00", "67 00"},
         {"FF A4 00 01 01 29", "6A 86"},
     }},
    {"at88sc1608",  // user zones, the configuration area as zone 80
     {
         {"FF B0 00 00 04", "FF FF FF FF 90 00"},
         {"FF A5 00 80", "90 00"},
         {"FF B0 00 18 08", "6C 91 5D 31 18 3E BC D2 90 00"},
         {"FF 20 00 00 03 FF FF FF", "90 00"},
         {"FF 30 00 00 02", "00 08 90 00"},
         {"FF 20 00 00 03 01 02 03", "63 C7"},
         {"FF 88 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "63 00"},
         {"FF 88 00 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "67 00"},
     }},
    {"at88sc153",
     {
         {"FF A5 00 80", "90 00"},
         {"FF B0 00 10 08", "EF 51 22 9D 72 4F DB D9 90 00"},
         {"FF 20 00 01 03 FF FF FF", "90 00"},
     }},
    {"93c46a",  // words: even addresses and lengths
     {
         {"FF D6 00 02 02 12 34", "90 00"},
         {"FF B0 00 02 02", "12 34 90 00"},
         {"FF B0 00 01 02", "67 00"},
         {"FF B0 00 00 03", "67 00"},
         {"FF D6 00 01 02 12 34", "67 00"},
         {"FF B0 00 7E 02", "FF FF 90 00"},
         {"FF B0 00 80 02", "6A 82"},
         {"FF 0E 00 00", "90 00"},
         {"FF B0 00 02 02", "FF FF 90 00"},
         {"FF 20 00 00 02 FF FF", "6D 00"},
     }},
    {"93c66",  // no probe tells it
     {
         {"FF A4 00 00 01 3F", "90 00"},
         {"FF D6 01 FF 01 42", "90 00"},
         {"FF B0 01 FE 02", "FF 42 90 00"},
         {"FF B0 02 00 01", "6A 82"},
     }},
    {"at45d041",  // 2048 pages of 264 bytes in windows of 64 KiB
     {
         {"FF D6 01 07 02 AB CD", "90 00"},  // across pages 0 and 1
         {"FF B0 01 06 04", "FF AB CD FF 90 00"},
         {"FF A5 00 08", "90 00"},
         {"FF D6 00 00 02 AB CD", "90 00"},
         {"FF B0 00 00 02", "AB CD 90 00"},
         {"FF B0 40 00 01", "6A 82"},  // past the last page
         {"FF A5 00 09", "90 00"},
         {"FF B0 00 00 01", "6A 82"},
         {"FF 0E 00 00", "6D 00"},
     }},
    {"ssf1101",  // 512 blocks of 1024 bytes, an erase of the whole card
     {
         {"FF D6 03 FF 02 AB CD", "90 00"},
         {"FF B0 03 FE 04", "FF AB CD FF 90 00"},
         {"FF A5 00 07", "90 00"},
         {"FF B0 FF FF 01", "FF 90 00"},
         {"FF A5 00 08", "90 00"},
         {"FF B0 00 00 01", "6A 82"},
         {"FF 0E 00 01", "6A 86"},
         {"FF 0E 00 00", "90 00"},
         {"FF A5 00 00", "90 00"},
         {"FF B0 03 FE 04", "FF FF FF FF 90 00"},
     }},
};

class PcscFamilyTest : public PcscSlotTest {};

TEST_F(PcscFamilyTest, EveryFamilyAnswersItsCommands) {
  for (const FamilyCase& c : kFamilies) {
    SCOPED_TRACE(c.card);
    insert(sim::make_card(c.card));
    Bytes atr;
    ASSERT_EQ(slot.power_up(atr), pcsc::Outcome::kSuccess);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.apdu);
      EXPECT_EQ(send(step.apdu), hex(step.response));
    }
    reader.remove_card();
    EXPECT_EQ(slot.presence(), pcsc::Outcome::kCardAbsent);
  }
}

// The application computes the answer with the cipher from the card's
// challenge, as it does with the library; the driver hands it over unchanged.
TEST_F(PcscFamilyTest, AuthenticationOpensTheGuardedZone) {
  const sim::auth::Block secret1{0x53, 0x45, 0x43, 0x52, 0x45, 0x54, 0x20, 0x31};
  const sim::auth::Block secret2{0x9E, 0x37, 0x79, 0xB9, 0x7F, 0x4A, 0x7C, 0x15};
  auto model = std::make_unique<sim::At88sc1608Model>();
  model->set_secrets(secret1, secret2);
  model->memory()[256] = 0x42;  // zone 1
  insert(std::move(model));
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), pcsc::Outcome::kSuccess);
  // Zone 1's access register (configuration 0x11) asks for authentication.
  ASSERT_EQ(send("FF A5 00 80"), hex("90 00"));
  ASSERT_EQ(send("FF D6 00 11 01 04"), hex("90 00"));
  const Bytes read = send("FF B0 00 18 08");
  ASSERT_EQ(read.size(), 10u);
  std::array<uint8_t, 16> answer{};
  ASSERT_EQ(SetInit(secret1.data(), secret2.data(), read.data()), 0);
  ASSERT_EQ(Authenticate(answer.data(), answer.data() + 8), 0);
  ASSERT_EQ(send("FF A5 00 01"), hex("90 00"));
  EXPECT_NE(send("FF B0 00 00 01"), hex("42 90 00"));
  std::string command = "FF 88 00 00 10";
  for (const uint8_t byte : answer) command += " " + std::string{"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
  EXPECT_EQ(send(command), hex("90 00"));
  EXPECT_EQ(send("FF B0 00 00 01"), hex("42 90 00"));
}

// A 69 82 leaves the memory as it was: an update that reaches a protected
// byte writes none of its bytes.
TEST_F(PcscFamilyTest, UpdateOverlappingProtectedBytesWritesNothing) {
  struct Case {
    const char* card;
    const char* verify;
    const char* update;  // its first byte protected, the next one not
    size_t address;      // of the update, in the model's image
    const char* before;
  };
  const Case cases[] = {
      {"sle4442", "FF 20 00 00 03 FF FF FF", "FF D6 00 1F 02 11 22", 0x1F, "FF FF"},
      {"sle4428", "FF 20 00 00 02 FF FF", "FF D6 00 03 02 11 22", 0x03, "91 FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    auto model = sim::make_card(c.card);
    sim::CardModel& card = *model;
    if (std::string(c.card) == "sle4442") static_cast<sim::Sle4442Model&>(card).protection()[3] &= 0xFE;
    insert(std::move(model));
    Bytes atr;
    ASSERT_EQ(slot.power_up(atr), pcsc::Outcome::kSuccess);
    ASSERT_EQ(send(c.verify), hex("90 00"));
    EXPECT_EQ(send(c.update), hex("69 82"));
    const Bytes image = card.save_image();
    EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(c.address),
                    image.begin() + static_cast<std::ptrdiff_t>(c.address + 2)),
              hex(c.before));
    reader.remove_card();
    EXPECT_EQ(slot.presence(), pcsc::Outcome::kCardAbsent);
  }
}

// The room for the response is checked before the card sees the command:
// an update that could not report its status changes nothing, a verify
// spends no attempt.
TEST_F(PcscFamilyTest, ResponseThatCannotFitSendsNothing) {
  struct Case {
    const char* apdu;
    size_t room;
  };
  const Case cases[] = {
      {"FF D6 00 40 01 5A", 1},
      {"FF 20 00 00 03 01 02 03", 1},
      {"FF B0 00 00 08", 9},
      {"FF 30 00 00 02", 3},
  };
  power_up_with("sle4442");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apdu);
    Bytes response = hex("55");
    EXPECT_EQ(slot.transmit(hex(c.apdu), c.room, response), pcsc::Outcome::kInsufficientBuffer);
    EXPECT_EQ(response, hex("55"));
    EXPECT_TRUE(frames().empty());
  }
  EXPECT_EQ(send("FF 30 00 00 02"), hex("00 03 90 00"));
  EXPECT_EQ(send("FF B0 00 40 01"), hex("FF 90 00"));
  // A CPU card's response is at least its status word.
  reader.remove_card();
  ASSERT_EQ(slot.presence(), pcsc::Outcome::kCardAbsent);
  power_up_with("cpu");
  Bytes response;
  EXPECT_EQ(slot.transmit(hex("00 B0 00 00 10"), 1, response), pcsc::Outcome::kInsufficientBuffer);
  EXPECT_TRUE(frames().empty());
}

}  // namespace
}  // namespace yurn::testing
