// SPDX-License-Identifier: MIT
// Port discovery: the port texts in the registry, both registry layouts,
// the bounds and failures of the scan, the sysfs bridge scan, and the order
// in which ic_init tries a discovered bridge and the caller's port.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "link/discovery.h"
#include "link/discovery_parse.h"
#include "link/discovery_registry.h"
#include "link/transport.h"
#include "platform/posix/sysfs_bridges.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

namespace fs = std::filesystem;
using link::PortMarker;
using Subkey = sim::SimPlatform::RegistrySubkey;

constexpr char kNtKey[] = "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_058f&Pid_9720";
constexpr char k9xKey[] = "Enum\\USB\\AU9720";
// Selects which registry layout is scanned. The tests also use family 0, where discover_ports
// reports -1 and the port names come from sysfs.
constexpr int kNtFamily = 2;
constexpr int k9xFamily = 1;

// has_marker and number are separate results because the scan treats them differently: a marker
// with number 0 skips that one entry, while a missing marker discards the whole list.
struct ParseCase {
  const char* text;
  PortMarker marker;
  bool has_marker;
  int number;
};

TEST(DiscoveryParse, ReadsThePortNumberOfEachTextForm) {
  // Forty digits exceed every built-in integer type, so the parser must reject the number without
  // overflowing.
  const std::string long_digits(40, '9');
  // Needs a name of its own because the table keeps only its c_str pointer, which must stay valid
  // through the loop.
  const std::string long_number = "(COM" + long_digits + ")";
  // A friendly name may hold (COM anywhere, and digits must then run up to the closing bracket;
  // the first such marker wins, so COM3 is taken before COM4. A port name must be COM and digits
  // to its very end, so a trailing space gives 0. Valid numbers are 1 to 256.
  const ParseCase cases[] = {
      {"USB Serial Port (COM7)", PortMarker::kFriendlyName, true, 7},
      {"USB Serial Port (COM12)", PortMarker::kFriendlyName, true, 12},
      {"(COM1)", PortMarker::kFriendlyName, true, 1},
      {"(COM256)", PortMarker::kFriendlyName, true, 256},
      {"(COM0)", PortMarker::kFriendlyName, true, 0},
      {"(COM257)", PortMarker::kFriendlyName, true, 0},
      {"(COM300)", PortMarker::kFriendlyName, true, 0},
      {long_number.c_str(), PortMarker::kFriendlyName, true, 0},
      {"USB Serial Port (COM7", PortMarker::kFriendlyName, true, 0},
      {"(COM)", PortMarker::kFriendlyName, true, 0},
      {"(COM 7)", PortMarker::kFriendlyName, true, 0},
      {"(COM7a)", PortMarker::kFriendlyName, true, 0},
      {"Bridge (COM3) and (COM4)", PortMarker::kFriendlyName, true, 3},
      {"USB Serial Port COM7", PortMarker::kFriendlyName, false, 0},
      {"", PortMarker::kFriendlyName, false, 0},
      {"COM3", PortMarker::kPortName, true, 3},
      {"COM12", PortMarker::kPortName, true, 12},
      {"COM0", PortMarker::kPortName, true, 0},
      {"COM257", PortMarker::kPortName, true, 0},
      {"COM", PortMarker::kPortName, true, 0},
      {"COM3 ", PortMarker::kPortName, true, 0},
      {"LPT1", PortMarker::kPortName, false, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    const link::ParsedPort parsed = link::parse_port_text(c.text, c.marker);
    EXPECT_EQ(parsed.has_marker, c.has_marker);
    EXPECT_EQ(parsed.number, c.number);
  }
}

TEST(DiscoveryParse, NamesEveryPortNumberInTheFormThatOpensIt) {
  // Windows opens COM1 to COM9 by their plain names, while higher numbers need the device prefix.
  // 9 and 10 are the two sides of that change.
  const std::pair<int, const char*> cases[] = {
      {1, "COM1"}, {9, "COM9"}, {10, "\\\\.\\COM10"}, {21, "\\\\.\\COM21"}, {25, "\\\\.\\COM25"},
      {150, "\\\\.\\COM150"}, {256, "\\\\.\\COM256"}};
  for (const auto& [number, name] : cases) EXPECT_EQ(link::com_device_name(number), name) << number;
}

class DiscoveryTest : public PlatformFixture<sim::SimPlatform> {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Takes away the port the fixture provides, so that only the ports a test adds can be opened.
    os.detach_serial("COM1");
    os.family = kNtFamily;
  }

  // Bridge subkeys under the key, named after their position.
  void bridges_in(const char* key, const char* value_name, const std::vector<std::string>& texts) {
    // Appends to what the key already holds, and the size at that moment numbers the new subkey. A
    // second call in the same test therefore adds bridges and does not replace them.
    auto& subkeys = os.registry[key];
    for (const std::string& text : texts) {
      Subkey subkey{"5&1a2b3c&0&" + std::to_string(subkeys.size() + 1), {}};
      subkey.values[value_name] = text;
      subkeys.push_back(subkey);
    }
  }
  void nt_bridges(const std::vector<std::string>& friendly_names) {
    bridges_in(kNtKey, "FriendlyName", friendly_names);
  }
  void ports_free(const std::vector<std::string>& names) {
    // A candidate must pass a trial open, so a port named in the registry but not added here is
    // left out of the result.
    for (const std::string& name : names) os.add_empty_port(name);
  }
  std::vector<int> discovered() {
    std::vector<int> ports;
    // The return value goes to the count field, so a test must call discovered() before it looks
    // at count.
    count = link::discover_ports(ports);
    return ports;
  }

  int16_t count = 0;
};

