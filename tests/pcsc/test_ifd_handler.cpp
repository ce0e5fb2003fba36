// SPDX-License-Identifier: MIT
// The built driver as pcscd loads it (dlopen, the IFDH entry points by
// name) against yurn-sim on a pseudo-terminal: channels, capabilities,
// power, the control call, and what the entry points refuse.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <ifdhandler.h>
#include <reader.h>
}

#include "sim_process.h"

namespace {

using Bytes = std::vector<UCHAR>;

// Loads the built driver once and calls its entry points through the pointers in Driver, with a
// fresh simulator behind the channel in the tests that open one. A test opens the channel by name,
// powers the card, sends APDUs or asks for capabilities, and closes the channel again. The loaded
// driver is shared by all tests in the process and they all use this one Lun (reader 1, slot 0),
// so a channel left open would reach into the next test. The fixture's helpers turn the C buffers
// and lengths into byte vectors.
constexpr DWORD kLun = 0x10000;

// The driver's entry points, looked up as pcscd does.
struct Driver {
  // RTLD_NOW resolves the driver's undefined functions at load time, so a missing dependency fails
  // here and not in the middle of a test. If loading fails, the pointers stay null and complete()
  // reports it.
  Driver() {
    library = dlopen(YURN_PCSC_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    by_name = reinterpret_cast<decltype(by_name)>(dlsym(library, "IFDHCreateChannelByName"));
    channel = reinterpret_cast<decltype(channel)>(dlsym(library, "IFDHCreateChannel"));
    close = reinterpret_cast<decltype(close)>(dlsym(library, "IFDHCloseChannel"));
    capabilities = reinterpret_cast<decltype(capabilities)>(dlsym(library, "IFDHGetCapabilities"));
    set_capabilities = reinterpret_cast<decltype(set_capabilities)>(dlsym(library, "IFDHSetCapabilities"));
    protocol = reinterpret_cast<decltype(protocol)>(dlsym(library, "IFDHSetProtocolParameters"));
    power = reinterpret_cast<decltype(power)>(dlsym(library, "IFDHPowerICC"));
    transmit = reinterpret_cast<decltype(transmit)>(dlsym(library, "IFDHTransmitToICC"));
    control = reinterpret_cast<decltype(control)>(dlsym(library, "IFDHControl"));
    presence = reinterpret_cast<decltype(presence)>(dlsym(library, "IFDHICCPresence"));
  }
  // Covers a failed load as well as a single missing symbol, since both leave null pointers.
  bool complete() const {
    return by_name && channel && close && capabilities && set_capabilities && protocol && power && transmit &&
           control && presence;
  }

  // Never closed, because the pointers below are valid only while the library stays loaded.
  void* library = nullptr;
  // The types come from the declarations in ifdhandler.h. decltype does not evaluate its operand,
  // so the test needs no link to the driver for them.
  decltype(&IFDHCreateChannelByName) by_name = nullptr;
  decltype(&IFDHCreateChannel) channel = nullptr;
  decltype(&IFDHCloseChannel) close = nullptr;
  decltype(&IFDHGetCapabilities) capabilities = nullptr;
  decltype(&IFDHSetCapabilities) set_capabilities = nullptr;
  decltype(&IFDHSetProtocolParameters) protocol = nullptr;
  decltype(&IFDHPowerICC) power = nullptr;
  decltype(&IFDHTransmitToICC) transmit = nullptr;
  decltype(&IFDHControl) control = nullptr;
  decltype(&IFDHICCPresence) presence = nullptr;
};

// The static is built on the first call and then kept, so the driver's own state carries over from
// test to test.
Driver& driver() {
  static Driver loaded;
  return loaded;
}

class IfdHandlerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so no test calls through a
  // null pointer.
  void SetUp() override { ASSERT_TRUE(driver().complete()) << dlerror(); }

