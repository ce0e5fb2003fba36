// SPDX-License-Identifier: MIT
// Every speed the reader knows, set by the library on the real drivers:
// the 8250 and the FTDI driver each turn it into a divisor and report the
// rate they run the line at, which must be the one asked for (28800 needs
// the arbitrary-speed interface, which a pseudo-terminal takes as it is).
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "serial_drivers.h"
#include "yurn_32.h"

namespace {

constexpr int32_t kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 28800, 38400, 57600, 115200};

class LineSpeedTest : public ::testing::TestWithParam<guest::ReadersOf> {};

TEST_P(LineSpeedTest, TheDriverRunsTheLineAtEverySpeedOfTheTable) {
  // The faulty reader's line: nothing is sent on it here.
  const std::string device = GetParam()().faulty;
  ASSERT_FALSE(device.empty());
  for (const int32_t speed : kSpeeds) {
    const int32_t handle = ic_init_dev(device.c_str(), speed);
    ASSERT_GT(handle, 0) << speed;
    termios2 line{};
    ASSERT_EQ(ioctl(handle, TCGETS2, &line), 0);
    // Within the 2% a UART's receiver tolerates.
    EXPECT_LE(std::abs(static_cast<int64_t>(line.c_ospeed) - speed) * 50, speed)
        << "asked " << speed << ", the driver runs " << line.c_ospeed;
    EXPECT_EQ(ic_exit(handle), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, LineSpeedTest, guest::kSerialDrivers, guest::driver_name);

}  // namespace
