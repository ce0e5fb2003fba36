// SPDX-License-Identifier: MIT
// Frames carried in HID feature reports.
#include <algorithm>
#include <array>
#include <vector>

#include "link/exchange.h"
#include "link/hid.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

class HidLinkTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    sim::SimPlatform::HidDevice keyboard;
    keyboard.vendor = 0x046D;
    keyboard.wired = false;
    // The foreign device comes first, so a search that took the first entry without comparing ids
    // would open the wrong one.
    os.hid_devices = {keyboard, sim::SimPlatform::HidDevice{}};
    hid = ic_init(0, 9600);
    ASSERT_GT(hid, 0);
    reader.clear_requests();
  }
  int32_t hid = 0;
};

TEST_F(HidLinkTest, InitPrefersTheHidReaderAndRecordsItsSettings) {
  EXPECT_NE(hid, handle);
  EXPECT_EQ(process_values().link_kind, 1);
  EXPECT_EQ(process_values().hid.report_length, 255);
  EXPECT_EQ(process_values().hid.reply_timeout_ms, 5000u);
  EXPECT_EQ(process_values().hid.poll_interval_ms, 0u);
  uint8_t version[10];
  ASSERT_EQ(srd_ver(hid, 10, version), 0);
  // The 7 in the length field counts the target 80, four address bytes and the two count bytes 00
  // 0A; 97 is the XOR of the eleven bytes before it.
  EXPECT_EQ(frames().at(0), hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  EXPECT_EQ(ic_exit(hid), 0);
}

// A handle that is no open HID device (never opened, or closed) fails at
// once with the no-link code, not as a report the device refused.
TEST_F(HidLinkTest, AHandleThatIsNoOpenDeviceHasNoLink) {
  const int32_t never_opened = hid + 1000;
  EXPECT_EQ(dv_beep(never_opened, 10), status::kNoLink);
  ASSERT_EQ(ic_exit(hid), 0);
  EXPECT_EQ(dv_beep(hid, 10), status::kNoLink);
  EXPECT_STREQ(yurn_status_text(status::kNoLink), "no link to the reader");
  EXPECT_EQ(dv_beep(0, 10), status::kHidNoHandle);
  EXPECT_TRUE(frames().empty());
}

// A HID reader that went away (pulled: its handle is no open device any
// more) ends the flash cards' resends at once with no link, as a hung-up
// serial line does: no 300 ms waits between sends that cannot go.
TEST_F(HidLinkTest, AReaderThatWentAwayEndsTheResendsAtOnce) {
  ASSERT_TRUE(os.close_handle(hid));
  std::vector<uint8_t> buffer(16, 0x42);
  const uint32_t start = os.now();
  EXPECT_EQ(srd_ssf1101(hid, 0, 0, 16, buffer.data()), status::kNoLink);
  EXPECT_EQ(swr_ssf1101(hid, 0, 0, 16, buffer.data()), status::kNoLink);
  EXPECT_EQ(os.now() - start, 0u);
  EXPECT_TRUE(frames().empty());
}

// Nothing is purged on HID: a late reply report that came while nobody
// asked still waits in the reader when the line has long been quiet, and
// goes before the next request rather than answering it.
TEST_F(HidLinkTest, ALateReplyWaitingInTheReaderIsNotTakenAsTheNextAnswer) {
  std::fill(reader.memory.begin(), reader.memory.begin() + 16, 0xE7);
  reader.inject(sim::Fault{.kind = sim::Fault::Kind::kLateFirstByte, .delay_ms = 6000});
  std::array<uint8_t, 16> memory{};
  ASSERT_EQ(srd_eeprom(hid, 0, 16, memory.data()), status::kHidTimeout);
  // The application's next call comes well after the late reply came.
  os.set_now(os.now() + 5000);
  std::array<uint8_t, 16> serial{};
  ASSERT_EQ(srd_snr(hid, static_cast<int16_t>(serial.size()), serial.data()), status::kOk);
  EXPECT_TRUE(std::equal(serial.begin(), serial.end(), reader.memory.begin() + sim::kSerialNumberAddress));
}

TEST_F(HidLinkTest, RequestsGoInPiecesOf154Bytes) {
  struct PieceCase {
    size_t frame_size;
    int reports;
  };
  // Sizes sit on both sides of a piece boundary: 155 bytes go as 154 + 1, and 600 as 3 x 154 +
  // 138. A frame is 10 bytes longer than its payload, hence the subtraction below.
  for (const PieceCase c : {PieceCase{154, 1}, {155, 2}, {308, 2}, {600, 4}}) {
    // A request the reader takes with any payload (a beep), of this size.
    std::vector<uint8_t> data(c.frame_size - 10, 0);
    const auto request = link::RequestFrame::make(0xB4, link::kReaderTarget, link::AddressField::none(), data);
    ASSERT_EQ(request.size(), c.frame_size);
    const int before = os.hid_reports_sent();
    ASSERT_EQ(link::exchange(hid, request), 0) << c.frame_size;
    EXPECT_EQ(os.hid_reports_sent() - before, c.reports) << c.frame_size;
    EXPECT_EQ(frames().back().size(), c.frame_size);
  }
  // 591 data bytes make a 601-byte frame. It still fits the frame buffer, as the status would be
  // kBadLength otherwise, so the refusal comes from the HID limit of 600 and happens before the
  // first piece leaves.
  std::vector<uint8_t> too_long(591, 0);
  const auto request = link::RequestFrame::make(0xB6, link::kReaderTarget, link::AddressField::at(0), too_long);
  const int before = os.hid_reports_sent();
  EXPECT_EQ(link::exchange(hid, request), status::kOutOfReach);
  EXPECT_EQ(os.hid_reports_sent(), before);
}

TEST_F(HidLinkTest, ACountOfZeroOrLessSendsNothingAndSucceeds) {
  const uint8_t frame[4] = {0xAA, 0xB0, 0x00, 0x07};
  for (const int16_t count : {int16_t{0}, int16_t{-1}, int16_t{-154}, int16_t{-32768}}) {
    EXPECT_EQ(link::send_frame(hid, count, frame), status::kOk) << count;
  }
  EXPECT_EQ(os.hid_reports_sent(), 0);
  EXPECT_TRUE(frames().empty());
}

TEST_F(HidLinkTest, LongRepliesSpanReports) {
  // A reply is 5 bytes longer than its data and a report carries 254 of them, so 249 fills one
  // report exactly and 250 puts its check byte into a second.
  for (uint16_t count : {5, 249, 250, 264, 295}) {
    std::vector<uint8_t> out(count);
    const auto request = link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), count);
    ASSERT_EQ(link::exchange(hid, request, out), 0) << count;
    EXPECT_TRUE(std::equal(out.begin(), out.end(), reader.memory.begin())) << count;
  }
}