  // A capability's bytes, or the code when it is refused.
  RESPONSECODE capability(DWORD tag, Bytes& value) {
    value.assign(64, 0);
    // Goes in as the room available and comes back as the number of bytes written.
    DWORD length = value.size();
    const RESPONSECODE code = driver().capabilities(kLun, tag, &length, value.data());
    // A refused tag gives an empty value, so neither the zero fill nor bytes from an earlier call
    // can pass for an answer.
    value.resize(code == IFD_SUCCESS ? length : 0);
    return code;
  }
  // The inner check is not fatal. After a failed power-up the caller still gets as many bytes as
  // the driver reported.
  Bytes power_up() {
    UCHAR atr[MAX_ATR_SIZE];
    DWORD length = sizeof atr;
    EXPECT_EQ(driver().power(kLun, IFD_POWER_UP, atr, &length), IFD_SUCCESS);
    return Bytes(atr, atr + length);
  }
  // The response, or empty when the transmission failed.
  Bytes send(const Bytes& apdu) {
    SCARD_IO_HEADER pci{SCARD_PROTOCOL_T1, 0};
    // Room for 256 data bytes and the two status bytes.
    UCHAR response[258];
    DWORD length = sizeof response;
    if (driver().transmit(kLun, pci, const_cast<UCHAR*>(apdu.data()), apdu.size(), response, &length, nullptr) !=
        IFD_SUCCESS) {
      // Empty cannot be confused with a card's refusal, which still carries two status bytes such
      // as 69 82.
      return {};
    }
    return Bytes(response, response + length);
  }
};

TEST_F(IfdHandlerTest, ChannelsThatCannotOpenAreCommunicationErrors) {
  // Arrays and not string literals, because the entry point takes a pointer to writable
  // characters. The part after the last colon is the speed.
  char missing[] = "/nonexistent/tty:115200";
  char bad_speed[] = "/dev/null:fast";
  EXPECT_EQ(driver().by_name(kLun, missing), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(driver().by_name(kLun, bad_speed), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(driver().channel(kLun, 0x0104F8), IFD_COMMUNICATION_ERROR);
  // Nothing opened: the Lun has no reader.
  EXPECT_EQ(driver().presence(kLun), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(driver().close(kLun), IFD_COMMUNICATION_ERROR);
}

TEST_F(IfdHandlerTest, CapabilitiesPowerAndControlOnAMemoryCard) {
  SimProcess sim({"--card", "sle4442"});
  ASSERT_FALSE(sim.device().empty());
  std::string name = sim.device() + ":115200";
  ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
  EXPECT_EQ(driver().presence(kLun), IFD_ICC_PRESENT);

  const auto start = std::chrono::steady_clock::now();
  const Bytes atr = power_up();
  const auto detected = std::chrono::steady_clock::now();
  UCHAR off[MAX_ATR_SIZE];
  DWORD off_length = sizeof off;
  EXPECT_EQ(driver().power(kLun, IFD_POWER_DOWN, off, &off_length), IFD_SUCCESS);
  EXPECT_EQ(off_length, 0u);
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(power_up(), atr);
  const auto remembered = std::chrono::steady_clock::now();
  using std::chrono::duration;
  std::printf("power-up with detection %.1f ms, remembered %.1f ms\n",
              duration<double, std::milli>(detected - start).count(),
              duration<double, std::milli>(remembered - again).count());

  const Bytes storage_atr = {0x3B, 0x8F, 0x80, 0x01, 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00,
                             0x03, 0x06, 0x0F, 0xF0, 0x15, 0x00, 0x00, 0x00, 0x00, 0x82};
  EXPECT_EQ(atr, storage_atr);
  struct Case {
    DWORD tag;
    RESPONSECODE code;
    Bytes value;
  };
  const Case cases[] = {
      {TAG_IFD_ATR, IFD_SUCCESS, storage_atr},
      {SCARD_ATTR_ATR_STRING, IFD_SUCCESS, storage_atr},
      {TAG_IFD_SLOTS_NUMBER, IFD_SUCCESS, {6}},
      {TAG_IFD_SLOT_THREAD_SAFE, IFD_SUCCESS, {0}},
      {TAG_IFD_THREAD_SAFE, IFD_SUCCESS, {0}},
      {SCARD_ATTR_ICC_PRESENCE, IFD_SUCCESS, {2}},
      {SCARD_ATTR_VENDOR_NAME, IFD_SUCCESS, {'Y', 'U', 'R', 'N', '_', '3', '2'}},
      {TAG_IFD_SIMULTANEOUS_ACCESS, IFD_SUCCESS, {16}},
      // A serial channel.
      {SCARD_ATTR_CHANNEL_ID, IFD_SUCCESS, {0x00, 0x00, 0x01, 0x00}},
      {SCARD_ATTR_VENDOR_IFD_VERSION, IFD_ERROR_TAG, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Bytes value;
    EXPECT_EQ(capability(c.tag, value), c.code);
    EXPECT_EQ(value, c.value);
  }
  // A buffer too small for the ATR.
  UCHAR small[4];
  DWORD small_length = sizeof small;
  EXPECT_EQ(driver().capabilities(kLun, TAG_IFD_ATR, &small_length, small), IFD_ERROR_INSUFFICIENT_BUFFER);

  EXPECT_EQ(driver().protocol(kLun, SCARD_PROTOCOL_T0, 0, 0, 0, 0), IFD_SUCCESS);
  EXPECT_EQ(driver().protocol(kLun, 0x0004, 0, 0, 0, 0), IFD_PROTOCOL_NOT_SUPPORTED);
  EXPECT_EQ(send({0xFF, 0xB0, 0x00, 0x00, 0x04}), (Bytes{0xA2, 0x13, 0x10, 0x91, 0x90, 0x00}));

  UCHAR out[8] = {0x55};
  DWORD returned = 7;
  EXPECT_EQ(driver().control(kLun, 0x42000001, nullptr, 0, out, sizeof out, &returned), IFD_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(returned, 0u);
  EXPECT_EQ(driver().set_capabilities(kLun, TAG_IFD_SLOTNUM, 0, nullptr), IFD_NOT_SUPPORTED);

  EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
  EXPECT_EQ(driver().presence(kLun), IFD_COMMUNICATION_ERROR);
}

// ":burst" after the speed: whole-request sends, the same frames and
// answers as byte by byte, to a reader that takes the bytes at the line's
// pace (a pty: the protocol, not a real line's timing).
TEST_F(IfdHandlerTest, ABurstDeviceNameSendsTheSameFrames) {
  std::vector<std::string> frames[2];
  Bytes answers[2];
  for (const bool burst : {false, true}) {
    SCOPED_TRACE(burst);
    SimProcess sim({"--card", "sle4442", "--pace"});
    ASSERT_FALSE(sim.device().empty());
    std::string name = sim.device() + (burst ? ":115200:burst" : ":115200");
    ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
    answers[burst] = power_up();
    const Bytes read = send({0xFF, 0xB0, 0x00, 0x00, 0x20});
    answers[burst].insert(answers[burst].end(), read.begin(), read.end());
    EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
    frames[burst] = sim.logged_frames();
  }
  EXPECT_EQ(answers[true], answers[false]);
  EXPECT_GE(answers[false].size(), 20u + 32u + 2u);
  EXPECT_FALSE(frames[false].empty());
  EXPECT_EQ(frames[true], frames[false]);
  char bad_speed[] = "/dev/null:fast:burst";
  char no_path[] = ":burst";
  EXPECT_EQ(driver().by_name(kLun, bad_speed), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(driver().by_name(kLun, no_path), IFD_COMMUNICATION_ERROR);
}

// A reader that stopped answering knows nothing of its card: the presence
// attribute fails as the presence call does, instead of saying "absent".
TEST_F(IfdHandlerTest, PresenceOfASilentReaderIsACommunicationError) {
  SimProcess sim({"--card", "sle4442"});
  ASSERT_FALSE(sim.device().empty());
  // No speed is appended here, and the channel must open without one.
  std::string name = sim.device();
  ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
  Bytes value;
  ASSERT_EQ(capability(SCARD_ATTR_ICC_PRESENCE, value), IFD_SUCCESS);
  EXPECT_EQ(value, Bytes{2});
  // Ends the simulator while the channel stays open, so later requests get no answer.
  sim.stop(SIGTERM);
  EXPECT_EQ(driver().presence(kLun), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(capability(SCARD_ATTR_ICC_PRESENCE, value), IFD_COMMUNICATION_ERROR);
  // value held 2 from the earlier call; empty shows that the old answer was not left standing.
  EXPECT_EQ(value, Bytes{});
  // Closing succeeds even with the reader gone, and it frees the Lun for the next test.
  EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
}

// A reset ends what the card's session allowed: the SLE4442's presented
// code too, though the family stays remembered.
TEST_F(IfdHandlerTest, ResetOfAMemoryCardForgetsItsPresentedCode) {
  SimProcess sim({"--card", "sle4442"});
  ASSERT_FALSE(sim.device().empty());
  std::string name = sim.device();
  ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
  const Bytes atr = power_up();
  // Presents the three-byte code FF FF FF, which opens the card for the write of 5A at 0x40 = 64
  // on the next line.
  EXPECT_EQ(send({0xFF, 0x20, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFF}), (Bytes{0x90, 0x00}));
  EXPECT_EQ(send({0xFF, 0xD6, 0x00, 0x40, 0x01, 0x5A}), (Bytes{0x90, 0x00}));
  UCHAR again[MAX_ATR_SIZE];
  DWORD again_length = sizeof again;
  ASSERT_EQ(driver().power(kLun, IFD_RESET, again, &again_length), IFD_SUCCESS);
  EXPECT_EQ(Bytes(again, again + again_length), atr);
  // The same write as before the reset, with another value, now gets 69 82: security status not
  // satisfied. The code would have to be presented again.
  EXPECT_EQ(send({0xFF, 0xD6, 0x00, 0x40, 0x01, 0xA5}), (Bytes{0x69, 0x82}));
  // Still 5A, so the first write stayed and the refused one changed nothing.
  EXPECT_EQ(send({0xFF, 0xB0, 0x00, 0x40, 0x01}), (Bytes{0x5A, 0x90, 0x00}));
  EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
}

// AtrLength brings the room the caller has: an answer longer than that is
// refused, nothing written past it, for the card's own answer and for the
// storage-card one alike.
TEST_F(IfdHandlerTest, PowerUpWritesNoMoreThanTheRoomGiven) {
  // Each card is tried one byte short and with an exact fit: 11 and 12 for the CPU card's ATR, 19
  // and 20 for the storage one. Room 0 is the lower edge.
  const struct {
    const char* card;
    DWORD room;
    RESPONSECODE code;
    DWORD length;
  } cases[] = {
      {"cpu", 11, IFD_ERROR_INSUFFICIENT_BUFFER, 0},
      {"cpu", 12, IFD_SUCCESS, 12},
      {"sle4442", 19, IFD_ERROR_INSUFFICIENT_BUFFER, 0},
      {"sle4442", 20, IFD_SUCCESS, 20},
      {"sle4442", 0, IFD_ERROR_INSUFFICIENT_BUFFER, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " in " + std::to_string(c.room));
    SimProcess sim({"--card", c.card});
    ASSERT_FALSE(sim.device().empty());
    std::string name = sim.device();
    ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
    constexpr UCHAR kUntouched = 0xA5;
    // The buffer is larger than the room reported to the driver, so an overrun lands in bytes the
    // test owns and can inspect.
    Bytes atr(MAX_ATR_SIZE, kUntouched);
    DWORD length = c.room;
    EXPECT_EQ(driver().power(kLun, IFD_POWER_UP, atr.data(), &length), c.code);
    EXPECT_EQ(length, c.length);
    // Checks from the end of the room onwards. With room 19, a 20th ATR byte written anyway would
    // replace the 0xA5 at index 19.
    EXPECT_EQ(Bytes(atr.begin() + c.room, atr.end()), Bytes(MAX_ATR_SIZE - c.room, kUntouched));
    EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
  }
}

// pcscd opens each slot's Lun (the reader's in the high word, the slot in
// the low one) after slot 0's: they are one reader, its link opened once.
TEST_F(IfdHandlerTest, SamSlotsAreLunsOfTheSameReader) {
  SimProcess sim({"--card", "sle4442", "--sam", "2:sam"});
  ASSERT_FALSE(sim.device().empty());
  std::string name = sim.device();
  char other[] = "/nonexistent/tty";
  EXPECT_EQ(driver().by_name(kLun | 2, name.data()), IFD_COMMUNICATION_ERROR);
  ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
  for (DWORD slot = 1; slot < 6; ++slot) EXPECT_EQ(driver().by_name(kLun | slot, other), IFD_SUCCESS) << slot;
  EXPECT_EQ(driver().presence(kLun | 2), IFD_ICC_PRESENT);
  EXPECT_EQ(driver().presence(kLun | 3), IFD_ICC_NOT_PRESENT);
  EXPECT_EQ(driver().presence(kLun | 6), IFD_COMMUNICATION_ERROR);
  UCHAR atr[MAX_ATR_SIZE];
  DWORD length = sizeof atr;
  ASSERT_EQ(driver().power(kLun | 2, IFD_POWER_UP, atr, &length), IFD_SUCCESS);
  EXPECT_EQ(Bytes(atr, atr + length), (Bytes{0x3B, 0x88, 0x01, 0x59, 0x55, 0x52, 0x4E, 0x53, 0x41, 0x4D, 0x31, 0xF7}));
  SCARD_IO_HEADER pci{SCARD_PROTOCOL_T1, 0};
  UCHAR read_file[] = {0x00, 0xB0, 0x00, 0x00, 0x02};
  UCHAR response[8];
  DWORD response_length = sizeof response;
  ASSERT_EQ(driver().transmit(kLun | 2, pci, read_file, sizeof read_file, response, &response_length, nullptr),
            IFD_SUCCESS);
  EXPECT_EQ(Bytes(response, response + response_length), (Bytes{0x59, 0x55, 0x90, 0x00}));
  // A SAM slot's close leaves the reader open; slot 0's closes it.
  EXPECT_EQ(driver().close(kLun | 2), IFD_SUCCESS);
  EXPECT_EQ(send({0xFF, 0xB0, 0x00, 0x00, 0x00}).size(), 0u);  // not powered up: no answer
  EXPECT_EQ(driver().presence(kLun), IFD_ICC_PRESENT);
  EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
  EXPECT_EQ(driver().presence(kLun | 2), IFD_COMMUNICATION_ERROR);
}

TEST_F(IfdHandlerTest, TransmitOnAnEmptyReaderFailsWithNothingReturned) {
  SimProcess sim;
  ASSERT_FALSE(sim.device().empty());
  std::string name = sim.device();
  ASSERT_EQ(driver().by_name(kLun, name.data()), IFD_SUCCESS);
  // The channel opens without a card: an empty reader answers, unlike a silent one, and so reports
  // absence and not an error.
  EXPECT_EQ(driver().presence(kLun), IFD_ICC_NOT_PRESENT);
  UCHAR atr[MAX_ATR_SIZE];
  DWORD atr_length = sizeof atr;
  EXPECT_EQ(driver().power(kLun, IFD_POWER_UP, atr, &atr_length), IFD_COMMUNICATION_ERROR);
  // Both lengths in this test go in as buffer sizes and must come back 0, so a caller that trusts
  // the length reads no stale bytes after a failure.
  EXPECT_EQ(atr_length, 0u);
  SCARD_IO_HEADER pci{SCARD_PROTOCOL_T1, 0};
  UCHAR apdu[] = {0xFF, 0xB0, 0x00, 0x00, 0x01};
  UCHAR response[8];
  DWORD length = sizeof response;
  EXPECT_EQ(driver().transmit(kLun, pci, apdu, sizeof apdu, response, &length, nullptr), IFD_COMMUNICATION_ERROR);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(driver().close(kLun), IFD_SUCCESS);
}

}  // namespace
