// SPDX-License-Identifier: MIT
// The PC/SC reader's six slots on the virtual reader: SAMs found by their
// reset answer, spoken to through their own card-type byte, the card power
// they share with the main contact; and readers on links of different
// kinds side by side.
#include <algorithm>
#include <memory>

#include "cards/cpu/slots.h"
#include "pcsc_slot_test.h"
#include "sim/cards/t1_card_model.h"

namespace yurn::testing {
namespace {

using pcsc::Outcome;

const Bytes kSamAtr = hex("3B 88 01 59 55 52 4E 53 41 4D 31 F7");
const Bytes kCardPowerOff = hex("AA B3 00 05 80 00 00 00 00 9C");
const char kSelect[] = "00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50";
const char kReadFile[] = "00 B0 00 00 10";
const Bytes kFileAnswer = hex("59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31 90 00");

class PcscSlotsTest : public PcscSlotTest {
 protected:
  sim::T1CardModel* fit_sam(size_t number) {
    auto sam = sim::make_card("sam");
    auto* model = static_cast<sim::T1CardModel*>(sam.get());
    reader.cpu_slots.fit(number, std::move(sam));
    return model;
  }
  Bytes send_to(size_t number, const std::string& apdu) {
    Bytes response;
    if (pcsc_reader.slot(number).transmit(hex(apdu), kRoom, response) != Outcome::kSuccess) return {};
    return response;
  }
  bool sent(const Bytes& frame) const { return std::find(frames().begin(), frames().end(), frame) != frames().end(); }
  // The card-type byte of every request since the last clear.
  std::vector<uint8_t> card_types() const {
    std::vector<uint8_t> types;
    for (const Bytes& frame : frames()) types.push_back(frame.at(4));
    return types;
  }
};

TEST_F(PcscSlotsTest, SamPresenceFromItsResetAnswer) {
  fit_sam(2);
  struct Case {
    size_t slot;
    Outcome presence;
    const char* reset;  // the probe that went
  };
  const Case cases[] = {
      {1, Outcome::kCardAbsent, "AA 20 00 05 21 00 00 00 00 AE"},
      {2, Outcome::kCardPresent, "AA 20 00 05 22 00 00 00 00 AD"},
      {5, Outcome::kCardAbsent, "AA 20 00 05 25 00 00 00 00 AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    reader.clear_requests();
    EXPECT_EQ(pcsc_reader.slot(c.slot).presence(), c.presence);
    EXPECT_EQ(frames(), std::vector<Bytes>{hex(c.reset)});
  }
  // No seventh slot.
  reader.clear_requests();
  EXPECT_EQ(pcsc_reader.slot(6).presence(), Outcome::kCommunicationError);
  EXPECT_TRUE(frames().empty());
}

TEST_F(PcscSlotsTest, SamSpeaksT1ThroughItsOwnSlot) {
  fit_sam(3);
  Bytes atr;
  ASSERT_EQ(pcsc_reader.slot(3).power_up(atr), Outcome::kSuccess);
  EXPECT_EQ(atr, kSamAtr);
  EXPECT_EQ(pcsc_reader.slot(3).atr(), kSamAtr);
  reader.clear_requests();
  EXPECT_EQ(send_to(3, kSelect), hex("90 00"));
  EXPECT_EQ(send_to(3, kReadFile), kFileAnswer);
  // Every block went to card-type byte 0x23, its check byte over the whole frame.
  EXPECT_EQ(card_types(), std::vector<uint8_t>(frames().size(), 0x23));
  for (const Bytes& frame : frames()) EXPECT_EQ(xor_of(frame), 0) << ::testing::PrintToString(frame);
  // A powered SAM is not reset to poll it.
  reader.clear_requests();
  EXPECT_EQ(pcsc_reader.slot(3).presence(), Outcome::kCardPresent);
  EXPECT_TRUE(frames().empty());
  // The main contact is a slot of its own.
  EXPECT_TRUE(pcsc_reader.slot(0).atr().empty());
  Bytes response;
  EXPECT_EQ(pcsc_reader.slot(4).transmit(hex(kReadFile), kRoom, response), Outcome::kCommunicationError);
}

// The SAM exchange sends the block again on a 6C answer, with the other
// N(S): the protocol counts that block, so the next APDU is in sequence.
TEST_F(PcscSlotsTest, SamLengthResendKeepsTheSequence) {
  sim::T1CardModel* sam = fit_sam(1);
  Bytes atr;
  ASSERT_EQ(pcsc_reader.slot(1).power_up(atr), Outcome::kSuccess);
  ASSERT_EQ(send_to(1, kSelect), hex("90 00"));
  sam->answer_wrong_length(0x10);
  reader.clear_requests();
  EXPECT_EQ(send_to(1, "00 B0 00 00 00"), kFileAnswer);
  EXPECT_EQ(frames().size(), 2u);
  reader.clear_requests();
  EXPECT_EQ(send_to(1, kReadFile), kFileAnswer);
  EXPECT_EQ(frames().size(), 1u);
}

TEST_F(PcscSlotsTest, CardPowerGoesOffWithTheLastPoweredSlot) {
  insert(sim::make_card("cpu"));
  fit_sam(1);
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  ASSERT_EQ(pcsc_reader.slot(1).power_up(atr), Outcome::kSuccess);
  reader.clear_requests();
  ASSERT_EQ(slot.power_down(), Outcome::kSuccess);
  EXPECT_FALSE(sent(kCardPowerOff));
  EXPECT_EQ(send_to(1, kSelect), hex("90 00"));
  ASSERT_EQ(pcsc_reader.slot(1).power_down(), Outcome::kSuccess);
  EXPECT_TRUE(sent(kCardPowerOff));
}

// A memory card's reset switches the reader's card power off: the SAM it
// reached must be powered up again before it is spoken to.
TEST_F(PcscSlotsTest, MemoryCardResetTakesTheSamsPowerToo) {
  power_up_with("sle4442");
  fit_sam(1);
  Bytes atr;
  ASSERT_EQ(pcsc_reader.slot(1).power_up(atr), Outcome::kSuccess);
  ASSERT_EQ(slot.reset(atr), Outcome::kSuccess);
  reader.clear_requests();
  Bytes response;
  EXPECT_EQ(pcsc_reader.slot(1).transmit(hex(kSelect), kRoom, response), Outcome::kCommunicationError);
  EXPECT_TRUE(frames().empty());
  ASSERT_EQ(pcsc_reader.slot(1).power_up(atr), Outcome::kSuccess);
  EXPECT_EQ(send_to(1, kSelect), hex("90 00"));
}

// One reader on the HID link and one on the serial port, in one process:
// each keeps its own link kind, whatever the library's process-wide one.
TEST_F(PcscSlotsTest, ReadersOnDifferentLinksSideBySide) {
  os.hid_devices = {sim::SimPlatform::HidDevice{}};
  pcsc::Reader hid_reader;
  ASSERT_TRUE(hid_reader.open_device(pcsc::kHidReaderName));
  EXPECT_EQ(hid_reader.link_kind(), LinkKind::kHid);
  EXPECT_EQ(pcsc_reader.link_kind(), LinkKind::kByte);
  insert(sim::make_card("sle4442"));
  for (const LinkKind process_kind : {LinkKind::kByte, LinkKind::kHid}) {
    SCOPED_TRACE(static_cast<int>(process_kind));
    process_values().link_kind = static_cast<int32_t>(process_kind);
    const int reports = os.hid_reports_sent();
    EXPECT_EQ(hid_reader.slot(0).presence(), Outcome::kCardPresent);
    EXPECT_GT(os.hid_reports_sent(), reports);
    const int hid_after = os.hid_reports_sent();
    EXPECT_EQ(slot.presence(), Outcome::kCardPresent);
    EXPECT_EQ(os.hid_reports_sent(), hid_after);
    // The exports still follow the process-wide kind.
    EXPECT_EQ(process_values().link_kind, static_cast<int32_t>(process_kind));
  }
  hid_reader.close();
  EXPECT_FALSE(hid_reader.link_kind().has_value());
}

// A USB-serial adapter pulled: the line fails, and its name opens nothing
// until it comes back. The reader reports the loss, then opens the same
// port again on a presence poll and starts every slot afresh.
TEST_F(PcscSlotsTest, ReaderComesBackWithItsLine) {
  power_up_with("sle4442");
  os.fail_writes(true);
  os.detach_serial("COM1");
  // A write that never left is the line's failure, not a protected card.
  Bytes response;
  EXPECT_EQ(slot.transmit(hex("FF D6 00 40 01 5A"), kRoom, response), Outcome::kCommunicationError);
  EXPECT_EQ(slot.presence(), Outcome::kCommunicationError);
  EXPECT_EQ(os.open_port_count(), 0);
  EXPECT_EQ(slot.presence(), Outcome::kCommunicationError);
  EXPECT_EQ(slot.transmit(hex("FF B0 00 00 01"), kRoom, response), Outcome::kCommunicationError);
  os.fail_writes(false);
  os.attach_serial("COM1");
  EXPECT_EQ(slot.presence(), Outcome::kCardPresent);
  EXPECT_EQ(os.open_port_count(), 1);
  // Nothing of the card before holds: it is detected again.
  EXPECT_TRUE(slot.atr().empty());
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  EXPECT_EQ(send_to(0, "FF B0 00 00 04"), hex("A2 13 10 91 90 00"));
}

TEST(PcscReaderLink, NamesThatOpenNothing) {
  pcsc::Reader closed;
  for (const char* name : {"", ":9600", "/dev/ttyS0:fast"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(closed.open_device(name));
    EXPECT_EQ(closed.slot(0).presence(), Outcome::kCommunicationError);
  }
}

}  // namespace
}  // namespace yurn::testing
