// SPDX-License-Identifier: MIT
// The serial port's send mode (ic_send_mode): the same frames in both
// modes, one write and one transmitter wait per request in whole-request
// mode, the mode kept per handle and forgotten on close, and refusals that
// change nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/send_mode.h"
#include "link_param.h"
#include "pcsc/device_name.h"
#include "sim/card_catalog.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

constexpr int16_t kBytewise = YURN_SEND_BYTEWISE;
constexpr int16_t kWhole = YURN_SEND_WHOLE;

// A session's worth of requests: reads and writes in several pieces, a
// reader command, a long and a short frame.
struct Outcome {
  std::vector<StatusCode> results;
  Bytes read_back;
  Bytes version;
  std::vector<Bytes> requests;
  std::vector<Bytes> replies;
};

Outcome run_session(sim::VirtualReader& reader, int32_t handle) {
  Outcome out;
  Bytes data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13 + 5);
  out.read_back.resize(data.size());
  out.version.resize(18);
  out.results = {
      swr_24c64(handle, 100, static_cast<int16_t>(data.size()), data.data()),
      srd_24c64(handle, 100, static_cast<int16_t>(out.read_back.size()), out.read_back.data()),
      srd_ver(handle, 18, out.version.data()),
      dv_beep(handle, 1),
  };
  out.requests = reader.requests();
  out.replies = reader.replies();
  return out;
}

class SendModeTest : public SimFixture {
 protected:
  // The byte counts of the serial writes that `run` made.
  std::vector<uint32_t> writes_of(const std::function<void()>& run) {
    const size_t before = os.write_sizes().size();
    run();
    return {os.write_sizes().begin() + static_cast<std::ptrdiff_t>(before), os.write_sizes().end()};
  }
  // Sends one request (a beep) on `on`, returning its writes.
  std::vector<uint32_t> beep_writes(int32_t on) {
    return writes_of([&] { EXPECT_EQ(dv_beep(on, 1), status::kOk); });
  }
  static std::vector<uint32_t> one_byte_writes(size_t count) { return std::vector<uint32_t>(count, 1); }
  const platform::SerialTimeouts& timeouts_of(int32_t on) const { return os.port(on)->timeouts; }
};

// The length of dv_beep's request, start byte to check byte.
constexpr uint32_t kBeepFrame = 12;

TEST_F(SendModeTest, BothModesPutTheSameFramesOnTheWire) {
  Outcome outcomes[2];
  std::vector<uint32_t> writes[2];
  int waits[2] = {};
  for (const int16_t mode : {kBytewise, kWhole}) {
    SCOPED_TRACE(mode);
    insert(sim::make_card("at24c64"));
    reader.clear_requests();
    ASSERT_EQ(ic_send_mode(handle, mode), status::kOk);
    const int waits_before = os.wait_tx_empty_calls();
    writes[mode] = writes_of([&] { outcomes[mode] = run_session(reader, handle); });
    waits[mode] = os.wait_tx_empty_calls() - waits_before;
    EXPECT_EQ(outcomes[mode].results, (std::vector<StatusCode>{0, 0, 0, 0}));
  }
  const Outcome& bytewise = outcomes[kBytewise];
  const Outcome& whole = outcomes[kWhole];
  EXPECT_EQ(whole.requests, bytewise.requests);
  EXPECT_EQ(whole.replies, bytewise.replies);
  EXPECT_EQ(whole.read_back, bytewise.read_back);
  EXPECT_EQ(whole.version, bytewise.version);
  ASSERT_GE(bytewise.requests.size(), 6u);  // at least two pieces each way, the version, the beep
  // Byte by byte: one write and one wait per byte; whole: one of each per
  // request, of the request's own length.
  size_t request_bytes = 0;
  std::vector<uint32_t> frame_sizes;
  for (const Bytes& request : bytewise.requests) {
    request_bytes += request.size();
    frame_sizes.push_back(static_cast<uint32_t>(request.size()));
  }
  EXPECT_EQ(writes[kBytewise], one_byte_writes(request_bytes));
  EXPECT_EQ(waits[kBytewise], static_cast<int>(request_bytes));
  EXPECT_EQ(writes[kWhole], frame_sizes);
  EXPECT_EQ(waits[kWhole], static_cast<int>(frame_sizes.size()));
}

