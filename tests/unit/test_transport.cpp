// SPDX-License-Identifier: MIT
// The transport table: which link LinkKind and the handle choose, and the
// reply checks that every transport makes the same way.
#include <array>
#include <functional>
#include <optional>

#include "link/exchange.h"
#include "link/transport.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

constexpr int16_t kParallelBase = 888;
constexpr int32_t kHidLink = 1;
constexpr int32_t kByteLink = 2;

struct ChoiceCase {
  int32_t link_kind;
  DeviceHandle handle;
  const link::Transport* chosen;
};

TEST(TransportFor, LinkKindFirstThenTheHandle) {
  const ChoiceCase cases[] = {
      // HID whatever the handle, the parallel reader's included.
      {kHidLink, 6666, &link::kHidTransport},
      {kHidLink, 8888, &link::kHidTransport},
      {kHidLink, 0, &link::kHidTransport},
      {kHidLink, 104, &link::kHidTransport},
      {kByteLink, 6666, &link::kParallelNibbleTransport},
      {kByteLink, 8888, &link::kParallelByteTransport},
      {kByteLink, 104, &link::kSerialTransport},
      {kByteLink, 6667, &link::kSerialTransport},
      {kByteLink, 0, &link::kSerialTransport},
      {0, 104, &link::kNoLinkTransport},
      {3, 6666, &link::kNoLinkTransport},
      {-1, 104, &link::kNoLinkTransport},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LinkKind " << c.link_kind << ", handle " << c.handle);
    process_values().link_kind = c.link_kind;
    EXPECT_EQ(&link::transport_for(c.handle), c.chosen);
  }
  reset_process_values();
}

class TransportTest : public SimFixture {
 protected:
  // The read of 4 bytes of the reader's memory: a 9-byte reply.
  static link::RequestFrame read4() {
    return link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), 4);
  }
  StatusCode exchange_read4(DeviceHandle on, link::ReplyWait wait) {
    std::array<uint8_t, 4> out{};
    return link::exchange(on, read4(), out, wait);
  }
};

TEST_F(TransportTest, NoLinkRefusesSendReceiveAndExit) {
  const int open = os.open_port_count();
  for (const int32_t kind : {0, 3, -1}) {
    SCOPED_TRACE(kind);
    process_values().link_kind = kind;
    const auto request = read4();
    link::ReplyFrame reply;
    EXPECT_EQ(link::send_frame(handle, static_cast<int16_t>(request.size()), request.data()), status::kNoLink);
    for (const auto wait : {link::ReplyWait::kOrdinary, link::ReplyWait::kLong, link::ReplyWait::kBulk}) {
      EXPECT_EQ(link::receive(handle, reply, wait), status::kNoLink);
    }
    EXPECT_EQ(ic_exit(handle), status::kNoLink);
    EXPECT_EQ(ic_exit(6666), status::kNoLink);
  }
  EXPECT_TRUE(frames().empty());
  EXPECT_EQ(os.open_port_count(), open);  // nothing was closed
}

TEST_F(TransportTest, TheParallelHandlesAreHidOnTheHidLink) {
  process_values().link_kind = kByteLink;
  EXPECT_EQ(ic_exit(6666), status::kOk);  // the parallel reader needs no closing
  process_values().link_kind = kHidLink;
  // A HID close of a device that was never opened, and a request to it:
  // no link, not a report the device refused.
  EXPECT_EQ(ic_exit(6666), status::kNoLink);
  uint8_t version[10];
  EXPECT_EQ(srd_ver(6666, 10, version), status::kNoLink);
  EXPECT_TRUE(frames().empty());
}

// How a case reaches the reader: the session it opens and the wait it asks.
struct Route {
  const char* name;
  std::function<DeviceHandle(TransportTest&)> open;
  link::ReplyWait wait;
  // Reply bytes read before the header is complete (the rest of the
  // header and all data stay unread after a bad start byte); nullopt
  // where the link hands the reply over in reports.
  std::optional<size_t> read_before_start_check;
};

