// SPDX-License-Identifier: MIT
// Opening a serial port: the name table, the speeds, the two profiles and
// the failures of the open.
#include "link/serial.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

class SerialOpenTest : public SimFixture {};

// Ports 0 to 8 get the short name. From 9 on the device prefix is added, without which Windows
// does not open COM10 and higher. Numbers outside 0 to 19 fall back to COM1 and are not refused.
TEST(SerialPortName, MapsPortNumbers) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {0, "COM1"}, {8, "COM9"}, {9, "\\\\.\\COM10"}, {19, "\\\\.\\COM20"}, {20, "COM1"}, {100, "COM1"}, {-1, "COM1"}};
  for (const auto& [port, name] : cases) EXPECT_EQ(link::serial_port_name(port), name) << port;
}

TEST_F(SerialOpenTest, InitOpensTheNamedPortWithoutAnyExchange) {
  os.attach_serial("\\\\.\\COM10");
  const int32_t port = ic_init(9, 9600);
  ASSERT_GT(port, 0);
  EXPECT_EQ(os.opened_names().back(), "\\\\.\\COM10");
  EXPECT_EQ(process_values().link_kind, 2);
  EXPECT_TRUE(frames().empty());
}

// The speed asked for is kept apart from the one configured, because an unsupported speed is
// replaced while the time-out need not follow the replacement.
struct SpeedCase {
  int32_t requested;
  uint32_t configured;
  uint32_t read_per_byte;
};

// The per-byte time-out goes by the requested speed, not the configured one. A request for 300
// runs at 9600 with 200 per byte, while a request for 9600 itself gets 300. Likewise -5 runs at
// 9600 with 150.
TEST_F(SerialOpenTest, SpeedsAndReadTimeOutsOfTheSessionProfile) {
  const SpeedCase cases[] = {{300, 9600, 200},    {4800, 4800, 600},   {9600, 9600, 300},
                             {115200, 115200, 150}, {28800, 28800, 150}, {19200, 19200, 200},
                             {-5, 9600, 150},      {1200, 1200, 200}};
  for (const SpeedCase& c : cases) {
    const int32_t port = ic_init(0, c.requested);
    ASSERT_GT(port, 0);
    const auto* record = os.port(port);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->line.baud, c.configured) << c.requested;
    EXPECT_EQ(record->timeouts.read_total_per_byte, c.read_per_byte) << c.requested;
    EXPECT_EQ(record->input_queue, 2124u);
    EXPECT_EQ(record->timeouts.read_interval, 200u);
    EXPECT_EQ(record->timeouts.read_total_constant, 0u);
    EXPECT_EQ(record->timeouts.write_total_per_byte, 0u);
    EXPECT_EQ(record->timeouts.write_total_constant, 200u);
    EXPECT_EQ(record->line.data_bits, 8);
    EXPECT_EQ(record->line.parity, platform::Parity::kNone);
    EXPECT_EQ(record->line.stop_bits, platform::StopBits::kOne);
    EXPECT_FALSE(record->line.out_xon_xoff);
    EXPECT_FALSE(record->line.in_xon_xoff);
    EXPECT_TRUE(record->tx_empty_watched);
    // Port 0 is opened again in the next round, so it has to be released here.
    EXPECT_EQ(ic_exit(port), 0);
  }
}

// The same 4800 baud gets 600 per byte in the session profile, so the 200 here shows that the
// probe does not look its time-out up by speed.
TEST_F(SerialOpenTest, ProbeProfileUsesSmallQueuesAndFixedByteTimeOut) {
  const int32_t port = link::serial_open_plain(0, 4800);
  ASSERT_GT(port, 0);
  EXPECT_EQ(os.port(port)->input_queue, 1024u);
  EXPECT_EQ(os.port(port)->output_queue, 1024u);
  EXPECT_EQ(os.port(port)->timeouts.read_total_per_byte, 200u);
  EXPECT_EQ(os.port(port)->line.baud, 4800u);
}

// A port that exists but is held gives kPortBusy, a missing one kNoLink. The link kind is 2 even
// though both opens failed.
TEST_F(SerialOpenTest, OpenFailures) {
  os.hold_port("COM2");
  EXPECT_EQ(ic_init(1, 9600), status::kPortBusy);
  EXPECT_EQ(ic_init(2, 9600), status::kNoLink);  // COM3 does not exist
  EXPECT_EQ(process_values().link_kind, 2);

  const int before = os.open_port_count();
  // The port itself opens here and the failure comes afterwards, when its state is read. The open
  // count must return to its earlier value, or the handle has leaked.
  os.fail_get_state(true);
  EXPECT_EQ(ic_init(0, 9600), status::kNoLink);
  EXPECT_EQ(os.open_port_count(), before);  // closed again
}

TEST_F(SerialOpenTest, InitDevOpensAnyDevicePath) {
  os.attach_serial("/dev/ttyUSB3");
  // Starting from 1 makes the 2 below proof that this call set the link kind.
  process_values().link_kind = 1;
  const int32_t port = ic_init_dev("/dev/ttyUSB3", 57600);
  ASSERT_GT(port, 0);
  EXPECT_EQ(os.port(port)->line.baud, 57600u);
  EXPECT_EQ(process_values().link_kind, 2);
  EXPECT_EQ(ic_init_dev("/dev/ttyUSB9", 57600), status::kNoLink);
  EXPECT_EQ(ic_init_dev(nullptr, 57600), status::kNullBuffer);
}

TEST_F(SerialOpenTest, ParallelPortWithoutPortAccessIsNoLink) {
  // 888 is 0x378, a parallel port's base address. The link kind is preset to 1 so that the 2 below
  // can only come from the failed open.
  process_values().link_kind = 1;
  EXPECT_EQ(ic_init(888, 1), status::kNoLink);
  // Set before the first exchange, so nothing went to the HID link.
  EXPECT_EQ(process_values().link_kind, 2);
  EXPECT_TRUE(frames().empty());
}

}  // namespace
}  // namespace yurn::testing
