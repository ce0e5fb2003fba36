// SPDX-License-Identifier: MIT
// The PC/SC reader slot on the virtual reader: answers to reset of CPU
// and memory cards, T=1 to the CPU card, the detected family remembered
// while the card stays, protocol and speed requests, a pulled card.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "pcsc/answer_to_reset.h"
#include "pcsc/device_name.h"
#include "pcsc/status_words.h"
#include "pcsc_slot_test.h"

namespace yurn::testing {
namespace {

using pcsc::Outcome;

const Bytes kGetStatus = hex("AA B9 00 05 80 00 00 00 00 96");
const Bytes kCpuReset = hex("AA 20 00 05 20 00 00 00 00 AF");
// S(IFS request) for 251, the largest IFSD whose blocks one reply carries.
const Bytes kIfsRequest = hex("AA 21 00 0A 20 00 00 00 00 00 C1 01 FB 3B A1");

bool sent(const std::vector<Bytes>& frames, const Bytes& frame) {
  return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

class PcscReaderSlotTest : public PcscSlotTest {};

TEST_F(PcscReaderSlotTest, PowerUpGivesTheCardsAnswerOrAStorageCardAnswer) {
  struct Case {
    const char* card;  // "" for none
    const char* atr;   // "" for a failed power-up
  };
  const Case cases[] = {
      {"cpu", "3B 88 01 59 55 52 4E 43 50 55 31 EE"},
      {"sle4442", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 0F F0 15 00 00 00 00 82"},
      {"sle4428", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 10 F0 1F 00 00 00 00 97"},
      {"at24c02", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 0D F0 02 00 00 00 00 97"},
      {"at24c64", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 0E F0 07 00 00 00 00 91"},
      // No standard byte for it: its own name only.
      {"at88sc102", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 00 F0 33 00 00 00 00 AB"},
      // A card no probe recognises: a memory card of no family yet.
      {"sle4436", "3B 8F 80 01 80 4F 0C A0 00 00 03 06 00 F0 00 00 00 00 00 98"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.card ? c.card : "no card");
    reader.remove_card();
    ASSERT_NE(slot.presence(), Outcome::kCommunicationError);
    if (*c.card != '\0') insert(sim::make_card(c.card));
    Bytes atr = hex("55");
    const Outcome outcome = slot.power_up(atr);
    if (*c.atr == '\0') {
      EXPECT_EQ(outcome, Outcome::kCommunicationError);
      EXPECT_TRUE(slot.atr().empty());
    } else {
      EXPECT_EQ(outcome, Outcome::kSuccess);
      EXPECT_EQ(atr, hex(c.atr));
      EXPECT_EQ(slot.atr(), hex(c.atr));
    }
  }
}

TEST_F(PcscReaderSlotTest, CpuCardSpeaksT1AfterAnnouncingItsIfsd) {
  insert(sim::make_card("cpu"));
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  const auto reset = std::find(frames().begin(), frames().end(), kCpuReset);
  ASSERT_NE(reset, frames().end());
  ASSERT_NE(reset + 1, frames().end());
  EXPECT_EQ(*(reset + 1), kIfsRequest);
  // SELECT by name, then READ BINARY of the model's file.
  EXPECT_EQ(send("00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50"), hex("90 00"));
  EXPECT_EQ(send("00 B0 00 00 10"), hex("59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31 90 00"));
}

TEST_F(PcscReaderSlotTest, MemoryCardIsDetectedOnceWhileItStays) {
  power_up_with("sle4442");
  ASSERT_EQ(slot.power_down(), Outcome::kSuccess);
  ASSERT_EQ(slot.presence(), Outcome::kCardPresent);
  reader.clear_requests();
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  EXPECT_EQ(atr, hex("3B 8F 80 01 80 4F 0C A0 00 00 03 06 0F F0 15 00 00 00 00 82"));
  EXPECT_EQ(frames(), std::vector<Bytes>{kGetStatus});

  // Another card after the first was seen gone: detected afresh.
  reader.remove_card();
  ASSERT_EQ(slot.presence(), Outcome::kCardAbsent);
  insert(sim::make_card("at24c02"));
  reader.clear_requests();
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  EXPECT_EQ(atr, hex("3B 8F 80 01 80 4F 0C A0 00 00 03 06 0D F0 02 00 00 00 00 97"));
  EXPECT_TRUE(sent(frames(), kCpuReset));
}

// The family stays remembered, but the card's power goes off first: the
// code the last session presented no longer opens the memory.
TEST_F(PcscReaderSlotTest, ResetOfAMemoryCardSwitchesItOffFirst) {
  power_up_with("sle4442");
  ASSERT_EQ(send("FF 20 00 00 03 FF FF FF"), hex("90 00"));
  reader.clear_requests();
  Bytes atr;
  ASSERT_EQ(slot.reset(atr), Outcome::kSuccess);
  EXPECT_EQ(atr, hex("3B 8F 80 01 80 4F 0C A0 00 00 03 06 0F F0 15 00 00 00 00 82"));
  EXPECT_EQ(frames(), (std::vector<Bytes>{hex("AA B3 00 05 80 00 00 00 00 9C"), kGetStatus}));
  EXPECT_EQ(send("FF D6 00 40 01 5A"), hex("69 82"));
}

TEST_F(PcscReaderSlotTest, CpuCardIsResetAtEveryPowerUp) {
  power_up_with("cpu");
  Bytes atr;
  ASSERT_EQ(slot.power_up(atr), Outcome::kSuccess);
  EXPECT_TRUE(sent(frames(), kCpuReset));
  EXPECT_TRUE(sent(frames(), kIfsRequest));
}

TEST_F(PcscReaderSlotTest, ProtocolAndSpeedRequests) {
  struct Case {
    const char* what;
    const char* card;
    pcsc::ProtocolRequest request;
    Outcome outcome;
    const char* speed_frame;  // the speed code request, "" for none
  };
  using pcsc::Protocol;
  const Case cases[] = {
      {"cpu T=1", "cpu", {Protocol::kT1}, Outcome::kSuccess, ""},
      {"cpu T=0", "cpu", {Protocol::kT0}, Outcome::kProtocolNotSupported, ""},
      {"cpu T=1 at FI/DI 13", "cpu", {Protocol::kT1, true, 0x13}, Outcome::kSuccess, "AA 22 00 06 20 00 00 00 00 13 BD"},
      {"cpu T=1 at FI/DI 97", "cpu", {Protocol::kT1, true, 0x97}, Outcome::kPtsFailure, ""},
      {"cpu PTS2", "cpu", {Protocol::kT1, false, 0, true}, Outcome::kPtsFailure, ""},
      {"memory T=0", "sle4442", {Protocol::kT0}, Outcome::kSuccess, ""},
      {"memory T=1", "sle4442", {Protocol::kT1}, Outcome::kSuccess, ""},
      {"memory with a speed", "sle4442", {Protocol::kT1, true, 0x11}, Outcome::kPtsFailure, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader.remove_card();
    ASSERT_EQ(slot.presence(), Outcome::kCardAbsent);
    power_up_with(c.card);
    EXPECT_EQ(slot.set_protocol(c.request), c.outcome);
    if (*c.speed_frame == '\0') {
      EXPECT_TRUE(frames().empty());
    } else {
      EXPECT_EQ(frames(), std::vector<Bytes>{hex(c.speed_frame)});
    }
  }
}

TEST_F(PcscReaderSlotTest, NothingGoesToACardNotPoweredUp) {
  insert(sim::make_card("cpu"));
  Bytes response;
  EXPECT_EQ(slot.transmit(hex("00 B0 00 00 10"), kRoom, response), Outcome::kCommunicationError);
  EXPECT_EQ(slot.set_protocol({}), Outcome::kCommunicationError);
  EXPECT_TRUE(frames().empty());
}

TEST_F(PcscReaderSlotTest, ResponseLongerThanTheRoomIsRefused) {
  power_up_with("sle4442");
  Bytes response = hex("55");
  EXPECT_EQ(slot.transmit(hex("FF B0 00 00 08"), 9, response), Outcome::kInsufficientBuffer);
  EXPECT_EQ(response, hex("55"));
  EXPECT_EQ(slot.transmit(hex("FF B0 00 00 08"), 10, response), Outcome::kSuccess);
  EXPECT_EQ(response.size(), 10u);
}

TEST_F(PcscReaderSlotTest, CpuCardPulledFailsTheTransmission) {
  power_up_with("cpu");
  reader.remove_card();
  Bytes response = hex("55");
  EXPECT_EQ(slot.transmit(hex("00 B0 00 00 10"), kRoom, response), Outcome::kCommunicationError);
  EXPECT_EQ(response, hex("55"));
  EXPECT_EQ(slot.presence(), Outcome::kCardAbsent);
  EXPECT_EQ(slot.transmit(hex("00 B0 00 00 10"), kRoom, response), Outcome::kCommunicationError);
}

// pcscd may close a reader while another of its threads is in a transfer:
// the close waits for it, and the transfers after it fail cleanly.
TEST_F(PcscReaderSlotTest, CloseMeetingTransfersWaitsForThem) {
  power_up_with("sle4442");
  std::atomic<int> answered{0};
  bool only_whole_answers = true;
  // Transfers until the first one after the close.
  std::thread transfers([&] {
    for (;;) {
      Bytes response;
      const Outcome outcome = slot.transmit(hex("FF B0 00 00 08"), kRoom, response);
      if (outcome == Outcome::kCommunicationError && response.empty()) return;
      if (outcome != Outcome::kSuccess || response != hex("A2 13 10 91 FF FF 81 15 90 00")) {
        only_whole_answers = false;
      }
      ++answered;
    }
  });
  while (answered == 0) std::this_thread::yield();
  pcsc_reader.close();
  transfers.join();
  EXPECT_TRUE(only_whole_answers);
}

TEST(PcscDeviceName, PathOptionalSpeedAndBurst) {
  struct Case {
    const char* name;
    bool valid;
    const char* path;
    int32_t speed;
    bool burst;
  };
  const Case cases[] = {
      {"/dev/ttyUSB0", true, "/dev/ttyUSB0", 115200, false},
      {"/dev/ttyUSB0:9600", true, "/dev/ttyUSB0", 9600, false},
      {"/dev/serial/by-id/x:y:57600", true, "/dev/serial/by-id/x:y", 57600, false},
      {"/dev/ttyUSB0:115200:burst", true, "/dev/ttyUSB0", 115200, true},
      {"/dev/ttyUSB0:9600:burst", true, "/dev/ttyUSB0", 9600, true},
      {"/dev/ttyUSB0:burst", true, "/dev/ttyUSB0", 115200, true},
      {"/dev/serial/by-id/x:y:57600:burst", true, "/dev/serial/by-id/x:y", 57600, true},
      {"/dev/ttyS0:", false, "", 0, false},
      {"/dev/ttyS0:fast", false, "", 0, false},
      {"/dev/ttyS0:96x", false, "", 0, false},
      {"/dev/ttyS0:-9600", false, "", 0, false},
      {"/dev/ttyS0:0", false, "", 0, false},
      {":9600", false, "", 0, false},
      {"", false, "", 0, false},
      // The suffix once, last, and in its own spelling.
      {":burst", false, "", 0, false},
      {"/dev/ttyUSB0:9600:burst:burst", false, "", 0, false},
      {"/dev/ttyUSB0:9600:BURST", false, "", 0, false},
      {"/dev/ttyUSB0:9600burst", false, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto device = pcsc::parse_device_name(c.name);
    ASSERT_EQ(device.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(device->path, c.path);
    EXPECT_EQ(device->speed, c.speed);
    EXPECT_EQ(device->burst, c.burst);
  }
}

TEST(PcscDeviceName, SerialChannelIdsArePortsZeroToThree) {
  EXPECT_EQ(pcsc::port_of_channel(0x0103F8), 0);
  EXPECT_EQ(pcsc::port_of_channel(0x0102F8), 1);
  EXPECT_EQ(pcsc::port_of_channel(0x0103E8), 2);
  EXPECT_EQ(pcsc::port_of_channel(0x0102E8), 3);
  for (const uint32_t other : {0x0u, 0x0103F9u, 0x0203F8u, 0x0103u}) {
    EXPECT_FALSE(pcsc::port_of_channel(other).has_value()) << std::hex << other;
  }
}

TEST(PcscAnswerToReset, LengthFromItsOwnStructure) {
  struct Case {
    const char* bytes;
    size_t length;  // 0: not a whole answer
  };
  const Case cases[] = {
      {"3B 88 01 59 55 52 4E 43 50 55 31 EE", 12},
      // The reader's own bytes after the answer are not part of it.
      {"3B 88 01 59 55 52 4E 43 50 55 31 EE 90 00", 12},
      // T=0 only: no check byte.
      {"3B 02 14 50", 4},
      {"3B 02 14 50 EE EE", 4},
      // TA1 TB1 TC1 TD1, TD1 offering T=1 with TA2 TD2, TD2 T=1 with TA3 TB3.
      {"3B F2 11 00 FF 91 81 31 FE 55 01 02 CC", 13},
      // TD1 offers T=0 and goes on to T=15: a check byte all the same.
      {"3B 80 80 1F 07 98", 6},
      {"3B 88 01 59 55 52 4E 43 50 55 31", 0},
      {"3B 80", 0},
      {"3B", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Bytes bytes = hex(c.bytes);
    EXPECT_EQ(pcsc::answer_to_reset_length(bytes).value_or(0), c.length);
  }
}

TEST(PcscStatusWords, LibraryCodesAndGoneCards) {
  EXPECT_EQ(pcsc::status_word_of(status::kOk), 0x9000);
  EXPECT_EQ(pcsc::status_word_of(status::kBadAddress), 0x6A82);
  EXPECT_EQ(pcsc::status_word_of(status::kBadLength), 0x6700);
  EXPECT_EQ(pcsc::status_word_of(status::kWriteFailed), 0x6982);
  EXPECT_EQ(pcsc::status_word_of(status::kReadFailed), 0x6581);
  EXPECT_EQ(pcsc::status_word_of(status::from_reader_status(0x99)), 0x6581);
  for (const StatusCode gone : {status::kNoCard86, status::kNoCard89, status::kTimeout, status::kBadCheckByte}) {
    EXPECT_FALSE(pcsc::status_word_of(gone).has_value()) << gone;
  }
}

}  // namespace
}  // namespace yurn::testing
