// SPDX-License-Identifier: MIT
// The POSIX platform's transmit-empty wait on each line model, under the
// virtual clock: the bytes go over a real pseudo-terminal, while the model
// answers the wait's questions (TIOCOUTQ, TIOCSERGETLSR, tcdrain) and the
// clock moves only when the wait sleeps. The model records when each byte
// was written and when it left the wire.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "link/serial.h"
#include "platform/platform.h"
#include "platform/posix/posix_platform.h"
#include "sim/lines/line_model.h"
#include "sim/lines/model_view.h"
#include "util/status.h"

namespace {

using yurn::platform::OsHandle;
using yurn::platform::posix::PosixPlatform;
using yurn::sim::ByteOnLine;
using yurn::sim::LineModel;
using yurn::sim::ModelLineView;
namespace status = yurn::status;

constexpr uint32_t kWriteTimeoutMs = 200;
constexpr uint64_t kNsPerMs = 1'000'000;
constexpr std::array<uint8_t, 12> kRequest = {0xAA, 0x61, 0x00, 0x07, 0x79, 0x00,
                                              0x00, 0x00, 0x00, 0x00, 0x90, 0x25};

// A POSIX platform whose serial port is a pty slave, seen through a model.
class ModelledPort {
 public:
  // `prepare` sets the model up before the port opens.
  ModelledPort(const std::string& model, uint32_t baud, void (*prepare)(LineModel&) = nullptr)
      : model_(yurn::sim::make_line_model(model)), view_(*model_, clock_) {
    if (prepare != nullptr) prepare(*model_);
    platform_.set_line_view(&view_);
    view_.keep_record(true);
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const auto opened = platform_.serial_open(ptsname(master_));
    if (opened.status != yurn::platform::OpenStatus::kOpened) return;
    port_ = opened.handle;
    yurn::platform::SerialTimeouts t;
    t.read_interval = 200;
    t.read_total_per_byte = 150;
    t.write_total_constant = kWriteTimeoutMs;
    platform_.serial_set_timeouts(port_, t);
    yurn::platform::SerialLineState line;
    platform_.serial_get_state(port_, line);
    line.baud = baud;
    platform_.serial_set_state(port_, line);
    byte_ns_ = yurn::platform::posix::byte_time_ns(line);
    yurn::platform::install(&platform_);
  }
  ~ModelledPort() {
    yurn::platform::install(nullptr);
    if (port_ > 0) platform_.close_handle(port_);
    if (master_ >= 0) close(master_);
  }
  ModelledPort(const ModelledPort&) = delete;
  ModelledPort& operator=(const ModelledPort&) = delete;

  bool open() const { return port_ > 0; }
  OsHandle port() const { return port_; }
  PosixPlatform& platform() { return platform_; }
  LineModel& model() { return *model_; }
  ModelLineView& view() { return view_; }
  yurn::sim::VirtualClock& clock() { return clock_; }
  uint64_t byte_ns() const { return byte_ns_; }
  const std::vector<ByteOnLine>& bytes() const { return model_->bytes(); }
  // What reached the pty's far end, once `count` bytes have or a second passed.
  std::vector<uint8_t> far_end(size_t count) {
    std::vector<uint8_t> got;
    std::array<uint8_t, 256> chunk{};
    pollfd p{master_, POLLIN, 0};
    while (got.size() < count && poll(&p, 1, 1000) == 1) {
      const ssize_t n = read(master_, chunk.data(), chunk.size());
      if (n <= 0) break;
      got.insert(got.end(), chunk.begin(), chunk.begin() + n);
    }
    return got;
  }

