// SPDX-License-Identifier: MIT
// The storage-card commands against the virtual reader's memory cards:
// every instruction with good arguments, an address beyond the card, a
// wrong length and protected memory, and the code verification's answers.
#include <string>

#include "pcsc_slot_test.h"
#include "sim/cards/sle4428_model.h"
#include "sim/cards/sle4442_model.h"

namespace yurn::testing {
namespace {

using sim::Sle4442Model;

// Stands in for "nothing to do": the test calls prepare for every row without a null check.
void no_preparation(sim::CardModel&) {}
// Zero means no attempts left, so even the right code is refused. The cast is valid only for an
// SLE4442, so rows naming another card must not use this function.
void lock_4442(sim::CardModel& card) { static_cast<Sle4442Model&>(card).error_counter() = 0; }
// Byte 0 is protected by the high bit of the first protection byte.
void protect_byte_0(sim::CardModel& card) { static_cast<Sle4442Model&>(card).protection()[0] &= 0x7F; }

// One row is one complete card session: prepare changes the model, before is sent and must
// succeed, apdu is sent and compared with response, and finally the card's memory may be
// inspected.
struct ApduCase {
  const char* what;
  const char* card;
  void (*prepare)(sim::CardModel&);
  const char* before;    // sent first and answered 90 00 ("" for none)
  const char* apdu;
  const char* response;  // data and status word
  size_t address = 0;    // where memory_after is looked for
  // An empty string skips the memory check. Rows with a refused update can give the old content
  // here, which proves that nothing was written.
  const char* memory_after = "";
};

// Lc is 03 and the code is three FF bytes. The same string also serves as the wrong-length code
// for the SLE4428, which takes two.
constexpr char kVerify4442[] = "FF 20 00 00 03 FF FF FF";
constexpr char kVerify4428[] = "FF 20 00 00 02 FF FF";

const ApduCase kCases[] = {
    // SLE4442: 256 bytes, a 3-byte code, 3 attempts.
    {"4442 read", "sle4442", no_preparation, "", "FF B0 00 00 08", "A2 13 10 91 FF FF 81 15 90 00"},
    {"4442 read the last byte", "sle4442", no_preparation, "", "FF B0 00 FF 01", "FF 90 00"},
    {"4442 read at 256", "sle4442", no_preparation, "", "FF B0 01 00 01", "6A 82"},
    {"4442 read past the end", "sle4442", no_preparation, "", "FF B0 00 FF 02", "6A 82"},
    {"4442 read without Le", "sle4442", no_preparation, "", "FF B0 00 00", "67 00"},
    {"4442 read with data", "sle4442", no_preparation, "", "FF B0 00 00 01 00", "67 00"},
    {"4442 update", "sle4442", no_preparation, kVerify4442, "FF D6 00 40 02 AA BB", "90 00", 0x40, "AA BB"},
    {"4442 update before the code", "sle4442", no_preparation, "", "FF D6 00 40 02 AA BB", "69 82", 0x40, "FF FF"},
    {"4442 update a protected byte", "sle4442", protect_byte_0, kVerify4442, "FF D6 00 00 01 00", "69 82", 0, "A2"},
    {"4442 update past the end", "sle4442", no_preparation, kVerify4442, "FF D6 00 FF 02 AA BB", "6A 82"},
    {"4442 update, Lc above the data", "sle4442", no_preparation, kVerify4442, "FF D6 00 40 03 AA", "67 00", 0x40,
     "FF"},
    {"4442 update without data", "sle4442", no_preparation, kVerify4442, "FF D6 00 40 00", "67 00"},
    {"4442 verify", "sle4442", no_preparation, "", kVerify4442, "90 00"},
    {"4442 verify a wrong code", "sle4442", no_preparation, "", "FF 20 00 00 03 01 02 03", "63 C2"},
    {"4442 verify, locked", "sle4442", lock_4442, "", kVerify4442, "69 83"},
    {"4442 verify a 2-byte code", "sle4442", no_preparation, "", "FF 20 00 00 02 FF FF", "67 00"},
    {"4442 get data", "sle4442", no_preparation, "", "FF CA 00 00 00", "6A 81"},
    {"4442 get data, no Le", "sle4442", no_preparation, "", "FF CA 00 00", "67 00"},
    {"4442 another class", "sle4442", no_preparation, "", "00 B0 00 00 01", "6E 00"},
    {"4442 another instruction", "sle4442", no_preparation, "", "FF 84 00 00 08", "6D 00"},
    {"4442 three bytes", "sle4442", no_preparation, "", "FF B0 00", "67 00"},
    // SLE4428: 1024 bytes, a 2-byte code, 8 attempts.
    // The error counter at 1021, the code (read as 00 until presented) at 1022.
    {"4428 read at 1020", "sle4428", no_preparation, "", "FF B0 03 FC 04", "FF FF 00 00 90 00"},
    {"4428 read at 1024", "sle4428", no_preparation, "", "FF B0 04 00 01", "6A 82"},
    {"4428 update", "sle4428", no_preparation, kVerify4428, "FF D6 01 00 01 5A", "90 00", 0x100, "5A"},
    {"4428 update before the code", "sle4428", no_preparation, "", "FF D6 01 00 01 5A", "69 82", 0x100, "FF"},
    {"4428 verify", "sle4428", no_preparation, "", kVerify4428, "90 00"},
    {"4428 verify a wrong code", "sle4428", no_preparation, "", "FF 20 00 00 02 12 34", "63 C7"},
    {"4428 verify a 3-byte code", "sle4428", no_preparation, "", kVerify4442, "67 00"},
    // AT24C02: 256 bytes, no code.
    {"24c02 update", "at24c02", no_preparation, "", "FF D6 00 FE 02 01 02", "90 00", 0xFE, "01 02"},
    {"24c02 read at 256", "at24c02", no_preparation, "", "FF B0 01 00 01", "6A 82"},
    {"24c02 verify", "at24c02", no_preparation, "", "FF 20 00 00 02 FF FF", "6D 00"},
    {"24c02 get data", "at24c02", no_preparation, "", "FF CA 00 00 00", "6A 81"},
    // 93C46: 128 bytes.
    {"93c46 update", "93c46", no_preparation, "", "FF D6 00 7F 01 42", "90 00", 0x7F, "42"},
    {"93c46 read at 128", "93c46", no_preparation, "", "FF B0 00 80 01", "6A 82"},
    {"102 get data", "at88sc102", no_preparation, "", "FF CA 00 00 00", "6A 81"},
};

// Adds nothing to the slot fixture; it gives these tests a suite name of their own.
class PcscMemoryCardTest : public PcscSlotTest {};

TEST_F(PcscMemoryCardTest, EachCommandAnswersWithItsStatusWord) {
  for (const ApduCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto card = sim::make_card(c.card);
    // Taken before the card is moved away. The move passes on ownership but leaves the object
    // where it is, so the reference stays good until remove_card.
    sim::CardModel& model = *card;
    // Runs before the card goes in, so the power-up and all commands already meet the prepared
    // state.
    c.prepare(model);
    insert(std::move(card));
    Bytes atr;
    // The slot passes commands on only after a power-up, which is also where the card's family is
    // detected.
    ASSERT_EQ(slot.power_up(atr), pcsc::Outcome::kSuccess);
    if (*c.before != '\0') {
      // Stops the row if the preparing command fails; otherwise an update refused for lack of the
      // code could be mistaken for the refusal under test.
      ASSERT_EQ(send(c.before), hex("90 00"));
    }
    EXPECT_EQ(send(c.apdu), hex(c.response));
    const Bytes expected_memory = hex(c.memory_after);
    if (!expected_memory.empty()) {
      const Bytes image = model.save_image();
      // Guards the iterators below. For the update of two bytes at 0xFE the image must hold at
      // least 254 + 2 = 256 bytes.
      ASSERT_GE(image.size(), c.address + expected_memory.size());
      EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(c.address),
                      image.begin() + static_cast<std::ptrdiff_t>(c.address + expected_memory.size())),
                expected_memory);
    }
    // Each row on a fresh card: the detection must not be remembered.
    reader.remove_card();
    // More than a check: this query is how the slot notices that the card has gone. Without it,
    // the next row's card could be taken for the family remembered from this one.
    EXPECT_EQ(slot.presence(), pcsc::Outcome::kCardAbsent);
  }
}

