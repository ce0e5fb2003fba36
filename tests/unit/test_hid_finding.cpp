// SPDX-License-Identifier: MIT
// Finding the HID reader among the interfaces the system enumerates.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "link/hid.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// A HID interface as the search meets it.
enum class Interface {
  kReader,
  kOtherVendor,
  kOtherProduct,
  kIdentitySwapped,  // vendor and product numbers the other way round
  kOpenFails,
  kAttributesFail,
  kNoCapabilities,  // preparsed data or capabilities cannot be read
  kReportLengthZero,
  kReaderPathTooLong,  // the reader, behind a path that does not fit 260 bytes
  kReaderPathAtLimit,  // the reader, behind a path of 259 bytes
};

// The system's HID interfaces, with opens and attribute reads that fail
// where an interface says so, and a record of the handles left open.
class EnumeratedHid : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;

  // Replaces the whole set of interfaces, one device for each entry and in the same order, so an
  // index into the argument is also an index into hid_devices. The handles in open_ are kept, so a
  // caller closes what it opened before presenting the next set.
  void present(const std::vector<Interface>& interfaces) {
    hid_devices.clear();
    failing_opens_.clear();
    failing_attributes_.clear();
    for (const Interface kind : interfaces) {
      HidDevice device;
      // The path carries the device's index (the third is "hid-2"), which keeps paths distinct.
      // The failing sets and index_of identify an interface by its path alone.
      device.path = "hid-" + std::to_string(hid_devices.size());
      switch (kind) {
        case Interface::kReader: break;
        case Interface::kOtherVendor: device.vendor = 0x046D; break;
        case Interface::kOtherProduct: device.product = 0x82CE; break;
        case Interface::kIdentitySwapped: device.vendor = 0x82CD; device.product = 0x10C4; break;
        case Interface::kOpenFails: failing_opens_.insert(device.path); break;
        case Interface::kAttributesFail: failing_attributes_.insert(device.path); break;
        // Length -1 stands for capabilities that cannot be read, as distinct from the next case,
        // where they are read and give 0.
        case Interface::kNoCapabilities: device.feature_report_length = -1; break;
        case Interface::kReportLengthZero: device.feature_report_length = 0; break;
        // The capacity includes the terminating zero: a path of that many characters is one too
        // long, and one character fewer just fits.
        case Interface::kReaderPathTooLong: device.path = std::string(link::kHidPathCapacity, 'p'); break;
        case Interface::kReaderPathAtLimit: device.path = std::string(link::kHidPathCapacity - 1, 'p'); break;
      }
      hid_devices.push_back(device);
    }
  }

  // The index of the interface a handle was opened on.
  int index_of(platform::OsHandle handle) const {
    const auto found = open_.find(handle);
    if (found == open_.end()) return -1;
    for (size_t i = 0; i < hid_devices.size(); ++i) {
      if (hid_devices[i].path == found->second) return static_cast<int>(i);
    }
    return -1;
  }
  size_t open_count() const { return open_.size(); }

  // A refused open never enters open_, so it does not count as a handle the search has to close.
  platform::OsHandle hid_open(const char* path) override {
    if (failing_opens_.count(path) != 0) return platform::kInvalidHandle;
    const platform::OsHandle handle = SimPlatform::hid_open(path);
    if (handle != platform::kInvalidHandle) open_[handle] = path;
    return handle;
  }
  // Fails only after the open has succeeded, so the search holds a handle it must close before it
  // moves on; open_count() shows whether it did.
  bool hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) override {
    const auto found = open_.find(device);
    if (found != open_.end() && failing_attributes_.count(found->second) != 0) return false;
    return SimPlatform::hid_attributes(device, vendor, product);
  }
  bool close_handle(platform::OsHandle handle) override {
    open_.erase(handle);
    return SimPlatform::close_handle(handle);
  }

 private:
  std::set<std::string> failing_opens_;
  std::set<std::string> failing_attributes_;
  // Handles now open, each with the path it was opened on; hid_open adds an entry and close_handle
  // removes it.
  std::map<platform::OsHandle, std::string> open_;
};

class HidFindingTest : public PlatformFixture<EnumeratedHid> {};