 private:
  std::unique_ptr<LineModel> model_;
  yurn::sim::VirtualClock clock_;
  ModelLineView view_;
  PosixPlatform platform_;
  int master_ = -1;
  OsHandle port_ = -1;
  uint64_t byte_ns_ = 0;
};

struct LineCase {
  const char* model;
  uint32_t baud;
  uint32_t slow_permille;  // the device's bit clock this much slower than nominal
};

const LineCase kLines[] = {
    {"pty", 115200, 0},  {"pty", 9600, 0},    {"uart", 115200, 0}, {"uart", 9600, 0},
    {"uart", 115200, 30}, {"uart", 9600, 30}, {"usb", 115200, 0},  {"usb", 9600, 0},
    {"usb", 115200, 30},
};

std::string describe(const LineCase& c) {
  return std::string(c.model) + " at " + std::to_string(c.baud) + ", " + std::to_string(c.slow_permille) +
         " permille slow";
}

// Only a line that shows its shift register tells when a byte has really left.
bool shows_shift_register(const std::string& model) { return model == "uart"; }

TEST(TxEmptyWait, AByteIsEightNOneLineTime) {
  yurn::platform::SerialLineState line;
  line.baud = 9600;
  EXPECT_EQ(yurn::platform::posix::byte_time_ns(line), 1'041'666u);
  line.baud = 115200;
  EXPECT_EQ(yurn::platform::posix::byte_time_ns(line), 86'805u);
  line.parity = yurn::platform::Parity::kEven;
  line.stop_bits = yurn::platform::StopBits::kTwo;
  EXPECT_EQ(yurn::platform::posix::byte_time_ns(line), 104'166u);
  line.baud = 0;
  EXPECT_EQ(yurn::platform::posix::byte_time_ns(line), 0u);
}

TEST(TxEmptyWait, EachByteWaitsForThePreviousOneAndNoLonger) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(describe(c));
    ModelledPort line(c.model, c.baud);
    ASSERT_TRUE(line.open());
    line.model().run_slow(c.slow_permille);
    ASSERT_EQ(yurn::link::serial_send(line.port(), kRequest.size(), kRequest.data()), status::kOk);
    EXPECT_EQ(line.far_end(kRequest.size()), std::vector<uint8_t>(kRequest.begin(), kRequest.end()));
    const auto& bytes = line.bytes();
    ASSERT_EQ(bytes.size(), kRequest.size());
    for (size_t k = 1; k < bytes.size(); ++k) {
      SCOPED_TRACE("byte " + std::to_string(k));
      // Not before the previous byte can have left the wire...
      EXPECT_GE(bytes[k].written_ns, bytes[k - 1].written_ns + line.byte_ns());
      if (shows_shift_register(c.model)) {
        EXPECT_GE(bytes[k].written_ns, bytes[k - 1].end_ns);
      }
      // ...and within a byte time of it having left.
      EXPECT_LE(bytes[k].written_ns, bytes[k - 1].end_ns + line.byte_ns());
    }
  }
}

// The bytes of one write all count: a whole request in one write waits
// for the line time of all of them.
TEST(TxEmptyWait, AWholeRequestWaitsForItsWholeLineTime) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(describe(c));
    ModelledPort line(c.model, c.baud);
    ASSERT_TRUE(line.open());
    line.model().run_slow(c.slow_permille);
    auto& os = line.platform();
    ASSERT_EQ(os.serial_write(line.port(), kRequest.data(), kRequest.size()).count, kRequest.size());
    ASSERT_TRUE(os.serial_wait_tx_empty(line.port()));
    const uint64_t done = line.clock().now_ns();
    const ByteOnLine& last = line.bytes().back();
    EXPECT_GE(done, last.written_ns + kRequest.size() * line.byte_ns());
    EXPECT_GE(done, last.taken_ns);  // the driver's queue is empty
    if (shows_shift_register(c.model)) {
      EXPECT_GE(done, last.end_ns);
    }
    EXPECT_LE(done, last.end_ns + line.byte_ns());
  }
}

// At 1200 bit/s a 155-byte write is 1.3 s on the wire, far beyond the
// write time-out: the time-out counts from when the line is due to be empty.
TEST(TxEmptyWait, ALongRequestOnASlowLineIsNotCutShortByTheWriteTimeout) {
  const std::vector<uint8_t> request(155, 0x3C);
  for (const char* model : {"pty", "uart", "usb"}) {
    SCOPED_TRACE(model);
    ModelledPort line(model, 1200);
    ASSERT_TRUE(line.open());
    ASSERT_EQ(line.platform().serial_write(line.port(), request.data(), request.size()).count, request.size());
    EXPECT_TRUE(line.platform().serial_wait_tx_empty(line.port()));
    EXPECT_GE(line.clock().now_ns(), line.bytes().back().written_ns + request.size() * line.byte_ns());
  }
}

TEST(TxEmptyWait, AHeldLineFailsTheSendWithinTheWriteTimeout) {
  for (const uint32_t baud : {115200u, 9600u}) {
    for (const bool whole : {false, true}) {
      SCOPED_TRACE(std::to_string(baud) + (whole ? ", whole request" : ", byte by byte"));
      ModelledPort line("uart", baud);
      ASSERT_TRUE(line.open());
      line.model().hold();
      const uint64_t start = line.clock().now_ns();
      bool sent = true;
      if (whole) {
        line.platform().serial_write(line.port(), kRequest.data(), kRequest.size());
        sent = line.platform().serial_wait_tx_empty(line.port());
      } else {
        EXPECT_EQ(yurn::link::serial_send(line.port(), kRequest.size(), kRequest.data()), status::kWriteFailed);
        sent = false;
      }
      EXPECT_FALSE(sent);
      const uint64_t spent = line.clock().now_ns() - start;
      const uint64_t owed = (whole ? kRequest.size() : 1) * line.byte_ns();
      EXPECT_GE(spent, kWriteTimeoutMs * kNsPerMs);
      EXPECT_LE(spent, owed + kWriteTimeoutMs * kNsPerMs + line.byte_ns());
    }
  }
}