TEST_F(HidLinkTest, ReplyFaults) {
  std::array<uint8_t, 16> out{};
  const auto request = link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), 16);

  sim::Fault fault;
  fault.kind = sim::Fault::Kind::kSilent;
  reader.inject(fault);
  const uint32_t start = os.now();
  EXPECT_EQ(link::exchange(hid, request, out), status::kHidTimeout);
  EXPECT_GE(os.now() - start, 5000u);
  EXPECT_LE(os.now() - start, 5002u);

  fault.kind = sim::Fault::Kind::kBadCheck;
  reader.inject(fault);
  EXPECT_EQ(link::exchange(hid, request, out), status::kBadCheckByte);
  fault.kind = sim::Fault::Kind::kWrongStart;
  reader.inject(fault);
  EXPECT_EQ(link::exchange(hid, request, out), status::kBadStartByte);

  os.hid_devices[1].reply_report_number = 5;
  EXPECT_EQ(link::exchange(hid, request, out), status::kHidReportMismatch);
}

TEST_F(HidLinkTest, NullHandleAndNoDevice) {
  EXPECT_EQ(link::kHidTransport.send(0, 10, hex("AA B9 00 05 80 00 00 00 00 96").data()), status::kHidNoHandle);
  link::ReplyFrame reply;
  EXPECT_EQ(link::kHidTransport.receive(0, reply, link::ReplyWait::kOrdinary), status::kHidNoHandle);
  os.hid_devices[1].product = 0x1234;
  EXPECT_EQ(link::hid_find_device(link::kHidVendor, link::kHidProduct, 5000, 0), 0);
  const int32_t serial = ic_init(0, 9600);  // on to the serial port
  EXPECT_GT(serial, 0);
  EXPECT_EQ(process_values().link_kind, 2);
}

