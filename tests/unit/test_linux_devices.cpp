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
  // The directory is new for each test, because googletest builds a fresh fixture object per test.
  // root is set only once mkdtemp has succeeded, so no test body works in a half-made path.
  void SetUp() override {
    // mkdtemp replaces the six trailing X characters in place. That is why the path is held in a
    // writable string and root is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "yurn-tree-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  // Parent directories are made first because an ofstream creates a file but no directories. The
  // stream is a temporary, closed at the end of its statement, so the text can be read back as
  // soon as this returns. An empty text still leaves an empty file.
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // /proc/sys/dev/parport/<name>/base-addr
  void parport(const std::string& name, const std::string& base_addr) {
    // The path starts at "sys", so here root plays the part of /proc. The hidraw tests build
    // "class/hidraw" under the same root, which then plays the part of /sys.
    write(root / "sys" / "dev" / "parport" / name / "base-addr", base_addr);
  }

  fs::path root;
};

using ProcParports = FakeTree;

TEST_F(ProcParports, TheLowestPortWithTheBaseIsChosen) {
  // A base-addr file holds the port's base and then, where there is one, the ECP base, which in
  // these rows is 1024 higher: 632 + 1024 = 1656. Only the first number may match a search.
  parport("parport0", "632\t1656\n");
  parport("parport2", "888\t1912\n");
  // Ports 2 and 10 share base 888. Sorted as text "parport10" would come before "parport2", so the
  // expected /dev/parport2 proves that the numbers are compared as numbers.
  parport("parport10", "888\t1912\n");
  parport("parport1", "956\n");
  parport("default", "888\n");       // the driver's settings, no port
  parport("parportx", "888\n");      // not a port number
  fs::create_directories(root / "sys" / "dev" / "parport" / "parport3");  // no base-addr
  // Text that is no number must not count as base 0: the search for 0 below expects an empty
  // result.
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
  // Two kinds of absence give the same empty answer: a root that exists without the parport
  // directories, and a root that does not exist at all.
  EXPECT_EQ(find_parport_device(root.string(), 888), "");
  EXPECT_EQ(find_parport_device((root / "absent").string(), 888), "");
}

TEST_F(ProcParports, WithoutThePortThePlatformAcquiresNothingAndTouchesNothing) {
  parport("parport0", "632\t1656\n");
  platform::posix::PosixPlatform os(root.string(), root.string());
  EXPECT_FALSE(os.parallel_acquire(888));
  // The three addresses are the port's data, status and control registers, 888 to 890. Reading
  // 0xFF rather than the 0x0D just written shows that the write went nowhere.
  for (uint16_t address = 888; address < 891; ++address) {
    os.port_out(address, 0x0D);
    EXPECT_EQ(os.port_in(address), 0xFF) << address;
  }
  os.parallel_release();  // nothing held: nothing to give back
}

using SysfsHidraw = FakeTree;

TEST_F(SysfsHidraw, NodesInNumberOrder) {
  // The names are out of order and mixed with ones to be dropped: no number, a letter for the
  // number, another prefix, and a number of seven digits. As text "hidraw10" would sort before
  // "hidraw2".
  for (const char* name : {"hidraw10", "hidraw2", "hidraw0", "hidrawx", "hidraw", "event3", "hidraw1234567"}) {
    fs::create_directories(root / "class" / "hidraw" / name);
  }
  EXPECT_EQ(platform::posix::hidraw_nodes(root.string()),
            (std::vector<std::string>{"/dev/hidraw0", "/dev/hidraw2", "/dev/hidraw10"}));
  platform::posix::PosixPlatform os(root.string(), root.string());
  EXPECT_EQ(os.hid_enumerate(), (std::vector<std::string>{"/dev/hidraw0", "/dev/hidraw2", "/dev/hidraw10"}));
}

TEST_F(SysfsHidraw, NoHidrawClassFindsNothing) {
  EXPECT_TRUE(platform::posix::hidraw_nodes(root.string()).empty());
  EXPECT_TRUE(platform::posix::hidraw_nodes((root / "absent").string()).empty());
}