TEST_F(PcscMemoryCardTest, ReadBinaryOfLeZeroIsTheWholeSle4442) {
  power_up_with("sle4442");
  const Bytes response = send("FF B0 00 00 00");
  // Le 00 asks for 256 bytes, and the two status bytes follow: 256 + 2 = 258.
  ASSERT_EQ(response.size(), 258u);
  EXPECT_EQ(Bytes(response.begin(), response.begin() + 4), hex("A2 13 10 91"));
  EXPECT_EQ(Bytes(response.end() - 2, response.end()), hex("90 00"));
}

TEST_F(PcscMemoryCardTest, ReadBinaryIsTheFamilysRead) {
  power_up_with("sle4442");
  EXPECT_EQ(send("FF B0 00 10 04"), hex("FF FF FF FF 90 00"));
  ASSERT_EQ(frames().size(), 1u);
  // The command's address 00 10 and length 04 reappear in the frame as 00 10 and 00 04, followed
  // by the XOR of all earlier bytes, A1.
  EXPECT_EQ(frames()[0], hex("AA 61 00 07 79 00 00 00 10 00 04 A1"));
}

TEST_F(PcscMemoryCardTest, WrongCodesCountDownToLocked) {
  power_up_with("sle4442");
  EXPECT_EQ(send("FF 20 00 00 03 01 02 03"), hex("63 C2"));
  EXPECT_EQ(send("FF 20 00 00 03 01 02 03"), hex("63 C1"));
  // The third wrong code uses up the last attempt and is answered as locked straight away, not
  // with 63 C0.
  EXPECT_EQ(send("FF 20 00 00 03 01 02 03"), hex("69 83"));
  // Locked for good: the right code too.
  EXPECT_EQ(send(kVerify4442), hex("69 83"));
}

TEST_F(PcscMemoryCardTest, CardPulledFailsTheTransmission) {
  power_up_with("sle4442");
  // Pulled after the power-up and without a presence query, so the slot learns of it only from the
  // failing transfer.
  reader.remove_card();
  // The marker byte shows whether a failed transmission touches the caller's buffer; it must come
  // back unchanged.
  Bytes response = hex("55");
  EXPECT_EQ(slot.transmit(hex("FF B0 00 00 01"), kRoom, response), pcsc::Outcome::kCommunicationError);
  EXPECT_EQ(response, hex("55"));
  EXPECT_EQ(slot.presence(), pcsc::Outcome::kCardAbsent);
}

}  // namespace
}  // namespace yurn::testing
