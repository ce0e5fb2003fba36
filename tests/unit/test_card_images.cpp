// SPDX-License-Identifier: MIT
// Card images of the virtual reader's models: their layouts, what loading
// one does to the card, and the slot and console commands of yurn-sim.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/card_image.h"
#include "sim/cards/sle4404_model.h"
#include "sim/cards/sle4428_model.h"
#include "sim/cards/sle4442_model.h"
#include "sim/sim_console.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// Sizes in bytes of the two image forms a model accepts. For the SLE4442 the 8 extra bytes are 4
// of protection bits, 1 counter and 3 of code; for the SLE4428 the 128 extra are one protection
// bit for each of 1024 bytes.
struct ImageCase {
  const char* card;
  size_t memory;
  // Equal to memory where the model keeps nothing beside it, and then both forms are the same
  // image.
  size_t whole;
};

// Memory first, then what each model keeps beside it.
constexpr ImageCase kImageCases[] = {
    {"sle4442", 256, 264}, {"sle4432", 256, 264}, {"2042", 256, 264}, {"sle4428", 1024, 1152},
    {"sle4418", 1024, 1152}, {"sle4404", 52, 53},  {"sle4406", 13, 13},  {"sle4436", 13, 13},
    {"at24c01a", 128, 128}, {"at24c64", 8192, 8192}, {"93c46a", 128, 128}, {"93c66", 512, 512},
};

// The pattern i * 7 + 1, cut to 8 bits, gives neighbouring bytes different values (01, 08, 0F and
// so on; byte 37 is 260, stored as 04), so a load that shifts or drops bytes shows up in the
// comparison.
TEST(CardImage, EveryModelSavesItsLayoutAndTakesItBackWhole) {
  for (const ImageCase& c : kImageCases) {
    SCOPED_TRACE(c.card);
    auto card = sim::make_card(c.card);
    ASSERT_NE(card, nullptr);
    Bytes image = card->save_image();
    ASSERT_EQ(image.size(), c.whole);
    // Any memory; 01 is a valid value of every part beside it.
    for (size_t i = 0; i < image.size(); ++i) image[i] = i < c.memory ? static_cast<uint8_t>(i * 7 + 1) : 0x01;
    // load_image reports success as an empty string and a refusal as its reason, so a failure here
    // prints the reason.
    EXPECT_EQ(card->load_image(image), "");
    EXPECT_EQ(card->save_image(), image);
  }
}

// A file of just the memory size is taken as a dump, and the code, counter and protection stay as
// delivered. For models whose two sizes are equal the last comparison is between two empty ranges.
TEST(CardImage, AMemoryDumpLoadsTheMemoryAndKeepsTheRest) {
  for (const ImageCase& c : kImageCases) {
    SCOPED_TRACE(c.card);
    auto card = sim::make_card(c.card);
    const Bytes delivered = card->save_image();
    const Bytes dump(c.memory, 0x5A);
    EXPECT_EQ(card->load_image(dump), "");
    const Bytes saved = card->save_image();
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(c.memory)), dump);
    EXPECT_EQ(Bytes(saved.begin() + static_cast<std::ptrdiff_t>(c.memory), saved.end()),
              Bytes(delivered.begin() + static_cast<std::ptrdiff_t>(c.memory), delivered.end()));
  }
}

// The size is checked before anything is stored, and so is the flag. The flag is the last byte of
// the image, so the 52 memory bytes ahead of it must not be taken over until it has been accepted.
TEST(CardImage, AnImageOfAnotherSizeOrAnUnknownFlagIsRefusedAndChangesNothing) {
  auto card = sim::make_card("sle4442");
  const Bytes before = card->save_image();
  EXPECT_EQ(card->load_image(Bytes(100, 0)), "an image of 100 bytes; this card takes 256 (memory only) or 264");
  EXPECT_EQ(card->save_image(), before);

  sim::Sle4404Model sle4404;
  const Bytes delivered = sle4404.save_image();
  Bytes flagged(53, 0x00);
  flagged.back() = 0x02;
  EXPECT_EQ(sle4404.load_image(flagged), "byte 52 of an sle4404 image is 00 (open) or 01 (personalised)");
  EXPECT_EQ(sle4404.save_image(), delivered);
}

