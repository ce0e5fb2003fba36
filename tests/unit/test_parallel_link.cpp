// SPDX-License-Identifier: MIT
// The parallel-port reader in both handshake variants.
#include <array>
#include <functional>

#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// The same number goes to attach_parallel and to ic_init, so the open addresses the port that the
// simulation holds.
constexpr int16_t kBase = 888;

class ParallelLinkTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    os.attach_parallel(kBase);
    // Starting from 1 means that a 2 read after ic_init was written by the open itself.
    process_values().link_kind = 1;  // as in a fresh process
  }
};

TEST_F(ParallelLinkTest, OpensEitherVariantWithAVersionExchange) {
  EXPECT_EQ(ic_init(kBase, 1), 8888);
  EXPECT_EQ(process_values().link_kind, 2);
  EXPECT_EQ(process_values().parallel_base, kBase);
  ASSERT_EQ(frames().size(), 1u);
  // The last byte is the XOR of all bytes before it: AA^B0^07^80^0A = 97. The 00 07 counts the
  // bytes from 80 up to, but not including, that check byte.
  EXPECT_EQ(frames()[0], hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  EXPECT_EQ(ic_init(kBase, 0), 6666);
  EXPECT_EQ(ic_exit(6666), 0);
}

TEST_F(ParallelLinkTest, ReaderMemoryOverBothVariants) {
  // Neighbouring bytes differ and byte 0 is 5A, so a shifted copy or an output buffer left at zero
  // fails the comparison. The cast wraps, which makes the pattern repeat after 256 bytes.
  for (size_t i = 0; i < 384; ++i) reader.memory[i] = static_cast<uint8_t>(i ^ 0x5A);
  for (int32_t speed : {0, 1}) {
    const int32_t lpt = ic_init(kBase, speed);
    std::array<uint8_t, 384> out{};
    ASSERT_EQ(srd_eeprom(lpt, 0, 384, out.data()), 0) << speed;
    EXPECT_TRUE(std::equal(out.begin(), out.end(), reader.memory.begin())) << speed;
    uint32_t value = 0;
    ASSERT_EQ(val_set(lpt, 0xA1B2C3D4u), 0);
    ASSERT_EQ(val_read(lpt, &value), 0);
    EXPECT_EQ(value, 0xA1B2C3D4u);
  }
}

TEST_F(ParallelLinkTest, NibbleReaderNamedSrd1SwitchesWholePageMode) {
  reader.version = "SRD1 3.00";
  // The byte variant opens first, while the flag is still false. The true at the end can then only
  // come from the nibble open.
  ASSERT_EQ(ic_init(kBase, 1), 8888);
  EXPECT_FALSE(process_values().whole_page_mode);  // only the nibble variant says so
  ASSERT_EQ(ic_init(kBase, 0), 6666);
  EXPECT_TRUE(process_values().whole_page_mode);
}

TEST_F(ParallelLinkTest, OnlySpeed1ChoosesTheByteVariant) {
  // Only an exact 1 selects 8888. Zero, negative values and an ordinary serial speed such as 9600
  // all fall to the nibble variant instead of being refused.
  const std::pair<int32_t, int32_t> cases[] = {{1, 8888}, {0, 6666}, {2, 6666}, {-1, 6666}, {9600, 6666}};
  for (const auto& [speed, variant] : cases) {
    SCOPED_TRACE(speed);
    // Set back in each round, or the 2 left by the previous open would satisfy the check below.
    process_values().link_kind = 1;
    reader.clear_requests();
    EXPECT_EQ(ic_init(kBase, speed), variant);
    EXPECT_EQ(process_values().link_kind, 2);
    // The version request went over the parallel port (the HID link would
    // have reached no reader).
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  }
}

TEST_F(ParallelLinkTest, VersionsThatSwitchWholePageMode) {
  struct VersionCase {
    const char* version;
    bool nibble_on;
    bool byte_on;
  };
  // The SRD1 match is case-sensitive and anchored at the first character: "SRD1" alone is enough,
  // while "srd1" and a leading space are not. RDSPC turns the mode on in both variants.
  const VersionCase cases[] = {
      {"SRD1 3.00", true, false}, {"SRD1", true, false},   {"SRD2 3.00", false, false},
      {"srd1 3.00", false, false}, {" SRD1", false, false}, {"RDSPC 1.0", true, true},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.version);
    reader.version = c.version;
    for (const int32_t speed : {0, 1}) {
      // Cleared before each open, because the nibble open of "SRD1" leaves true behind and the
      // byte open after it is expected to show false.
      process_values().whole_page_mode = false;
      ASSERT_GT(ic_init(kBase, speed), 0);
      EXPECT_EQ(process_values().whole_page_mode, speed == 1 ? c.byte_on : c.nibble_on) << speed;
    }
  }
}

TEST_F(ParallelLinkTest, SilentReaderTimesOutAndLeavesThePortIdle) {
  // The open comes before the fault, since it needs an answer to its own version request.
  ASSERT_EQ(ic_init(kBase, 0), 6666);
  sim::Fault silent;
  silent.kind = sim::Fault::Kind::kSilent;
  reader.inject(silent);
  uint8_t version[10];
  const uint32_t start = os.now();
  EXPECT_EQ(srd_ver(6666, 10, version), status::kTimeout);
  // The lower bound shows that the wait ran its full length, and the upper one that it ran once: a
  // second full wait would reach 6000. The unsigned difference stays right even if the clock
  // wraps.
  EXPECT_GE(os.now() - start, 3000u);
  EXPECT_LT(os.now() - start, 3200u);
  // The control register has to be back at 0x24 on the failing path too, not just after a
  // completed exchange.
  EXPECT_EQ(os.parallel()->control(), 0x24);
}

