// SPDX-License-Identifier: MIT
// HID feature reports report by report: how requests are cut, how replies
// are put together, and every wait of a reply on the virtual clock.
#include <cstdint>
#include <vector>

#include "hid_script.h"
#include "link/transport.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// Drives link::kHidTransport directly, without ic_init or an exchange, against a scripted
// platform. The fixture installs HidScript, finds the device and sets the link kind by hand; a
// test then queues reply reports and calls receive(), or calls send and compares the reports kept
// in os.sets. The count of reports delivered and the times of the gets show how far a receive read
// and how it waited. Tests with a ready time send a short request first, because that starts the
// script's clock.
constexpr uint32_t kReplyTimeoutMs = 5000;
constexpr int32_t kReportLength = 255;

// A reply frame with `length` data bytes (a counting pattern) and its check byte.
Bytes reply_frame(size_t length) {
  // Start byte, status 00, then the length with its high byte first: 295 data bytes give 01 27.
  Bytes frame = {0x55, 0x00, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
  // Steps of 7 repeat after 256 bytes, not after 254, so a report piece dropped, repeated or
  // swapped changes the data.
  for (size_t i = 0; i < length; ++i) frame.push_back(static_cast<uint8_t>(i * 7 + 1));
  frame.push_back(xor_of(frame));
  return frame;
}

class HidReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_process_values();
    platform::install(&os);
    open(0);
  }
  void TearDown() override {
    // Uninstalls before os is destroyed with the fixture; otherwise the platform pointer would
    // outlive its object.
    platform::install(nullptr);
    reset_process_values();
  }
  // Can be called again within a test: the handle from SetUp is closed first, and the new one
  // carries the new poll interval.
  void open(uint32_t poll_interval_ms) {
    if (hid != 0) os.close_handle(hid);
    hid = link::hid_find_device(link::kHidVendor, link::kHidProduct, kReplyTimeoutMs, poll_interval_ms);
    ASSERT_NE(hid, 0);
    process_values().link_kind = static_cast<int32_t>(LinkKind::kHid);
  }
  StatusCode receive() { return link::kHidTransport.receive(hid, reply, link::ReplyWait::kOrdinary); }
  Bytes received() const { return Bytes(reply.raw(), reply.raw() + reply.size()); }
  void queue(const std::vector<HidScript::Report>& reports) {
    os.replies.insert(os.replies.end(), reports.begin(), reports.end());
  }

  sim::VirtualReader reader;
  HidScript os{reader, kReportLength};
  DeviceHandle hid = 0;
  link::ReplyFrame reply;
};

TEST_F(HidReportTest, RequestsAreCutInto154BytePiecesOneReportEach) {
  struct RequestCase {
    int16_t size;
    std::vector<size_t> pieces;
  };
  const RequestCase cases[] = {
      {154, {154}}, {155, {154, 1}}, {308, {154, 154}}, {600, {154, 154, 154, 138}}, {1, {1}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.size);
    os.sets.clear();
    Bytes request(static_cast<size_t>(c.size));
    // Values run from 1 to 251 and are never 0, so the zeros that pad a report can't be mistaken
    // for request bytes.
    for (size_t i = 0; i < request.size(); ++i) request[i] = static_cast<uint8_t>(i % 251 + 1);
    ASSERT_EQ(link::kHidTransport.send(hid, c.size, request.data()), status::kOk);
    ASSERT_EQ(os.sets.size(), c.pieces.size());
    size_t at = 0;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      SCOPED_TRACE(i);
      // 06, the piece, zeros up to the device's report length.
      Bytes expected(kReportLength, 0);
      expected[0] = 0x06;
      std::copy_n(request.begin() + static_cast<std::ptrdiff_t>(at), c.pieces[i], expected.begin() + 1);
      EXPECT_EQ(os.sets[i], expected);
      at += c.pieces[i];
    }
  }
}

