// SPDX-License-Identifier: MIT
// auto_init over real termios: the virtual reader on a pseudo-terminal,
// answering only at the speed its configuration byte names, brought from
// 9600 to 115200. Port 0 (COM1) leads to the pseudo-terminal here; the
// machine's own HID readers and bridges are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix_platform.h"
#include "sim_process.h"
#include "yurn_32.h"

namespace {

using yurn::platform::SerialLineState;
using yurn::platform::SerialOpenResult;

class FirstPortOnPty : public yurn::platform::posix::PosixPlatform {
 public:
  explicit FirstPortOnPty(std::string device) : device_(std::move(device)) {}
  SerialOpenResult serial_open(const std::string& name) override {
    return PosixPlatform::serial_open(name == "COM1" ? device_ : name);
  }
  std::vector<std::string> hid_enumerate() override { return {}; }
  std::vector<std::string> usb_serial_devices(uint16_t, uint16_t) override { return {}; }

 private:
  std::string device_;
};

class PtySpeedTest : public ::testing::Test {
 protected:
  void TearDown() override { yurn::platform::install(nullptr); }
};

TEST_F(PtySpeedTest, AutoInitBringsTheReaderFrom9600To115200) {
  SimProcess sim({"--baud", "9600"});
  ASSERT_FALSE(sim.device().empty());
  FirstPortOnPty os(sim.device());
  yurn::platform::install(&os);

  const int32_t handle = auto_init(0, 115200);
  ASSERT_GT(handle, 0);
  SerialLineState line;
  ASSERT_TRUE(os.serial_get_state(handle, line));
  EXPECT_EQ(line.baud, 115200u);
  int16_t state = -1;
  EXPECT_EQ(get_status0(handle, &state), 0);  // the reader hears 115200 now
  EXPECT_EQ(ic_exit(handle), 0);

  // Nothing sent at 115200 reached the reader before it was reprogrammed:
  // its first request is the card state asked at 9600, then the
  // configuration byte read and rewritten with code 9.
  const std::vector<std::string> frames = sim.logged_frames();
  ASSERT_GE(frames.size(), 5u);
  EXPECT_EQ(frames[0], "AA B9 00 05 80 00 00 00 00 96");
  const auto read = std::find(frames.begin(), frames.end(), "AA B7 00 07 80 00 00 01 80 00 01 1A");
  ASSERT_NE(read, frames.end());
  ASSERT_NE(read + 1, frames.end());
  EXPECT_EQ(*(read + 1), "AA B1 00 06 80 00 00 00 00 09 94");
}

}  // namespace