TEST_F(SendModeTest, AWriteThatMovesNothingFailsTheSendInBothModes) {
  for (const int16_t mode : {kBytewise, kWhole}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(ic_send_mode(handle, mode), status::kOk);
    os.fail_writes(true);
    EXPECT_EQ(writes_of([&] { EXPECT_EQ(dv_beep(handle, 1), status::kWriteFailed); }),
              std::vector<uint32_t>{mode == kWhole ? kBeepFrame : 1});
    os.fail_writes(false);
  }
  EXPECT_TRUE(frames().empty());
}

TEST_F(SendModeTest, WholeRequestsGetTheirLineTimeInTheWriteTimeOut) {
  const platform::SerialTimeouts opened = timeouts_of(handle);
  EXPECT_EQ(opened.write_total_per_byte, 0u);
  ASSERT_EQ(ic_send_mode(handle, kWhole), status::kOk);
  platform::SerialTimeouts expected = opened;
  expected.write_total_per_byte = 10;
  EXPECT_EQ(timeouts_of(handle), expected);
  ASSERT_EQ(ic_send_mode(handle, kBytewise), status::kOk);
  EXPECT_EQ(timeouts_of(handle), opened);
}

TEST_F(SendModeTest, TheModeBelongsToTheHandle) {
  const int32_t second = ic_init_dev("/dev/ttyS0", 115200);
  ASSERT_GT(second, 0);
  ASSERT_NE(second, handle);
  ASSERT_EQ(ic_send_mode(second, kWhole), status::kOk);
  EXPECT_EQ(beep_writes(handle), one_byte_writes(kBeepFrame));
  EXPECT_EQ(beep_writes(second), std::vector<uint32_t>{kBeepFrame});
  EXPECT_EQ(timeouts_of(handle).write_total_per_byte, 0u);

  // Each switches on its own.
  ASSERT_EQ(ic_send_mode(handle, kWhole), status::kOk);
  ASSERT_EQ(ic_send_mode(second, kBytewise), status::kOk);
  EXPECT_EQ(beep_writes(handle), std::vector<uint32_t>{kBeepFrame});
  EXPECT_EQ(beep_writes(second), one_byte_writes(kBeepFrame));
  EXPECT_EQ(ic_exit(second), status::kOk);
  EXPECT_EQ(beep_writes(handle), std::vector<uint32_t>{kBeepFrame});
}

TEST_F(SendModeTest, ClosingAndReopeningStartsByteByByte) {
  os.reuse_handles(true);
  ASSERT_EQ(ic_send_mode(handle, kWhole), status::kOk);
  ASSERT_EQ(ic_exit(handle), status::kOk);
  EXPECT_EQ(link::send_mode(handle), link::SendMode::kBytewise);
  // The same number again, as a POSIX descriptor would be.
  const int32_t reopened = ic_init(0, 115200);
  ASSERT_EQ(reopened, handle);
  EXPECT_EQ(beep_writes(reopened), one_byte_writes(kBeepFrame));
  EXPECT_EQ(timeouts_of(reopened).write_total_per_byte, 0u);

  // A port closed behind the library's back and opened again is fresh too.
  ASSERT_EQ(ic_send_mode(reopened, kWhole), status::kOk);
  ASSERT_TRUE(os.close_handle(reopened));
  ASSERT_EQ(ic_init(0, 115200), reopened);
  EXPECT_EQ(beep_writes(reopened), one_byte_writes(kBeepFrame));
}