TEST_F(HidReportTest, RefusedRequestsStopWhereTheyFail) {
  struct RefusalCase {
    const char* what;
    int16_t size;
    // Counts from 1; 0 refuses nothing. A refused set is still recorded, which is why refusing set
    // 2 leaves two in os.sets.
    int refuse_set;
    StatusCode expected;
    size_t sets;
  };
  const RefusalCase cases[] = {
      {"601 bytes: nothing sent", 601, 0, status::kOutOfReach, 0},
      {"a short request refused", 10, 1, status::kHidSendFailed, 1},
      {"piece 2 refused after piece 1", 308, 2, status::kHidSendFailed, 2},
      {"piece 2 of 4 refused: the rest not sent", 600, 2, status::kHidSendFailed, 2},
  };
  const Bytes request(601, 0x3C);
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    os.sets.clear();
    os.refuse_set = c.refuse_set;
    EXPECT_EQ(link::kHidTransport.send(hid, c.size, request.data()), c.expected);
    EXPECT_EQ(os.sets.size(), c.sets);
  }
}

TEST_F(HidReportTest, RepliesArePutTogetherFrom254BytePieces) {
  struct ReplyCase {
    size_t data_length;
    int reports;
  };
  // Whole frames of 10, 300, 508 and 1029 bytes (the largest the buffer holds).
  const ReplyCase cases[] = {{5, 1}, {249, 1}, {295, 2}, {503, 2}, {504, 3}, {1024, 5}};
  // Sizes fall on the edges: 503 data bytes make 508, exactly two pieces of 254, and one byte more
  // needs a third report. 1024 makes 1029, four full pieces and 13 bytes.
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.data_length);
    const Bytes frame = reply_frame(c.data_length);
    os.delivered = 0;
    os.replies.clear();
    queue(reply_reports(frame));
    queue(reply_reports(hex("55 00 00 00 55")));  // the next reply: not read
    ASSERT_EQ(receive(), status::kOk);
    EXPECT_EQ(received(), frame);
    EXPECT_EQ(os.delivered, c.reports);
  }
}

TEST_F(HidReportTest, TheTenByteReply) {
  queue(reply_reports(hex("55 00 00 05 11 22 33 44 55 41")));
  ASSERT_EQ(receive(), status::kOk);
  EXPECT_EQ(received(), hex("55 00 00 05 11 22 33 44 55 41"));
  EXPECT_EQ(os.delivered, 1);
}

TEST_F(HidReportTest, BadRepliesGiveTheirCodeAndNoFurtherReportIsRead) {
  struct BadReplyCase {
    const char* what;
    Bytes first_report;
    StatusCode expected;
  };
  // The bad start byte comes with a check byte that no longer matches either, so the start byte is
  // judged first. 04 01 is 1025, one more data byte than the buffer takes. The report numbered 5
  // holds a correct frame and is refused for its number alone.
  const BadReplyCase cases[] = {
      {"bad check byte", hex("06 55 00 00 05 11 22 33 44 55 42"), status::kBadCheckByte},
      {"first byte not 0x55", hex("06 54 00 00 05 11 22 33 44 55 41"), status::kBadStartByte},
      {"length field beyond the reply buffer", hex("06 55 00 04 01 11 22 33 44"), status::kBadCheckByte},
      {"length field at its largest", hex("06 55 00 FF FF 11 22 33 44"), status::kBadCheckByte},
      {"report number 5", hex("05 55 00 00 05 11 22 33 44 55 41"), status::kHidReportMismatch},
  };
  for (const BadReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    os.delivered = 0;
    os.replies.clear();
    queue({{c.first_report}, {hex("06 55 00 00 00 55")}});
    EXPECT_EQ(receive(), c.expected);
    EXPECT_EQ(os.delivered, 1);
  }
}