TEST(HidrawIdentity, SignedFieldsGiveTheDevicesNumbers) {
  // The same 16 bits are read as unsigned: -32051 + 65536 = 33485, which is 0x82CD. Widening the
  // signed field first would give a value that no 16-bit id equals.
  const std::pair<int16_t, uint16_t> cases[] = {
      {static_cast<int16_t>(-32051), 0x82CD}, {0x10C4, 0x10C4}, {-1, 0xFFFF}, {0, 0}, {-32768, 0x8000}};
  for (const auto& [field, id] : cases) EXPECT_EQ(platform::posix::hidraw_id(field), id) << field;
}

// The device node stands in for a regular file here: the lock is the same.
TEST_F(FakeTree, AHidNodeIsNotSharedUntilItsHolderClosesIt) {
  const fs::path node = root / "hidraw0";
  write(node, "");
  platform::posix::PosixPlatform first(root.string(), root.string());
  platform::posix::PosixPlatform second(root.string(), root.string());
  // Both platforms live in one process, so a lock owned by the process would let the second open
  // through. The refusals below need a lock that belongs to the single open.
  const platform::OsHandle held = first.hid_open(node.c_str());
  ASSERT_NE(held, platform::kInvalidHandle);
  EXPECT_EQ(second.hid_open(node.c_str()), platform::kInvalidHandle);
  EXPECT_EQ(first.hid_open(node.c_str()), platform::kInvalidHandle) << "not even to its own platform";
  // Closing must give up the lock, or the open that follows would be refused. Hence an assertion
  // that ends the test here.
  ASSERT_TRUE(first.close_handle(held));
  const platform::OsHandle taken = second.hid_open(node.c_str());
  EXPECT_NE(taken, platform::kInvalidHandle);
  EXPECT_TRUE(second.close_handle(taken));
}

// Report descriptor items, as bytes: prefix (tag, type, size), then data.
TEST(ReportDescriptor, FeatureReportLengths) {
  struct DescriptorCase {
    const char* what;
    std::vector<uint8_t> descriptor;
    // The expected length in bytes counts one extra byte for the report number, even when the
    // descriptor uses none: 64 bytes give 65. Without a feature item it is 0. Bits are summed per
    // report and rounded up, so 100 + 54 bytes in one report give 155, and three single bits give
    // 1 + 1 = 2.
    int32_t length;
  };
  const DescriptorCase cases[] = {
      {"empty", {}, 0},
      {"inputs only", {0x75, 0x08, 0x95, 0x20, 0x81, 0x02}, 0},
      {"the reader's: report 6, 254 bytes",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x06, 0x75, 0x08, 0x96, 0xFE, 0x00, 0x09, 0x01, 0xB1,
        0x02, 0xC0},
       255},
      {"no report numbers, 64 bytes", {0x75, 0x08, 0x95, 0x40, 0xB1, 0x02}, 65},
      {"the largest of two reports",
       {0x75, 0x08, 0x85, 0x01, 0x95, 0x0A, 0xB1, 0x02, 0x85, 0x02, 0x95, 0x64, 0xB1, 0x02}, 101},
      {"one report over two items",
       {0x85, 0x06, 0x75, 0x08, 0x95, 0x64, 0xB1, 0x02, 0x95, 0x36, 0xB1, 0x02}, 155},
      {"bits rounded up to a byte", {0x75, 0x01, 0x95, 0x03, 0xB1, 0x02}, 2},
      {"push and pop", {0x75, 0x08, 0x95, 0x10, 0xA4, 0x95, 0xC8, 0xB4, 0xB1, 0x02}, 17},
      {"a four-byte count", {0x75, 0x08, 0x97, 0x00, 0x01, 0x00, 0x00, 0xB1, 0x02}, 257},
      // The long item's data would read as a feature of 100 bytes.
      {"a long item skipped whole",
       {0x75, 0x08, 0x95, 0x64, 0xFE, 0x02, 0x10, 0xB1, 0x02, 0x95, 0x04, 0xB1, 0x02}, 5},
      {"cut off inside an item", {0x75, 0x08, 0x95, 0x04, 0xB1, 0x02, 0x96, 0x01}, 5},
      {"a long item running past the end", {0x75, 0x08, 0x95, 0x04, 0xB1, 0x02, 0xFE, 0x09, 0x10}, 5},
  };
  for (const DescriptorCase& c : cases) {
    // The length is passed apart from the pointer, so the "empty" row may hand over a null pointer
    // with size 0.
    EXPECT_EQ(platform::posix::feature_report_length(c.descriptor.data(), c.descriptor.size()), c.length) << c.what;
  }
}

}  // namespace
}  // namespace yurn::testing
