// SPDX-License-Identifier: MIT
// The exchange every call makes: reply checks, time limits on the virtual
// clock, and the faults a reader or line can produce.
#include <array>

#include "link/exchange.h"
#include "link/frame.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

using sim::Fault;

// Tests link::exchange and link::transact over the simulated serial line: a request goes out byte
// by byte, then the reply's start byte, length and check byte decide the status. The fixture
// supplies an open handle, the reader and a virtual clock. A typical test injects a fault into
// reader, makes an exchange and looks at the status, the time elapsed or the frames that got
// through. The ordinary wait allows 2000 ms for the first byte and 200 ms for a later one, which
// the time-out tests measure.
constexpr uint8_t kReadMemory = 0xB7;

// A read of the reader's memory: a request whose reply carries `count`
// data bytes.
link::RequestFrame memory_read(uint16_t address, uint16_t count) {
  return link::RequestFrame::with_count(kReadMemory, link::kReaderTarget, link::AddressField::at(address), count);
}

class ExchangeTest : public SimFixture {
 protected:
  StatusCode read4(std::array<uint8_t, 4>& out) { return link::exchange(handle, memory_read(0, 4), out); }
  uint32_t elapsed_since(uint32_t start) const { return os.now() - start; }
};

Bytes bytes_of(const link::RequestFrame& frame) { return Bytes(frame.bytes().begin(), frame.bytes().end()); }