DeviceHandle open_serial(TransportTest& t) {
  t.os.hid_devices.clear();
  return ic_init(0, 115200);
}
DeviceHandle open_parallel(TransportTest& t, int32_t variant) {
  t.os.hid_devices.clear();
  t.os.attach_parallel(kParallelBase);
  return ic_init(kParallelBase, variant);
}
DeviceHandle open_hid(TransportTest& t) {
  t.os.hid_devices = {sim::SimPlatform::HidDevice{}};
  return ic_init(0, 115200);
}

const Route kRoutes[] = {
    {"serial", open_serial, link::ReplyWait::kOrdinary, 1},
    {"serial long wait", open_serial, link::ReplyWait::kLong, 1},
    {"serial bulk", open_serial, link::ReplyWait::kBulk, 4},
    {"parallel nibble", [](TransportTest& t) { return open_parallel(t, 0); }, link::ReplyWait::kOrdinary, 1},
    {"parallel byte", [](TransportTest& t) { return open_parallel(t, 1); }, link::ReplyWait::kOrdinary, 1},
    {"parallel byte bulk", [](TransportTest& t) { return open_parallel(t, 1); }, link::ReplyWait::kBulk, 1},
    {"hid", open_hid, link::ReplyWait::kOrdinary, std::nullopt},
};

struct BadReply {
  const char* name;
  sim::Fault fault;
  StatusCode expected;
  // Reply bytes of the 9 that must stay unread, given the bytes a route
  // reads before its start-byte check.
  std::function<size_t(size_t)> left_unread;
};

sim::Fault fault_of(sim::Fault::Kind kind, size_t extra = 0) {
  sim::Fault f;
  f.kind = kind;
  f.extra = extra;
  return f;
}

const BadReply kBadReplies[] = {
    {"bad start byte", fault_of(sim::Fault::Kind::kWrongStart), status::kBadStartByte,
     [](size_t read) { return 9 - read; }},
    // The length field announces 4 + 2000 data bytes: the 4 data bytes
    // and the check byte are never read.
    {"length beyond the reply buffer", fault_of(sim::Fault::Kind::kLengthTooLarge, 2000), status::kBadCheckByte,
     [](size_t) { return size_t{5}; }},
    {"bad check byte", fault_of(sim::Fault::Kind::kBadCheck), status::kBadCheckByte, [](size_t) { return size_t{0}; }},
};

TEST_F(TransportTest, EveryTransportRefusesABadReplyWithTheSameCode) {
  for (const Route& route : kRoutes) {
    const DeviceHandle on = route.open(*this);
    ASSERT_GT(on, 0) << route.name;
    for (const BadReply& bad : kBadReplies) {
      SCOPED_TRACE(::testing::Message() << route.name << ": " << bad.name);
      reader.outgoing().clear();
      reader.inject(bad.fault);
      link::ReplyFrame reply;
      EXPECT_EQ(link::transact(on, read4(), reply, route.wait), bad.expected);
      EXPECT_FALSE(reply.checked());
      if (route.read_before_start_check) {
        EXPECT_EQ(reader.outgoing().size(), bad.left_unread(*route.read_before_start_check));
      }
    }
    reader.outgoing().clear();
    EXPECT_EQ(exchange_read4(on, route.wait), status::kOk) << route.name;
  }
}

TEST_F(TransportTest, OnlyAWholeCheckedReplyCountsAsTheReadersAnswer) {
  insert(nullptr);  // the card-state request is answered with status 0x86
  const auto card_state = link::RequestFrame::make(0xB9, link::kReaderTarget, link::AddressField::none());
  link::ReplyFrame reply;
  EXPECT_EQ(link::transact(handle, card_state, reply), status::from_reader_status(0x86));
  EXPECT_TRUE(reply.checked());

  // Cut short after its status byte: the byte is there, the answer is not.
  sim::Fault cut = fault_of(sim::Fault::Kind::kTruncate);
  cut.keep = 2;
  reader.inject(cut);
  EXPECT_EQ(link::transact(handle, card_state, reply), status::kTimeout);
  EXPECT_EQ(reply.status(), 0x86);
  EXPECT_FALSE(reply.checked());
}

}  // namespace
}  // namespace yurn::testing