TEST_F(HidLinkTest, SearchEndsAfter64InterfacesAndPassesOverPathsTooLongForTheirBuffer) {
  sim::SimPlatform::HidDevice other;
  other.vendor = 0x046D;
  other.wired = false;
  const sim::SimPlatform::HidDevice reader_device;
  struct SearchCase {
    const char* what;
    size_t others_before;
    size_t first_path_length;  // 0: the platform's own path
    bool found;
    size_t reader_path_length = 0;
  };
  // The search covers indexes 0 to 63, and a path has to be under 260 bytes to fit. An overlong
  // path costs that interface alone: the reader behind it is still found.
  const SearchCase cases[] = {
      {"the reader is interface 63", 63, 0, true},
      {"the reader is interface 64", 64, 0, false},
      {"a path of 259 bytes before it", 1, link::kHidPathCapacity - 1, true},
      {"a path of 260 bytes before it", 1, link::kHidPathCapacity, true},
      {"the reader's own path of 260 bytes", 1, 0, false, link::kHidPathCapacity},
      {"the reader's own path of 259 bytes", 1, 0, true, link::kHidPathCapacity - 1},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    os.hid_devices.assign(c.others_before, other);
    if (c.first_path_length > 0) os.hid_devices[0].path = std::string(c.first_path_length, 'p');
    os.hid_devices.push_back(reader_device);
    if (c.reader_path_length > 0) os.hid_devices.back().path = std::string(c.reader_path_length, 'r');
    const DeviceHandle found = link::hid_find_device(link::kHidVendor, link::kHidProduct, 5000, 0);
    EXPECT_EQ(found != 0, c.found);
  }
}

TEST_F(HidLinkTest, DeviceWithReportsTooSmallForAPieceIsRefusedNotTruncated) {
  // A full 154-byte piece plus the report number needs 155 bytes, more than the 100 set here.
  os.hid_devices[1].feature_report_length = 100;
  const int32_t small = ic_init(0, 9600);
  ASSERT_GT(small, 0);
  EXPECT_EQ(process_values().hid.report_length, 100);
  std::vector<uint8_t> data(144, 0x44);
  const auto request = link::RequestFrame::make(0xB6, link::kReaderTarget, link::AddressField::at(0), data);
  EXPECT_EQ(link::exchange(small, request), status::kHidSendFailed);

  // Replies: what one report carries comes whole; a longer one was cut
  // short by the device and is refused, even when the missing bytes XOR to
  // 0 and the zeros in their place would pass the check.
  uint8_t version[10];
  EXPECT_EQ(srd_ver(small, 10, version), status::kOk);
  reader.memory.fill(0);
  // The header 55 00 00 C8 XORs to 9D, so 9D as the first data byte brings the running value to 0.
  // The two 11s further on lie past the 99 frame bytes a report can hold and cancel each other, so
  // the check byte is 0 as well.
  reader.memory[0] = 0x55 ^ 0xC8;  // the delivered part XORs to 0
  reader.memory[150] = 0x11;
  reader.memory[151] = 0x11;
  std::array<uint8_t, 200> out{};
  const auto read = link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), 200);
  EXPECT_EQ(link::exchange(small, read, out), status::kBadCheckByte);
}

}  // namespace
}  // namespace yurn::testing