// A driver whose line status reads "not empty" while nothing is on the
// wire tells nothing by it: the queue and the line time decide, and a
// byte goes when it has left, not after the write time-out with -129.
TEST(TxEmptyWait, ALineStatusThatNeverReadsEmptyIsNotWaitedFor) {
  ModelledPort line("uart", 115200, [](LineModel& model) { model.never_show_empty(); });
  ASSERT_TRUE(line.open());
  for (int request = 0; request < 2; ++request) {
    const uint64_t start = line.clock().now_ns();
    EXPECT_EQ(yurn::link::serial_send(line.port(), kRequest.size(), kRequest.data()), status::kOk);
    const uint64_t spent = line.clock().now_ns() - start;
    EXPECT_GE(spent, kRequest.size() * line.byte_ns());
    EXPECT_LE(spent, kRequest.size() * 2 * line.byte_ns());
    // Read before the next send's purge, which a pty's far end would lose.
    EXPECT_EQ(line.far_end(kRequest.size()), std::vector<uint8_t>(kRequest.begin(), kRequest.end()));
  }
}

TEST(TxEmptyWait, AHangUpDuringTheWaitFailsItAtOnceAndForGood) {
  struct HangUp {
    const char* model;
    uint32_t count;      // bytes in the one write
    uint64_t after_ns;   // when the line hangs up, after the write
    uint64_t within_ns;  // how soon the wait must notice
  };
  const HangUp cases[] = {
      {"uart", 1, 500'000, 1'041'666},  // during a byte's line time at 9600
      {"usb", 1, 500'000, 1'041'666},
      {"uart", 12, 3'000'000, 1'000'000},  // early in a 12.5 ms request: within a millisecond
      {"pty", 12, 3'000'000, 1'000'000},
  };
  for (const HangUp& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ", " + std::to_string(c.count) + " bytes");
    ModelledPort line(c.model, 9600);
    ASSERT_TRUE(line.open());
    auto& os = line.platform();
    ASSERT_EQ(os.serial_write(line.port(), kRequest.data(), c.count).count, c.count);
    const uint64_t hang_up = line.clock().now_ns() + c.after_ns;
    line.model().hang_up(hang_up);
    EXPECT_FALSE(os.serial_wait_tx_empty(line.port()));
    EXPECT_LE(line.clock().now_ns(), hang_up + c.within_ns);
    // The port stays failed: nothing more is written or waited for.
    EXPECT_FALSE(os.serial_write(line.port(), kRequest.data(), 1).ok);
    EXPECT_FALSE(os.serial_wait_tx_empty(line.port()));
  }
}

// Questions asked between two writes, and how far the clock moved.
struct WaitLook {
  size_t queue_questions = 0;
  size_t register_questions = 0;
  size_t drains = 0;
  size_t back_to_back = 0;  // a question at the very instant of the one before, with no sleep between
};

WaitLook look_at(const std::vector<ModelLineView::Record>& record) {
  using Event = ModelLineView::Event;
  WaitLook look;
  const ModelLineView::Record* previous = nullptr;
  for (const auto& r : record) {
    if (r.event == Event::kQueued) ++look.queue_questions;
    if (r.event == Event::kTransmitterEmpty) ++look.register_questions;
    if (r.event == Event::kDrain) ++look.drains;
    if (r.event != Event::kSleep && previous != nullptr && previous->event == r.event && previous->at_ns == r.at_ns) {
      ++look.back_to_back;
    }
    previous = &r;
  }
  return look;
}

TEST(TxEmptyWait, WithoutTheShiftRegisterItFallsBackWithoutABusyLoop) {
  for (const uint32_t baud : {115200u, 9600u}) {
    SCOPED_TRACE(baud);
    ModelledPort line("usb", baud);
    ASSERT_TRUE(line.open());
    const uint64_t start = line.clock().now_ns();
    ASSERT_EQ(yurn::link::serial_send(line.port(), kRequest.size(), kRequest.data()), status::kOk);
    const WaitLook look = look_at(line.view().record());
    // The missing ioctl is learnt once for the port.
    EXPECT_EQ(look.register_questions, 1u);
    // The queue is the answer: no drain, and one look per byte time at most.
    EXPECT_EQ(look.drains, 0u);
    EXPECT_EQ(look.back_to_back, 0u);
    const uint64_t spent = line.clock().now_ns() - start;
    EXPECT_LE(look.queue_questions, spent / line.byte_ns() + 2 * kRequest.size());
  }
}

TEST(TxEmptyWait, WithNeitherQueueNorShiftRegisterTheSystemDrainsAfterTheLineTime) {
  ModelledPort line("usb", 115200);
  ASSERT_TRUE(line.open());
  line.model().hide_queue();
  ASSERT_EQ(yurn::link::serial_send(line.port(), kRequest.size(), kRequest.data()), status::kOk);
  const WaitLook look = look_at(line.view().record());
  EXPECT_EQ(look.drains, kRequest.size());
  EXPECT_EQ(look.register_questions, 1u);
  const auto& bytes = line.bytes();
  for (size_t k = 1; k < bytes.size(); ++k) {
    EXPECT_GE(bytes[k].written_ns, bytes[k - 1].written_ns + line.byte_ns()) << k;
    // The drain returns once the bridge reports its UART empty.
    EXPECT_GE(bytes[k].written_ns, bytes[k - 1].end_ns) << k;
  }
}

}  // namespace