// A model of a family that has no image layout yet.
class PlainModel : public sim::CardModel {
 public:
  // Appears in the refusal texts below. Only this and handle are overridden, so the image calls
  // run CardModel's own versions.
  std::string name() const override { return "plain"; }
  sim::CardReply handle(const sim::CardRequest&) override { return {}; }
};

TEST(CardImage, AModelWithoutALayoutSaysSo) {
  PlainModel card;
  EXPECT_TRUE(card.save_image().empty());
  EXPECT_EQ(card.load_image(Bytes(4, 0)), "the plain model keeps no image");
  const std::string path = ::testing::TempDir() + "plain.bin";
  // save_image_file puts the path in front of the model's reason. An image that cannot be made
  // must be noticed before the file is opened, or an empty file would be left behind.
  EXPECT_EQ(sim::save_image_file(card, path), path + ": the plain model keeps no image");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CardImage, AMissingFileIsNamedWithTheSystemsReason) {
  auto card = sim::make_card("at24c02");
  EXPECT_EQ(sim::load_image_file(*card, "/nonexistent/card.bin"),
            "cannot read /nonexistent/card.bin: No such file or directory");
}

// Bit 0 becomes 80 of the first byte; bit 9 is the second bit of the second byte, hence 40, and
// the six bits after it are zero padding. The target vector's own size tells unpack_bits how many
// bits to take, and it starts all true so that clearing is tested as well as setting.
TEST(CardImage, PackedBitsRoundTripHighBitFirst) {
  std::vector<bool> bits(10, false);
  bits[0] = bits[9] = true;
  EXPECT_EQ(sim::pack_bits(bits), (Bytes{0x80, 0x40}));
  std::vector<bool> back(10, true);
  sim::unpack_bits(Bytes{0x80, 0x40}, back);
  EXPECT_EQ(back, bits);
}

// Needs the fixture because the loaded card is driven through the exports with a handle; the plain
// LoadedCard test asks the models directly.
class LoadedCardTest : public SimFixture {};

TEST_F(LoadedCardTest, AnSle4442ImageCarriesItsCodeCounterAndProtection) {
  auto card = std::make_unique<sim::Sle4442Model>(sim::Sle4442Model::Kind::kSle4442);
  Bytes image = card->save_image();
  // In this image a set protection bit means writable, highest bit first. 80 therefore leaves byte
  // 0 open and closes the seven after it.
  image[256] = 0x80;  // byte 0 writable, bytes 1..7 protected
  // The counter holds one set bit for each attempt left: 03 has two, which is what rsct_4442 must
  // report.
  image[260] = 0x03;  // two attempts left
  image[261] = 0x12;
  image[262] = 0x34;
  image[263] = 0x56;
  ASSERT_EQ(card->load_image(image), "");
  // Taken before the move, because insert takes ownership of the card. The pointer is good only
  // while this card stays in the reader.
  sim::Sle4442Model* model = card.get();
  insert(std::move(card));

  int16_t attempts = 0;
  ASSERT_EQ(rsct_4442(handle, &attempts), 0);
  EXPECT_EQ(attempts, 2);
  const uint8_t code[] = {0x12, 0x34, 0x56};
  // The code must be presented before the write: an SLE4442 changes its memory only after a
  // correct comparison.
  ASSERT_EQ(csc_4442(handle, 3, code), 0);
  const uint8_t data[] = {0xAB, 0xCD};
  // The call returns 0 although one of its two bytes is protected; the card leaves that byte
  // alone, so only the memory shows the difference.
  ASSERT_EQ(swr_4442(handle, 0, 2, data), 0);
  EXPECT_EQ(model->memory()[0], 0xAB);
  EXPECT_EQ(model->memory()[1], image[1]);  // protected by the image
}