TEST_F(ExchangeTest, FrameCodecBuildsTheDocumentedRequests) {
  // The length field counts target, address and count: 7 with a count, 5 without one. The check
  // byte is the XOR of the bytes before it. In the third frame address 144 is 00 00 00 90 and
  // count 56 is 00 38.
  EXPECT_EQ(bytes_of(link::RequestFrame::with_count(0xB0, 0x80, link::AddressField::none(), 10)),
            hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  EXPECT_EQ(bytes_of(link::RequestFrame::make(0xB9, 0x80, link::AddressField::none())),
            hex("AA B9 00 05 80 00 00 00 00 96"));
  EXPECT_EQ(bytes_of(link::RequestFrame::with_count(0x61, 0x79, link::AddressField::at(144), 56)),
            hex("AA 61 00 07 79 00 00 00 90 00 38 1D"));
}

TEST_F(ExchangeTest, RequestTooLongForTheFrameBufferIsRefusedNotCut) {
  const Bytes largest(link::kMaxRequestPayload, 0x11);
  const auto fits = link::RequestFrame::make(0xB6, link::kReaderTarget, link::AddressField::at(0), largest);
  EXPECT_TRUE(fits.valid());
  EXPECT_EQ(fits.size(), link::kMaxRequestPayload + 10);

  const Bytes too_long(link::kMaxRequestPayload + 1, 0x11);
  const auto refused = link::RequestFrame::make(0xB6, link::kReaderTarget, link::AddressField::at(0), too_long);
  EXPECT_FALSE(refused.valid());
  EXPECT_EQ(refused.size(), 0);
  const Bytes raw_too_long(link::kMaxRequestSize + 1, 0xAA);
  EXPECT_FALSE(link::RequestFrame::raw(raw_too_long).valid());
  EXPECT_TRUE(link::RequestFrame::raw(Bytes(link::kMaxRequestSize, 0xAA)).valid());

  // A refused frame has size 0, and sending 0 bytes counts as success, so the frame has to be
  // turned down before the send; otherwise the call would go on to wait for a reply to nothing.
  EXPECT_EQ(link::exchange(handle, refused), status::kBadLength);
  EXPECT_EQ(os.wait_tx_empty_calls(), 0);
  EXPECT_TRUE(frames().empty());
}

TEST_F(ExchangeTest, SendsOneByteAtATimeWaitingForTheTransmitter) {
  const auto request = memory_read(0, 4);
  std::array<uint8_t, 4> out{};
  ASSERT_EQ(link::exchange(handle, request, out), 0);
  EXPECT_EQ(os.wait_tx_empty_calls(), request.size());
  EXPECT_EQ(frames().at(0), bytes_of(request));
}

TEST_F(ExchangeTest, EmptyReplyIsSuccess) {
  // A beep answers with no data: 55 00 00 00 55.
  EXPECT_EQ(dv_beep(handle, 1), 0);
  EXPECT_EQ(reader.beeps_ms_total, 10u);
}

TEST_F(ExchangeTest, LongReplyIsReadAndCheckedWhole) {
  // 264 is 01 08 in the length field, so both length bytes matter here, and the different last
  // byte shows that the end of the data arrived in its place.
  std::array<uint8_t, 264> out{};
  std::fill(reader.memory.begin(), reader.memory.begin() + 264, 0x5A);
  reader.memory[263] = 0x77;
  ASSERT_EQ(link::exchange(handle, memory_read(0, 264), out), 0);
  EXPECT_EQ(out[0], 0x5A);
  EXPECT_EQ(out[263], 0x77);
}

struct FaultCase {
  const char* name;
  Fault fault;
  StatusCode expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ExchangeFaultTest : public ExchangeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ExchangeFaultTest, FaultGivesItsCodeAndTheNextExchangeIsClean) {
  reader.inject(GetParam().fault);
  std::array<uint8_t, 4> out{};
  out.fill(0xEE);
  EXPECT_EQ(read4(out), GetParam().expected);
  // Let every late byte arrive; the next send purges them.
  os.set_now(os.now() + 10000);
  std::array<uint8_t, 4> again{};
  ASSERT_EQ(read4(again), 0);
  EXPECT_EQ(again, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

Fault make(Fault::Kind kind) {
  Fault f;
  f.kind = kind;
  return f;
}
Fault with_status(uint8_t s) {
  Fault f = make(Fault::Kind::kStatus);
  f.status = s;
  return f;
}
Fault keeping(Fault::Kind kind, size_t keep) {
  Fault f = make(kind);
  f.keep = keep;
  return f;
}
Fault extra(Fault::Kind kind, size_t more) {
  Fault f = make(kind);
  f.extra = more;
  return f;
}
Fault late(Fault::Kind kind, uint32_t ms, size_t index = 0) {
  Fault f = make(kind);
  f.delay_ms = ms;
  f.byte_index = index;
  return f;
}

// A length that claims 3 bytes too many but fits the buffer makes the receive wait for them and
// time out; one far beyond the buffer is refused as a bad check byte. Short data is a well-formed
// reply with fewer bytes than the 4 asked for, hence kReadFailed. Delays of 2500 and 400 ms exceed
// the limits of 2000 and 200 ms by more than one 150 ms read, so the rounding can't let them
// through.
INSTANTIATE_TEST_SUITE_P(
    Faults, ExchangeFaultTest,
    ::testing::Values(FaultCase{"silent", make(Fault::Kind::kSilent), status::kTimeout},
                      FaultCase{"wrong_start", make(Fault::Kind::kWrongStart), status::kBadStartByte},
                      FaultCase{"bad_check", make(Fault::Kind::kBadCheck), status::kBadCheckByte},
                      FaultCase{"status_83", with_status(0x83), status::kReaderStatus83},
                      FaultCase{"busy", with_status(0x94), status::from_reader_status(0x94)},
                      FaultCase{"truncated", keeping(Fault::Kind::kTruncate, 6), status::kTimeout},
                      FaultCase{"short_data", keeping(Fault::Kind::kShortData, 2), status::kReadFailed},
                      FaultCase{"length_beyond_data", extra(Fault::Kind::kLengthTooLarge, 3), status::kTimeout},
                      FaultCase{"length_beyond_buffer", extra(Fault::Kind::kOversizedLength, 2000),
                                status::kBadCheckByte},
                      FaultCase{"first_byte_too_late", late(Fault::Kind::kLateFirstByte, 2500), status::kTimeout},
                      // 200 ms, rounded up to the end of the 150 ms read in progress.
                      FaultCase{"middle_byte_too_late", late(Fault::Kind::kLateByte, 400, 5), status::kTimeout},
                      FaultCase{"first_byte_late_in_time", late(Fault::Kind::kLateFirstByte, 1500), status::kOk},
                      FaultCase{"middle_byte_late_in_time", late(Fault::Kind::kLateByte, 150, 5), status::kOk}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, WrongStartByteReadsExactlyOneByte) {
  reader.inject(make(Fault::Kind::kWrongStart));
  std::array<uint8_t, 4> out{};
  ASSERT_EQ(read4(out), status::kBadStartByte);
  // Nine bytes less the one read: status, two length bytes and check byte make the first 4, the
  // data the second.
  EXPECT_EQ(reader.outgoing().size(), 4u + 4u);  // the rest of the 9-byte reply is still there
}

TEST_F(ExchangeTest, SilentReaderIsNoticedAfterTheFirstByteWait) {
  reader.inject(make(Fault::Kind::kSilent));
  std::array<uint8_t, 4> out{};
  const uint32_t start = os.now();
  ASSERT_EQ(read4(out), status::kTimeout);
  // 2000 ms, rounded up to the end of the 150 ms read in progress.
  EXPECT_GT(elapsed_since(start), 2000u);
  // Thirteen reads of 150 ms end at 1950, still inside the limit, and a fourteenth at 2100 finds
  // it passed.
  EXPECT_LE(elapsed_since(start), 2000u + 150u);
}

TEST_F(ExchangeTest, StalledReplyIsNoticedAfterTheByteWait) {
  // Six of the nine bytes arrive, so the shorter limit between bytes applies here and not the 2000
  // ms for the first byte.
  reader.inject(keeping(Fault::Kind::kTruncate, 6));
  std::array<uint8_t, 4> out{};
  const uint32_t start = os.now();
  ASSERT_EQ(read4(out), status::kTimeout);
  EXPECT_GT(elapsed_since(start), 200u);
  EXPECT_LE(elapsed_since(start), 200u + 150u);
}

TEST_F(ExchangeTest, WaitsSurviveTheTickCounterWrap) {
  // This is 256 ms before the counter wraps. A deadline computed as start + 2000 would be 0x6D0,
  // below the current tick, and a plain comparison would give up at once; elapsed time taken by
  // unsigned subtraction stays right across the wrap.
  os.set_now(0xFFFFFF00u);
  reader.inject(make(Fault::Kind::kSilent));
  std::array<uint8_t, 4> out{};
  ASSERT_EQ(read4(out), status::kTimeout);
  EXPECT_LE(os.now() - 0xFFFFFF00u, 2000u + 150u);

  os.set_now(0xFFFFFFF0u);
  link::delay_ms(100);
  EXPECT_GE(os.now() - 0xFFFFFFF0u, 100u);
  EXPECT_LT(os.now() - 0xFFFFFFF0u, 200u);
}

TEST_F(ExchangeTest, StalledWriteFailsWithoutWaitingForTheTransmitter) {
  os.fail_writes(true);
  std::array<uint8_t, 4> out{};
  EXPECT_EQ(read4(out), status::kWriteFailed);
  EXPECT_EQ(os.wait_tx_empty_calls(), 0);
  EXPECT_TRUE(frames().empty());
}

// Flow control holds the line: the transmitter never empties.
class HeldTransmitterPlatform : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  bool serial_wait_tx_empty(platform::OsHandle) override { return false; }
};

TEST(HeldTransmitter, SendFailsAtTheFirstByteThatDoesNotLeave) {
  reset_process_values();
  sim::VirtualReader reader;
  HeldTransmitterPlatform os{reader};
  // Has to be in place before ic_init, which opens the port through it. ic_init succeeds on a held
  // line; the first request byte is what fails.
  platform::install(&os);
  const int32_t handle = ic_init(0, 115200);
  ASSERT_GT(handle, 0);
  uint8_t version[10] = {};
  EXPECT_EQ(srd_ver(handle, 10, version), status::kWriteFailed);
  EXPECT_TRUE(reader.requests().empty());
  platform::install(nullptr);
  reset_process_values();
}

TEST_F(ExchangeTest, EmptySendSendsNothing) {
  // The null pointer is allowed here because a count of 0 or less returns before the bytes are
  // read.
  EXPECT_EQ(link::send_frame(handle, 0, nullptr), 0);
  EXPECT_EQ(link::send_frame(handle, -3, nullptr), 0);
  EXPECT_EQ(os.wait_tx_empty_calls(), 0);
}

TEST_F(ExchangeTest, BulkReceiveTakesTheReplyInTwoBlocks) {
  const auto request = memory_read(0, 300);
  std::fill(reader.memory.begin(), reader.memory.begin() + 300, 0x3C);
  link::ReplyFrame reply;
  ASSERT_EQ(link::transact(handle, request, reply, link::ReplyWait::kBulk), 0);
  EXPECT_EQ(reply.length(), 300);
  EXPECT_EQ(reply.data()[299], 0x3C);

  // A block that comes up short is a time-out; so is a silent reader.
  reader.inject(keeping(Fault::Kind::kTruncate, 100));
  EXPECT_EQ(link::transact(handle, request, reply, link::ReplyWait::kBulk), status::kTimeout);
  os.set_now(os.now() + 10000);
  reader.inject(make(Fault::Kind::kSilent));
  EXPECT_EQ(link::transact(handle, request, reply, link::ReplyWait::kBulk), status::kTimeout);
  reader.inject(make(Fault::Kind::kWrongStart));
  EXPECT_EQ(link::transact(handle, request, reply, link::ReplyWait::kBulk), status::kBadStartByte);
}

TEST_F(ExchangeTest, LongWaitAllowsEightSecondsForTheFirstByte) {
  std::array<uint8_t, 4> out{};
  // 7000 ms would be a time-out under the ordinary 2000 ms limit; it passes because kLong raises
  // the first-byte limit to 8000.
  reader.inject(late(Fault::Kind::kLateFirstByte, 7000));
  EXPECT_EQ(link::exchange(handle, memory_read(0, 4), out, link::ReplyWait::kLong), 0);
  reader.inject(make(Fault::Kind::kSilent));
  const uint32_t start = os.now();
  EXPECT_EQ(link::exchange(handle, memory_read(0, 4), out, link::ReplyWait::kLong), status::kTimeout);
  EXPECT_GT(elapsed_since(start), 8000u);
  EXPECT_LE(elapsed_since(start), 8000u + 150u);
}

TEST_F(ExchangeTest, LinkKindChoosesTheTransport) {
  uint8_t out[10];
  process_values().link_kind = 1;  // as at load: the HID link, no device
  EXPECT_EQ(srd_ver(0, 10, out), status::kHidNoHandle);
  // The handle is still open, yet kind 3 selects no transport, so both calls return kNoLink and no
  // frame reaches the reader.
  process_values().link_kind = 3;
  EXPECT_EQ(srd_ver(handle, 10, out), status::kNoLink);
  EXPECT_EQ(ic_exit(handle), status::kNoLink);
  EXPECT_TRUE(frames().empty());
}

}  // namespace
}  // namespace yurn::testing