// COM4 and COM12 become 3 and 11, the numbering that ic_init takes for its port: there 4 opens
// COM5. discover_port_names gives the same ports in the form that opens them.
TEST_F(DiscoveryTest, FriendlyNamesGiveZeroBasedCandidatesInSubkeyOrder) {
  nt_bridges({"USB Serial Port (COM4)", "USB Serial Port (COM12)"});
  ports_free({"COM4", "\\\\.\\COM12"});
  EXPECT_EQ(discovered(), (std::vector<int>{3, 11}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(link::discover_port_names(), (std::vector<std::string>{"COM4", "\\\\.\\COM12"}));
  EXPECT_EQ(os.open_port_count(), 0) << "every trial open is closed again";
}

TEST_F(DiscoveryTest, NumbersOutOfRangeOrUnparsedAddNothing) {
  nt_bridges({"(COM0)", "(COM300)", "(COM5)", "(COM6", "(COMx)"});
  // COM6 can be opened, so its absence from the result comes from the missing bracket and not from
  // a failed trial open.
  ports_free({"COM5", "COM6"});
  EXPECT_EQ(discovered(), (std::vector<int>{4}));
}

TEST_F(DiscoveryTest, SubkeyWithoutTheValueIsSkipped) {
  os.registry[kNtKey].push_back(Subkey{"no-name", {{"DeviceDesc", "USB Serial Port (COM9)"}}});
  nt_bridges({"USB Serial Port (COM6)"});
  // COM9 is free as well: if the scan took its text from DeviceDesc, port 8 would appear in the
  // result.
  ports_free({"COM6", "COM9"});
  EXPECT_EQ(discovered(), (std::vector<int>{5}));
}

TEST_F(DiscoveryTest, AValueWithoutTheMarkerDiscardsEverything) {
  // COM3 comes first and would be a candidate by itself, but the later text without a marker
  // throws it away too. The count is then 0 and not -1.
  nt_bridges({"USB Serial Port (COM3)", "USB Serial Port"});
  ports_free({"COM3"});
  EXPECT_TRUE(discovered().empty());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(link::discover_port_names().empty());
}

TEST_F(DiscoveryTest, MissingKeyFindsNothing) {
  EXPECT_TRUE(discovered().empty());
  EXPECT_EQ(count, 0);
}

TEST_F(DiscoveryTest, UnsupportedPlatformReportsMinusOne) {
  nt_bridges({"(COM4)"});
  ports_free({"COM4"});
  os.family = 0;
  EXPECT_TRUE(discovered().empty());
  // -1 tells an unsupported platform from a scan that found no bridge, which gives 0.
  EXPECT_EQ(count, -1);
}

TEST_F(DiscoveryTest, PortsThatDoNotOpenAreNoCandidates) {
  nt_bridges({"(COM4)", "(COM5)", "(COM6)"});
  os.hold_port("COM4");  // another program has it
  ports_free({"COM6"});  // COM5 is gone
  EXPECT_EQ(discovered(), (std::vector<int>{5}));
}

TEST_F(DiscoveryTest, PortNamesOfThe9xLayout) {
  os.family = k9xFamily;
  bridges_in(k9xKey, "PortName", {"COM12", "COM3"});
  nt_bridges({"(COM4)"});  // the other layout is not read
  ports_free({"\\\\.\\COM12", "COM3", "COM4"});
  // COM12 stays ahead of COM3: candidates keep the order of the subkeys and are not sorted by
  // number.
  EXPECT_EQ(discovered(), (std::vector<int>{11, 2}));
  EXPECT_EQ(link::discover_port_names(), (std::vector<std::string>{"\\\\.\\COM12", "COM3"}));
}

TEST_F(DiscoveryTest, TheListStopsAtItsRoom) {
  // Every subkey names the same port, and each still takes a place in the list, so repeated ports
  // are not merged. The five surplus entries are dropped while the scan still counts as
  // successful.
  nt_bridges(std::vector<std::string>(link::kMaxDiscoveredPorts + 5, "(COM5)"));
  ports_free({"COM5"});
  const link::RegistryScan scan = link::scan_registry_ports(kNtFamily);
  EXPECT_TRUE(scan.ok);
  EXPECT_EQ(scan.ports.size(), link::kMaxDiscoveredPorts);
  EXPECT_EQ(discovered().size(), link::kMaxDiscoveredPorts);
}

TEST_F(DiscoveryTest, AnEnumerationThatKeepsFailingEnds) {
  nt_bridges({"(COM4)"});
  ports_free({"COM4"});
  // An enumeration error that never clears must not keep the scan looping; it ends with an empty
  // list and a count of 0.
  os.failing_enumerations.insert(kNtKey);
  EXPECT_TRUE(discovered().empty());
  EXPECT_EQ(count, 0);
}

TEST_F(DiscoveryTest, AnOverlongSubkeyNameIsASubkeyThatCannotBeOpened) {
  nt_bridges({"(COM4)"});
  // 300 characters are more than the 255 Windows allows for a key name. A subkey that cannot be
  // opened discards the whole list, COM4 included, whereas one that only lacks the value is
  // skipped.
  os.registry[kNtKey].push_back(Subkey{std::string(300, 'k'), {{"FriendlyName", "(COM5)"}}});
  ports_free({"COM4", "COM5"});
  EXPECT_TRUE(discovered().empty());
  EXPECT_EQ(count, 0);
}

TEST_F(DiscoveryTest, OverlongValuesAreReadOnlyUpToTheirBound) {
  const std::string filler(4000, 'x');
  // The marker comes before the filler, so cutting the value short does not harm it and COM4 is
  // still found.
  nt_bridges({"(COM4)" + filler});
  ports_free({"COM4", "COM5"});
  EXPECT_EQ(discovered(), (std::vector<int>{3}));
  // This adds a second subkey after the COM4 one. Its text is cut before the marker, so it counts
  // as a value without one and COM4 is discarded with it.
  nt_bridges({filler + "(COM5)"});
  EXPECT_TRUE(discovered().empty()) << "the marker lies past what is read";
}

TEST_F(DiscoveryTest, LinuxUsesTheSysfsBridgesThatOpen) {
  os.family = 0;
  // Only ttyUSB0 is made available below, so the bridge listed first fails its trial open and
  // drops out.
  os.bridges = {"/dev/ttyUSB1", "/dev/ttyUSB0"};
  ports_free({"/dev/ttyUSB0"});
  EXPECT_EQ(link::discover_port_names(), (std::vector<std::string>{"/dev/ttyUSB0"}));
}

// ---- ic_init: a discovered bridge before the caller's port ----

TEST_F(DiscoveryTest, InitOpensTheDiscoveredBridgeBeforeTheCallersPort) {
  nt_bridges({"USB Serial Port (COM7)"});
  os.attach_serial("COM7");
  // COM1 is the port that the argument 0 stands for. It is attached so that opening it in place of
  // the bridge would succeed and be noticed.
  os.attach_serial("COM1");
  const int32_t handle = ic_init(0, 9600);
  ASSERT_GT(handle, 0);
  ASSERT_NE(os.port(handle), nullptr);
  EXPECT_EQ(os.port(handle)->name, "COM7");
  // A discovered bridge runs at 115200 whatever rate the caller passes; the 9600 given here
  // applies only to the caller's own port.
  EXPECT_EQ(os.port(handle)->line.baud, 115200u);
  EXPECT_EQ(os.opened_names(), (std::vector<std::string>{"COM7", "COM7"})) << "a trial open, then the session";
  EXPECT_EQ(process_values().link_kind, 2);
}

TEST_F(DiscoveryTest, InitTakesTheFirstBridgeThatOpens) {
  nt_bridges({"USB Serial Port (COM7)", "USB Serial Port (COM12)"});
  // COM7 is listed first but held, so ic_init must go on to the next bridge and not fail or fall
  // back.
  os.hold_port("COM7");
  os.attach_serial("\\\\.\\COM12");
  const int32_t handle = ic_init(0, 9600);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(os.port(handle)->name, "\\\\.\\COM12");
}

TEST_F(DiscoveryTest, InitOpensABridgeFromCom21UpByItsOwnName) {
  const std::pair<const char*, const char*> cases[] = {{"(COM21)", "\\\\.\\COM21"},
                                                       {"(COM25)", "\\\\.\\COM25"},
                                                       {"(COM150)", "\\\\.\\COM150"}};
  for (const auto& [friendly, device] : cases) {
    SCOPED_TRACE(friendly);
    // nt_bridges appends, so without this the bridge of an earlier round would still be listed
    // first.
    os.registry.clear();
    nt_bridges({friendly});
    os.attach_serial(device);
    os.attach_serial("COM1");
    const int32_t handle = ic_init(0, 9600);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(os.port(handle)->name, device);
    // A port number above 100 would have been a parallel-port base address.
    EXPECT_EQ(&link::transport_for(handle), &link::kSerialTransport);
    EXPECT_EQ(process_values().parallel_base, 0);
    // Closes the session, so the next round starts without an open port.
    EXPECT_EQ(ic_exit(handle), 0);
  }
}

TEST_F(DiscoveryTest, InitFallsBackToTheCallersPortWithoutBridges) {
  os.attach_serial("COM5");
  // Port 4 is COM5, as the argument counts from zero. With no bridge found, the caller's rate of
  // 9600 is used unchanged.
  const int32_t handle = ic_init(4, 9600);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(os.port(handle)->name, "COM5");
  EXPECT_EQ(os.port(handle)->line.baud, 9600u);
}

TEST_F(DiscoveryTest, InitOnLinuxOpensTheSysfsBridge) {
  os.family = 0;
  os.bridges = {"/dev/ttyUSB3"};
  os.attach_serial("/dev/ttyUSB3");
  os.attach_serial("COM1");
  const int32_t handle = ic_init(0, 9600);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(os.port(handle)->name, "/dev/ttyUSB3");
}

// ---- sysfs ----

class SysfsTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "yurn-sysfs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real directory name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "class" / "tty");
  }
  void TearDown() override { fs::remove_all(root); }

  // A USB device directory (relative to devices/) with its identity.
  fs::path usb_device(const std::string& path, const char* vendor, const char* product) {
    const fs::path dir = root / "devices" / path;
    fs::create_directories(dir);
    // The identity files end in a newline, as they do in sysfs, so the code under test has to cope
    // with it when it reads the number.
    std::ofstream(dir / "idVendor") << vendor << "\n";
    std::ofstream(dir / "idProduct") << product << "\n";
    return dir;
  }
  // A tty below a parent directory, linked from class/tty as sysfs does.
  void tty_below(const fs::path& parent, const std::string& name) {
    // USB serial ports have one more level than other ttys: ttyUSB2 lies at ttyUSB2/tty/ttyUSB2
    // below its parent, ttyACM0 at tty/ttyACM0. The search upwards must reach the USB device from
    // both depths.
    const fs::path dir = parent / (name.rfind("ttyUSB", 0) == 0 ? name + "/tty/" + name : "tty/" + name);
    fs::create_directories(dir);
    // The link target is relative to class/tty, so it resolves only from the directory that holds
    // the link.
    fs::create_directory_symlink(fs::relative(dir, root / "class" / "tty"), root / "class" / "tty" / name);
  }

  fs::path root;
};

