// SPDX-License-Identifier: MIT
// The library over the guest kernel's serial drivers, the 8250 UART and
// the FTDI USB-serial adapter, each with its own virtual readers on the
// host. Real drivers, real termios; the lines are not paced by qemu, so
// nothing here measures time.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "serial_drivers.h"
#include "yurn_32.h"

namespace {

class SerialDriverTest : public ::testing::TestWithParam<guest::ReadersOf> {
 protected:
  void SetUp() override { readers = GetParam()(); }
  void TearDown() override {
    if (handle > 0) {
      EXPECT_EQ(ic_exit(handle), 0);
    }
  }
  void open(const std::string& device, int32_t speed = guest::kReaderSpeed) {
    ASSERT_FALSE(device.empty()) << "no device for this reader";
    handle = ic_init_dev(device.c_str(), speed);
    ASSERT_GT(handle, 0) << device;
  }
  guest::Readers readers;
  int32_t handle = 0;
};

TEST_P(SerialDriverTest, VersionAndCardState) {
  open(readers.sle4442);
  uint8_t version[18] = {};
  ASSERT_EQ(srd_ver(handle, 18, version), 0);
  EXPECT_EQ(std::memcmp(version, "RDV-SIM 1.00", 12), 0);
  int16_t state = -1;
  ASSERT_EQ(get_status(handle, &state), 0);
  EXPECT_EQ(state, 1);  // a card in the reader
}

TEST_P(SerialDriverTest, Sle4442ReadPresentCodeWriteAndReadBack) {
  open(readers.sle4442);
  std::array<uint8_t, 256> card{};
  ASSERT_EQ(srd_4442(handle, 0, 256, card.data()), 0);
  const std::array<uint8_t, 8> delivered{0xA2, 0x13, 0x10, 0x91, 0xFF, 0xFF, 0x81, 0x15};
  EXPECT_TRUE(std::equal(delivered.begin(), delivered.end(), card.begin()));

  const uint8_t code[3] = {0xFF, 0xFF, 0xFF};
  ASSERT_EQ(csc_4442(handle, 3, code), 0);
  const uint8_t written = static_cast<uint8_t>(card[200] ^ 0x5A);
  ASSERT_EQ(swr_4442(handle, 200, 1, &written), 0);
  uint8_t back = 0;
  ASSERT_EQ(srd_4442(handle, 200, 1, &back), 0);
  EXPECT_EQ(back, written);
}

TEST_P(SerialDriverTest, At24c64EightKilobytesWrittenAndReadBack) {
  open(readers.at24c64, 115200);
  std::vector<uint8_t> data(8192);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 256);
  ASSERT_EQ(swr_24c64(handle, 0, 8192, data.data()), 0);
  std::vector<uint8_t> back(8192);
  ASSERT_EQ(srd_24c64(handle, 0, 8192, back.data()), 0);
  EXPECT_EQ(back, data);
}

TEST_P(SerialDriverTest, ReplyFaultsComeBackAsTheirCodes) {
  open(readers.faulty);
  uint8_t version[10];
  EXPECT_EQ(srd_ver(handle, 10, version), YURN_BAD_CHECK_BYTE);
  EXPECT_EQ(srd_ver(handle, 10, version), YURN_BAD_START_BYTE);
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
}

// set_baud moves the reader and leaves the port where it is; a session at
// the new speed then reaches the reader, which answers only a line at its
// speed: the speed the driver was given reached the host's end.
TEST_P(SerialDriverTest, SetBaudMovesTheReaderToASessionAtTheNewSpeed) {
  open(readers.sle4442);
  ASSERT_EQ(set_baud(handle, 19200), 0);
  ASSERT_EQ(ic_exit(handle), 0);

  open(readers.sle4442, 19200);
  uint8_t version[10];
  ASSERT_EQ(srd_ver(handle, 10, version), 0);
  ASSERT_EQ(set_baud(handle, guest::kReaderSpeed), 0);
  ASSERT_EQ(ic_exit(handle), 0);

  open(readers.sle4442);
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SerialDriverTest, guest::kSerialDrivers, guest::driver_name);

}  // namespace