TEST(LoadedCard, Sle4428ProtectionAndSle4404PersonalisationSurviveAnImage) {
  sim::Sle4428Model sle4428(sim::Sle4428Model::Kind::kSle4418);
  Bytes image = sle4428.save_image();
  std::fill(image.begin() + 1024, image.end(), 0x00);
  // Byte 10 is bit 2 of protection byte 1 (10 / 8 = 1, remainder 2), and 80 shifted right by 2 is
  // 20. A set bit means protected here, the reverse of the SLE4442 image.
  image[1024 + 1] = 0x20;  // byte 10 protected, and no other
  ASSERT_EQ(sle4428.load_image(image), "");
  EXPECT_TRUE(sle4428.is_protected(10));
  EXPECT_FALSE(sle4428.is_protected(0));

  sim::Sle4404Model sle4404;
  Bytes personalised = sle4404.save_image();
  personalised.back() = 0x01;
  ASSERT_EQ(sle4404.load_image(personalised), "");
  EXPECT_TRUE(sle4404.personalised());
}

// Opened as binary so that bytes arrive untranslated. A file that cannot be opened gives an empty
// result, which fails the comparisons below instead of stopping the test.
Bytes file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CardSlot, StartsANewImageFileAndSavesWhatTheCardHolds) {
  const std::string path = ::testing::TempDir() + "slot-at24c02.bin";
  // A file left by an earlier run would be loaded by insert, and the card would not be as
  // delivered.
  std::remove(path.c_str());
  sim::VirtualReader reader;
  sim::CardSlot slot(reader);
  ASSERT_EQ(slot.insert("at24c02", path), "");
  EXPECT_EQ(file_bytes(path), Bytes(256, 0xFF));  // written at once, as delivered
  // Changes the card only. The file still holds FF until remove writes the card's image back.
  reader.card()->load_image(Bytes(256, 0x11));
  ASSERT_EQ(slot.remove(), "");
  EXPECT_EQ(reader.card(), nullptr);
  EXPECT_EQ(file_bytes(path), Bytes(256, 0x11));

  // The file exists this time, so insert loads it instead of starting a new one.
  ASSERT_EQ(slot.insert("at24c02", path), "");
  EXPECT_EQ(reader.card()->save_image(), Bytes(256, 0x11));
  std::remove(path.c_str());
}

TEST(Console, CommandsChangeTheReaderOrSayWhatIsWrong) {
  sim::VirtualReader reader;
  sim::CardSlot slot(reader);
  struct Case {
    const char* line;
    const char* reply_start;
  };
  // The lines run in order on one slot, and later replies depend on earlier lines: the save is
  // refused because the sle4442 was inserted without an image path, and the failed insert of
  // nosuch must not have emptied the reader.
  const Case cases[] = {
      {"insert sle4442", "ok inserted sle4442"},
      {"insert nosuch", "error: no card model named 'nosuch'; cards: 2042,"},
      {"save", "error: the card in the reader has no image file"},
      {"fault bogus", "error: bad fault bogus (kinds: silent,"},
      {"frobnicate", "error: unknown command 'frobnicate'; commands: insert CARD [IMAGE]"},
      {"remove", "ok removed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string reply = sim::run_console_command(slot, reader, c.line);
    // rfind from position 0 matches only at the start. The rest of a reply, such as the list of
    // card names, may grow without breaking the test.
    EXPECT_EQ(reply.rfind(c.reply_start, 0), 0u) << reply;
  }
  EXPECT_EQ(reader.card(), nullptr);
  EXPECT_EQ(sim::run_console_command(slot, reader, "   "), "");
}

// Faults given on one line are used up in order: the first request meets silence, the second the
// status 83. In that reply the last byte is the check byte, 55 xor 83 = D6.
TEST(Console, AFaultCommandReachesTheNextRequest) {
  sim::VirtualReader reader;
  sim::CardSlot slot(reader);
  ASSERT_EQ(sim::run_console_command(slot, reader, "fault silent status:1:0x83"), "ok fault");
  const Bytes version = hex("AA B0 00 07 80 00 00 00 00 00 12 8F");
  EXPECT_TRUE(reader.answer_frame(version).empty());
  EXPECT_EQ(reader.answer_frame(version), hex("55 83 00 00 D6"));
  // The silent answer is recorded as well, as an empty reply.
  EXPECT_EQ(reader.replies().size(), 2u);
}

}  // namespace
}  // namespace yurn::testing