TEST_F(ParallelLinkTest, OpenFailsWhenNoReaderAnswers) {
  sim::Fault silent;
  silent.kind = sim::Fault::Kind::kSilent;
  silent.times = -1;
  reader.inject(silent);
  EXPECT_EQ(ic_init(kBase, 1), status::kNoLink);
  reader.clear_faults();
  // A reader that answers the state query with 0x83 counts as present.
  sim::Fault busy;
  busy.kind = sim::Fault::Kind::kStatus;
  busy.status = 0x83;
  busy.times = 2;
  reader.inject(busy);
  EXPECT_EQ(ic_init(kBase, 1), 8888);
}

// A platform that gives no access to port registers and counts every
// register read or write that reaches it.
class NoPortAccessPlatform : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  bool parallel_acquire(uint16_t) override { return false; }
  // Counts first and then forwards, so the caller sees ordinary port behaviour while the test sees
  // the access.
  uint8_t port_in(uint16_t address) override {
    ++register_accesses;
    return SimPlatform::port_in(address);
  }
  void port_out(uint16_t address, uint8_t value) override {
    ++register_accesses;
    SimPlatform::port_out(address, value);
  }
  int register_accesses = 0;
};

// A parallel reader whose port counts releases and register accesses.
class ReleasingPortPlatform : public NoPortAccessPlatform {
 public:
  using NoPortAccessPlatform::NoPortAccessPlatform;
  // Calls SimPlatform directly to step over the refusal inherited from NoPortAccessPlatform, while
  // keeping its access counting.
  bool parallel_acquire(uint16_t base) override { return SimPlatform::parallel_acquire(base); }
  // Only counts; the base class's release is not called.
  void parallel_release() override { ++releases; }
  int releases = 0;
};

class ParallelWithoutPermissionTest : public PlatformFixture<NoPortAccessPlatform> {};

// After an open that set the byte link without acquiring any registers,
// the parallel handles fail and no register (port 0 and 2 included) is
// touched.
TEST_F(ParallelWithoutPermissionTest, ParallelHandlesTouchNoRegister) {
  struct OpenCase {
    const char* how;
    std::function<int32_t()> open;
  };
  const OpenCase opens[] = {
      {"refused parallel open", [] { return ic_init(kBase, 0); }},
      {"failed open by name", [] { return ic_init_dev("/dev/no-such-port", 9600); }},
  };
  for (const OpenCase& c : opens) {
    SCOPED_TRACE(c.how);
    // Each case starts from fresh values, so the link_kind of 2 comes from its own failed open.
    reset_process_values();
    EXPECT_EQ(c.open(), status::kNoLink);
    EXPECT_EQ(process_values().link_kind, 2);
    uint8_t version[10] = {};
    int16_t state = 0;
    // Neither handle was returned by an open here; both are fixed numbers that a caller could
    // still pass in.
    for (const int32_t handle : {6666, 8888}) {
      EXPECT_EQ(srd_ver(handle, 10, version), status::kNoLink);
      EXPECT_EQ(get_status0(handle, &state), status::kNoLink);
    }
    // The counter is never reset in this test, so the zero covers the opens as well as the calls
    // on the handles.
    EXPECT_EQ(os.register_accesses, 0);
  }
}

TEST(ParallelSessionEnd, IcExitGivesThePortBackAndTheHandlesTouchNoRegisterUntilTheNextOpen) {
  reset_process_values();
  sim::VirtualReader reader;
  // Declared after reader because it holds on to it: locals are destroyed in reverse order, so the
  // platform goes first.
  ReleasingPortPlatform os{reader};
  os.attach_parallel(kBase);
  platform::install(&os);
  for (const int32_t speed : {0, 1}) {
    SCOPED_TRACE(speed);
    const int32_t lpt = ic_init(kBase, speed);
    ASSERT_GT(lpt, 0);
    // Compared as a difference, since the earlier round has already raised the count.
    const int releases = os.releases;
    EXPECT_EQ(ic_exit(lpt), status::kOk);
    EXPECT_EQ(os.releases, releases + 1);
    // Cleared after the close, because the open's own exchange goes through the registers.
    os.register_accesses = 0;
    uint8_t version[10] = {};
    for (const int32_t handle : {6666, 8888}) EXPECT_EQ(srd_ver(handle, 10, version), status::kNoLink);
    EXPECT_EQ(os.register_accesses, 0);
    EXPECT_EQ(ic_exit(lpt), status::kOk);  // a second close changes nothing
  }
  ASSERT_EQ(ic_init(kBase, 0), 6666);
  uint8_t version[10] = {};
  EXPECT_EQ(srd_ver(6666, 10, version), status::kOk);
  // The installed pointer refers to a local object, so it is withdrawn before os is destroyed.
  platform::install(nullptr);
  reset_process_values();
}

}  // namespace
}  // namespace yurn::testing
