// SPDX-License-Identifier: MIT
// The reader yurn finds when none is named: the order ic_init tries, the
// one named, and a COM1 that opens with nothing behind it taken for none.
#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "tools/reader_search.h"

namespace yurn::testing {
namespace {

using ReaderSearch = PlatformFixture<sim::SimPlatform>;

TEST_F(ReaderSearch, TakesAHidReaderFirst) {
  os.hid_devices = {sim::SimPlatform::HidDevice{}};
  os.bridges = {"/dev/ttyUSB3"};
  os.attach_serial("/dev/ttyUSB3");
  const cli::FoundReader found = cli::find_reader(115200);
  ASSERT_GT(found.handle, 0);
  EXPECT_EQ(found.where, "the HID reader");
  ic_exit(found.handle);
}

TEST_F(ReaderSearch, ThenTheUsbSerialBridgeThenCom1) {
  os.bridges = {"/dev/ttyUSB3"};
  os.attach_serial("/dev/ttyUSB3");
  cli::FoundReader found = cli::find_reader(115200);
  ASSERT_GT(found.handle, 0);
  EXPECT_EQ(found.where, "the reader on the USB-serial bridge /dev/ttyUSB3");
  EXPECT_EQ(os.port(found.handle)->name, "/dev/ttyUSB3");
  ic_exit(found.handle);

  os.bridges.clear();
  found = cli::find_reader(115200);
  ASSERT_GT(found.handle, 0);
  EXPECT_EQ(found.where, "the reader on COM1 (/dev/ttyS0)");
  EXPECT_EQ(os.port(found.handle)->name, "COM1");
  ic_exit(found.handle);
}

TEST_F(ReaderSearch, AComPortWithoutAReaderOrNoPortAtAllIsNone) {
  os.detach_serial("COM1");
  cli::FoundReader found = cli::find_reader(115200);
  EXPECT_EQ(found.handle, 0);

  os.add_empty_port("COM1");
  found = cli::find_reader(115200);
  EXPECT_EQ(found.handle, 0);
  EXPECT_EQ(os.opened_names().back(), "COM1");
  EXPECT_EQ(os.open_port_count(), 0);  // the silent port is closed again
}

}  // namespace
}  // namespace yurn::testing