TEST_F(HidReportTest, EachReportIsWaitedForUpToTheReplyTimeOut) {
  const Bytes frame = reply_frame(295);  // two reports
  struct WaitCase {
    const char* what;
    uint32_t ready_after_ms;
    bool fail_until_ready;
    StatusCode expected;
    uint32_t least_ms;  // the receive takes at least this long
    uint32_t most_ms;   // and at most this long
  };
  // The limit of 5000 ms applies to one report, not to the whole reply: two waits of 4000 ms add
  // up to 8000 and still succeed, while a first report due at 5010 fails. A get that fails is
  // treated like one that finds nothing yet.
  const WaitCase cases[] = {
      {"ready at once", 0, false, status::kOk, 0, 10},
      {"each report ready after 4000 ms", 4000, false, status::kOk, 8000, 8010},
      {"each report ready after 4990 ms", 4990, false, status::kOk, 9980, 9990},
      {"gets failing until each report is ready", 4000, true, status::kOk, 8000, 8010},
      {"the first report never ready in time", 5010, false, status::kHidTimeout, 5000, 5004},
      {"gets failing for ever", 5010, true, status::kHidTimeout, 5000, 5004},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    os.replies.clear();
    queue(reply_reports(frame, c.ready_after_ms));
    for (HidScript::Report& report : os.replies) report.fail_until_ready = c.fail_until_ready;
    ASSERT_EQ(link::kHidTransport.send(hid, 4, hex("AA B7 00 07").data()), status::kOk);  // starts the clock
    const uint32_t start = os.now();
    EXPECT_EQ(receive(), c.expected);
    EXPECT_GE(os.now() - start, c.least_ms);
    EXPECT_LE(os.now() - start, c.most_ms);
    if (c.expected == status::kOk) {
      EXPECT_EQ(received(), frame);
    }
  }
}

TEST_F(HidReportTest, ASecondReportLateByMoreThanTheTimeOutFailsOnItsOwnClock) {
  const Bytes frame = reply_frame(295);
  std::vector<HidScript::Report> reports = reply_reports(frame);
  reports[0].ready_after_ms = 4000;
  reports[1].ready_after_ms = 5010;
  queue(reports);
  ASSERT_EQ(link::kHidTransport.send(hid, 4, hex("AA B7 00 07").data()), status::kOk);
  const uint32_t start = os.now();
  EXPECT_EQ(receive(), status::kHidTimeout);
  EXPECT_EQ(os.delivered, 1);
  // The first report arrives at about 4000 ms and starts a new wait, so the failure comes near
  // 9000 ms rather than 5000 ms after the start of the receive.
  EXPECT_GE(os.now() - start, 4000u + kReplyTimeoutMs);
  EXPECT_LE(os.now() - start, 4000u + kReplyTimeoutMs + 6);
}

TEST_F(HidReportTest, NotReadyOrFailingForNPollsThenTheReply) {
  for (const bool failing : {false, true}) {
    for (const int polls : {0, 1, 2, 100}) {
      SCOPED_TRACE(::testing::Message() << polls << (failing ? " failing gets" : " not ready"));
      os.get_times.clear();
      std::vector<HidScript::Report> reports = reply_reports(hex("55 00 00 05 11 22 33 44 55 41"));
      reports[0].gets_before = polls;
      reports[0].fail_until_ready = failing;
      queue(reports);
      EXPECT_EQ(receive(), status::kOk);
      EXPECT_EQ(received(), hex("55 00 00 05 11 22 33 44 55 41"));
      // One get per unsuccessful poll and one that brings the report, so 101 for 100 polls; a
      // failing get must not end the receive.
      EXPECT_EQ(os.get_times.size(), static_cast<size_t>(polls + 1));
    }
  }
}

TEST_F(HidReportTest, ThePollIntervalComesBeforeEveryGet) {
  open(10);
  std::vector<HidScript::Report> reports = reply_reports(hex("55 00 00 05 11 22 33 44 55 41"));
  reports[0].ready_after_ms = 35;
  queue(reports);
  ASSERT_EQ(link::kHidTransport.send(hid, 4, hex("AA B0 00 07").data()), status::kOk);
  const uint32_t start = os.now();
  ASSERT_EQ(receive(), status::kOk);
  // With waits of 10 ms the gets fall near 10, 20, 30 and 40 ms, and the report due at 35 is
  // picked up by the fourth. Waiting after a get instead would add one at 0.
  ASSERT_EQ(os.get_times.size(), 4u);
  EXPECT_GE(os.get_times[0] - start, 10u);
  for (size_t i = 1; i < os.get_times.size(); ++i) EXPECT_GE(os.get_times[i] - os.get_times[i - 1], 10u) << i;
}

}  // namespace
}  // namespace yurn::testing