TEST_F(SendModeTest, ABadHandleOrModeIsRefusedAndChangesNothing) {
  ASSERT_EQ(ic_send_mode(handle, kWhole), status::kOk);
  const int32_t closed = ic_init_dev("/dev/ttyS0", 115200);
  ASSERT_GT(closed, 0);
  ASSERT_EQ(ic_exit(closed), status::kOk);
  struct Case {
    const char* what;
    int32_t on;
    int16_t mode;
    StatusCode expected;
  };
  const Case cases[] = {
      {"mode 2", handle, 2, status::kBadLength},
      {"mode -1", handle, -1, status::kBadLength},
      {"mode 0x101", handle, 0x101, status::kBadLength},
      {"a bad mode on a bad handle", 12345, 7, status::kBadLength},
      {"a closed handle", closed, kBytewise, status::kNoLink},
      {"a handle never opened", 12345, kBytewise, status::kNoLink},
      {"handle 0", 0, kWhole, status::kNoLink},
      {"the parallel-port reader's handle", platform::kParallelNibbleHandle, kBytewise, status::kNoLink},
      {"the byte-wide variant's handle", platform::kParallelByteHandle, kWhole, status::kNoLink},
  };
  os.clear_timeouts_set();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ic_send_mode(c.on, c.mode), c.expected);
    EXPECT_EQ(std::string(yurn_status_text(c.expected)), c.expected == status::kNoLink ? "no link to the reader" : "bad length");
  }
  // No port's time-outs were touched, nothing was sent, and the open port
  // still sends whole requests.
  EXPECT_TRUE(os.timeouts_set().empty());
  EXPECT_TRUE(frames().empty());
  EXPECT_EQ(beep_writes(handle), std::vector<uint32_t>{kBeepFrame});
  // A port whose time-outs cannot be set keeps its mode as well.
  os.fail_timeout_calls(true);
  EXPECT_EQ(ic_send_mode(handle, kBytewise), status::kNoLink);
  os.fail_timeout_calls(false);
  EXPECT_EQ(beep_writes(handle), std::vector<uint32_t>{kBeepFrame});
}

// The HID and parallel-port readers have one way of sending each: the
// switch is a serial port's, and refused on their handles.
class SendModeOtherLinks : public PlatformFixture<sim::SimPlatform>, public ::testing::WithParamInterface<TestLink> {};
INSTANTIATE_TEST_SUITE_P(NotSerial, SendModeOtherLinks,
                         ::testing::Values(TestLink::kHid, TestLink::kParallelNibble, TestLink::kParallelByte),
                         link_name);

TEST_P(SendModeOtherLinks, TheSwitchIsRefused) {
  const int32_t handle = open_over(GetParam(), os);
  ASSERT_GT(handle, 0);
  reader.clear_requests();
  for (const int16_t mode : {kBytewise, kWhole}) EXPECT_EQ(ic_send_mode(handle, mode), status::kNoLink);
  EXPECT_EQ(dv_beep(handle, 1), status::kOk);
  EXPECT_EQ(reader.requests().size(), 1u);
  EXPECT_EQ(ic_exit(handle), status::kOk);
}

// The PC/SC driver's DEVICENAME with ":burst" opens the port sending
// whole requests; without it, byte by byte.
TEST_F(SendModeTest, TheDriversBurstSuffixSwitchesTheOpenedPort) {
  for (const bool burst : {false, true}) {
    SCOPED_TRACE(burst);
    const int32_t opened = pcsc::open_device_name({"/dev/ttyS0", 115200, burst});
    ASSERT_GT(opened, 0);
    EXPECT_EQ(beep_writes(opened), burst ? std::vector<uint32_t>{kBeepFrame} : one_byte_writes(kBeepFrame));
    EXPECT_EQ(ic_exit(opened), status::kOk);
  }
  // A port that will not switch is closed again, and the open fails.
  const int open_ports = os.open_port_count();
  os.fail_timeout_calls(true);
  EXPECT_EQ(pcsc::open_device_name({"/dev/ttyS0", 115200, true}), status::kNoLink);
  os.fail_timeout_calls(false);
  EXPECT_EQ(os.open_port_count(), open_ports);
}

}  // namespace
}  // namespace yurn::testing