TEST_F(HidFindingTest, EachEnumerationFindsItsReaderOrNone) {
  // Equals what index_of returns for an unknown handle, so the open count below is needed to tell
  // a stray nonzero handle from no reader found.
  constexpr int kNone = -1;
  using I = Interface;
  struct FindCase {
    const char* what;
    std::vector<Interface> interfaces;
    int found;
  };
  const FindCase cases[] = {
      {"nothing present", {}, kNone},
      {"the reader alone", {I::kReader}, 0},
      {"another vendor first", {I::kOtherVendor, I::kReader}, 1},
      {"another product first", {I::kOtherProduct, I::kReader}, 1},
      {"identity swapped", {I::kIdentitySwapped}, kNone},
      {"a failing open first", {I::kOpenFails, I::kReader}, 1},
      {"failing attributes first", {I::kAttributesFail, I::kReader}, 1},
      {"no capabilities first", {I::kNoCapabilities, I::kReader}, 1},
      {"report length 0 first", {I::kReportLengthZero, I::kReader}, 1},
      {"only readers that cannot be used", {I::kOpenFails, I::kAttributesFail, I::kNoCapabilities,
                                            I::kReportLengthZero}, kNone},
      {"an overlong path passed over", {I::kReaderPathTooLong, I::kOtherVendor, I::kReader}, 2},
      {"a path of 259 bytes is used", {I::kReaderPathAtLimit, I::kReader}, 0},
      {"the first of two readers", {I::kReader, I::kReader}, 0},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    os.present(c.interfaces);
    const DeviceHandle found = link::hid_find_device(link::kHidVendor, link::kHidProduct, 5000, 0);
    EXPECT_EQ(found == 0 ? kNone : os.index_of(found), c.found);
    // Every interface passed over was closed again.
    EXPECT_EQ(os.open_count(), found == 0 ? 0u : 1u);
    // open_ outlives present(), so a handle kept here would add to the next case's open count.
    if (found != 0) os.close_handle(found);
  }
}

TEST_F(HidFindingTest, TheReaderAt64IsBeyondTheSearch) {
  // With 63 others the reader sits at index 63, the last place searched; with 64 it sits at index
  // 64 and is not found.
  for (const size_t others : {size_t{63}, size_t{64}}) {
    SCOPED_TRACE(others);
    std::vector<Interface> interfaces(others, Interface::kOtherVendor);
    interfaces.push_back(Interface::kReader);
    os.present(interfaces);
    const DeviceHandle found = link::hid_find_device(link::kHidVendor, link::kHidProduct, 5000, 0);
    EXPECT_EQ(found == 0 ? -1 : os.index_of(found), others == 63 ? 63 : -1);
    if (found != 0) os.close_handle(found);
  }
}

TEST_F(HidFindingTest, InitTakesTheHidReaderBeforeABridgeAndTheCallersPort) {
  os.present({Interface::kOtherVendor, Interface::kReader});
  os.family = 2;
  // A registry entry and a bridge device are both present with ports attached, so the HID reader
  // is chosen over real alternatives and not for want of them.
  os.registry["SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_058f&Pid_9720"].push_back(
      {"bridge", {{"FriendlyName", "USB Serial Port (COM4)"}}});
  os.attach_serial("COM4");
  os.bridges = {"/dev/ttyUSB0"};
  os.attach_serial("/dev/ttyUSB0");
  const int32_t handle = ic_init(0, 9600);
  // Only handles given out by hid_open have an index, so 1 shows that ic_init returned the
  // reader's own HID handle.
  EXPECT_EQ(os.index_of(handle), 1);
  EXPECT_EQ(process_values().link_kind, 1);
  EXPECT_TRUE(os.opened_names().empty()) << "no serial port opened";
  // Init changes the report length from its load-time 0 and the poll interval from 10 to 0, while
  // the reply timeout is 5000 before and after.
  EXPECT_EQ(process_values().hid.report_length, 255);
  EXPECT_EQ(process_values().hid.reply_timeout_ms, 5000u);
  EXPECT_EQ(process_values().hid.poll_interval_ms, 0u);
}

TEST(HidSettings, LoadTimeValues) {
  // These values are shared by the process, and an earlier init would leave its own in place, such
  // as a report length of 255.
  reset_process_values();
  EXPECT_EQ(process_values().hid.report_length, 0);
  EXPECT_EQ(process_values().hid.reply_timeout_ms, 5000u);
  EXPECT_EQ(process_values().hid.poll_interval_ms, 10u);
  // The link kind is already 1 before any init, so this value alone does not show that a HID
  // reader was found.
  EXPECT_EQ(process_values().link_kind, 1);
}

}  // namespace
}  // namespace yurn::testing
