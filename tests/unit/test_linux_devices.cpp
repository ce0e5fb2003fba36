// SPDX-License-Identifier: MIT
// Linux devices found in fake /proc and /sys trees: the parallel port by
// its base address, the hidraw nodes in order, and feature report lengths
// from report descriptors.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/posix_platform.h"
#include "platform/posix/proc_parports.h"

namespace yurn::testing {
namespace {

namespace fs = std::filesystem;
using platform::posix::find_parport_device;

// A scratch directory, removed afterwards.
class FakeTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "yurn-tree-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // /proc/sys/dev/parport/<name>/base-addr
  void parport(const std::string& name, const std::string& base_addr) {
    write(root / "sys" / "dev" / "parport" / name / "base-addr", base_addr);
  }

  fs::path root;
};

using ProcParports = FakeTree;

TEST_F(ProcParports, TheLowestPortWithTheBaseIsChosen) {
  parport("parport0", "632\t1656\n");
  parport("parport2", "888\t1912\n");
  parport("parport10", "888\t1912\n");
  parport("parport1", "956\n");
  parport("default", "888\n");       // the driver's settings, no port
  parport("parportx", "888\n");      // not a port number
  fs::create_directories(root / "sys" / "dev" / "parport" / "parport3");  // no base-addr
  write(root / "sys" / "dev" / "parport" / "parport4" / "base-addr", "garbage\n");
  const std::pair<uint16_t, const char*> cases[] = {
      {888, "/dev/parport2"}, {632, "/dev/parport0"}, {956, "/dev/parport1"},
      {1912, ""},  // the ECP base is not the port's base
      {700, ""}, {0, ""},
  };
  for (const auto& [base, device] : cases) {
    EXPECT_EQ(find_parport_device(root.string(), base), device) << base;
  }
}

TEST_F(ProcParports, NoParportTreeFindsNothing) {
  EXPECT_EQ(find_parport_device(root.string(), 888), "");
  EXPECT_EQ(find_parport_device((root / "absent").string(), 888), "");
}

TEST_F(ProcParports, WithoutThePortThePlatformAcquiresNothingAndTouchesNothing) {
  parport("parport0", "632\t1656\n");
  platform::posix::PosixPlatform os(root.string(), root.string());
  EXPECT_FALSE(os.parallel_acquire(888));
  for (uint16_t address = 888; address < 891; ++address) {
    os.port_out(address, 0x0D);
    EXPECT_EQ(os.port_in(address), 0xFF) << address;
  }
  os.parallel_release();  // nothing held: nothing to give back
}

}  // namespace
}  // namespace yurn::testing