TEST_F(SysfsTree, FindsTheBridgesByTheirNearestUsbDevice) {
  const fs::path bridge_a = usb_device("pci0000:00/usb1/1-1", "058f", "9720");
  tty_below(bridge_a / "1-1:1.0", "ttyUSB10");
  // The vendor is written in capitals here, and must match the same number as the lower-case form
  // of the first bridge.
  const fs::path bridge_b = usb_device("pci0000:00/usb1/1-2", "058F", "9720");
  tty_below(bridge_b / "1-2:1.0", "ttyUSB2");
  const fs::path other = usb_device("pci0000:00/usb1/1-3", "067b", "2303");
  tty_below(other / "1-3:1.0", "ttyUSB0");
  // A foreign device behind a hub that happens to carry the bridge's identity.
  usb_device("pci0000:00/usb2/2-1", "058f", "9720");
  // Going up from ttyUSB5, this device is met before the hub device with the matching identity.
  // The search must stop at the nearest one, so ttyUSB5 is no bridge.
  const fs::path behind_hub = usb_device("pci0000:00/usb2/2-1/2-1.1", "1a86", "7523");
  tty_below(behind_hub / "2-1.1:1.0", "ttyUSB5");
  const fs::path acm = usb_device("pci0000:00/usb1/1-4", "058f", "9720");
  tty_below(acm / "1-4:1.0", "ttyACM0");
  const fs::path platform_port = root / "devices" / "platform" / "serial8250";
  fs::create_directories(platform_port);
  tty_below(platform_port, "ttyS0");

  // ttyUSB2 comes before ttyUSB10, so numbers are compared by value, and the ttyUSB names come
  // before ttyACM0; plain text order would reverse both. ttyS0 has no USB device above it and is
  // left out.
  EXPECT_EQ(platform::posix::find_usb_serial_devices(root.string(), 0x058F, 0x9720),
            (std::vector<std::string>{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0"}));
  EXPECT_EQ(platform::posix::find_usb_serial_devices(root.string(), 0x067B, 0x2303),
            (std::vector<std::string>{"/dev/ttyUSB0"}));
}

// Both a missing class directory and a missing root must give an empty list and not an exception.
TEST_F(SysfsTree, ATreeWithoutTtysOrARootThatIsMissingFindsNothing) {
  fs::remove_all(root / "class");
  EXPECT_TRUE(platform::posix::find_usb_serial_devices(root.string(), 0x058F, 0x9720).empty());
  EXPECT_TRUE(platform::posix::find_usb_serial_devices((root / "absent").string(), 0x058F, 0x9720).empty());
}

TEST_F(SysfsTree, UnreadableIdentitiesDoNotMatch) {
  // zz8f is no hexadecimal number and must not be read as a partial match.
  const fs::path odd = usb_device("pci0000:00/usb1/1-1", "zz8f", "9720");
  tty_below(odd / "1-1:1.0", "ttyUSB0");
  // 1058f has five digits. Cut to sixteen bits it would become 0x058F and match by mistake, so the
  // excess digit must rule it out.
  const fs::path wide = usb_device("pci0000:00/usb1/1-2", "1058f", "9720");
  tty_below(wide / "1-2:1.0", "ttyUSB1");
  EXPECT_TRUE(platform::posix::find_usb_serial_devices(root.string(), 0x058F, 0x9720).empty());
}

}  // namespace
}  // namespace yurn::testing
