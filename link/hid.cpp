// SPDX-License-Identifier: MIT
#include "link/hid.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "link/late_reply_guard.h"
#include "link/timing.h"
#include "platform/platform.h"
#include "state/process_values.h"

namespace yurn::link {

namespace {

using Report = std::array<uint8_t, kHidReportBufferSize>;

// The device's report length, held to what the report buffer can carry:
// a device announcing more is talked to with the buffer's length.
uint32_t report_length() {
  return std::min<uint32_t>(process_values().hid.report_length, kHidReportBufferSize);
}

// Bytes of frame one report carries after its report number.
uint32_t report_payload() { return report_length() > 0 ? report_length() - 1 : 0; }

platform::OsHandle hid_open_path(const char* path, uint16_t vendor, uint16_t product) {
  auto& os = platform::current();
  const platform::OsHandle device = os.hid_open(path);
  if (device == platform::kInvalidHandle) return platform::kInvalidHandle;
  uint16_t found_vendor = 0;
  uint16_t found_product = 0;
  if (os.hid_attributes(device, found_vendor, found_product) && found_vendor == vendor &&
      found_product == product) {
    return device;
  }
  os.close_handle(device);
  return platform::kInvalidHandle;
}

StatusCode hid_write_piece(DeviceHandle handle, const uint8_t* bytes, uint32_t count) {
  if (handle == 0) return status::kHidNoHandle;
  // No HID reader was ever opened in this process: the handle is no
  // session's (an application that called nothing before, or passed a
  // value it made up), which is no link rather than a refused report.
  if (report_length() == 0) return status::kNoLink;
  // A device whose reports cannot carry a whole piece is refused rather
  // than sent a truncated request.
  if (count > report_payload()) return status::kHidSendFailed;
  Report report{};
  report[0] = kHidReportNumber;
  std::memcpy(report.data() + 1, bytes, count);
  auto& os = platform::current();
  if (os.hid_set_feature(handle, report.data(), report_length())) return status::kOk;
  // Refused by a device, or no open device at all (never opened, closed,
  // gone): then the link is gone until the reader is opened afresh.
  uint16_t vendor = 0;
  uint16_t product = 0;
  if (os.hid_attributes(handle, vendor, product)) return status::kHidSendFailed;
  mark_link_lost(handle);
  return status::kNoLink;
}

StatusCode hid_read_piece(DeviceHandle handle, uint8_t* out, uint32_t count) {
  if (handle == 0) return status::kHidNoHandle;
  auto& os = platform::current();
  const HidSettings& hid = process_values().hid;
  const uint32_t start = os.tick_ms();
  delay_ms(static_cast<int32_t>(hid.poll_interval_ms));
  const uint32_t take = std::min(count, report_payload());
  for (;;) {
    Report report{};
    std::memset(out, 0, count);
    report[0] = kHidReportNumber;
    if (os.hid_get_feature(handle, report.data(), report_length())) {
      if (report[0] != kHidReportNumber) return status::kHidReportMismatch;
      if (report[1] != kHidNotReady) {
        std::memcpy(out, report.data() + 1, take);
        return status::kOk;
      }
    }
    delay_ms(static_cast<int32_t>(hid.poll_interval_ms));
    if (static_cast<uint32_t>(os.tick_ms() - start) > hid.reply_timeout_ms) return status::kHidTimeout;
    // With a poll interval of 0 the poll runs back to back; yield the
    // processor between feature-report gets all the same.
    if (hid.poll_interval_ms == 0) os.sleep_ms(0);
  }
}

// One report get while settling: a ready report is a late reply's piece.
// Each get returns at once; a report counts as the reply piece it carries
// (the last piece of a reply is shorter, which only ends the count sooner).
int32_t drain_hid_report(DeviceHandle handle) {
  Report report{};
  report[0] = kHidReportNumber;
  if (!platform::current().hid_get_feature(handle, report.data(), report_length())) return 0;
  const bool ready = report[0] != kHidReportNumber || report[1] != kHidNotReady;
  return ready ? static_cast<int32_t>(std::min(report_payload(), kHidReplyPiece)) : 0;
}

StatusCode hid_send(DeviceHandle handle, int16_t count, const uint8_t* request) {
  if (count > static_cast<int16_t>(kHidMaxRequest)) return status::kOutOfReach;
  if (count > 0 && handle != 0) {
    settle_if_needed(handle, drain_hid_report);
    note_sent(handle);
  }
  for (int32_t sent = 0; sent < count; sent += kHidRequestPiece) {
    const uint32_t piece = std::min<uint32_t>(kHidRequestPiece, static_cast<uint32_t>(count - sent));
    const StatusCode result = hid_write_piece(handle, request + sent, piece);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

// The first report is read whole; the header it carries says how many
// more the reply takes. Every wait is the HID reply time-out.
StatusCode hid_receive_reports(DeviceHandle handle, ReplyFrame& reply) {
  uint8_t* b = reply.raw();
  StatusCode result = hid_read_piece(handle, b, kHidReplyPiece);
  if (result == status::kOk) reply.set_received(std::min(report_payload(), kHidReplyPiece));
  if (result == status::kOk) result = reply.check_start();
  if (result == status::kOk) result = reply.check_length();
  if (result != status::kOk) return result;
  // A device whose reports carry less than a reply piece has cut the first
  // piece short: a reply longer than what came is corrupt, not zero-filled.
  if (report_payload() < kHidReplyPiece && reply.size() > report_payload()) return status::kBadCheckByte;
  for (size_t have = std::min<size_t>(reply.size(), kHidReplyPiece); have < reply.size();) {
    const uint32_t want = static_cast<uint32_t>(std::min<size_t>(kHidReplyPiece, reply.size() - have));
    result = hid_read_piece(handle, b + have, want);
    if (result != status::kOk) return result;
    have += want;
    reply.set_received(have);
  }
  return reply.check_sum();
}

StatusCode hid_receive(DeviceHandle handle, ReplyFrame& reply, ReplyWait /*wait*/) {
  start_receive(reply);
  const StatusCode result = hid_receive_reports(handle, reply);
  if (handle != 0) note_receive(handle, result, reply);
  return result;
}

StatusCode hid_close(DeviceHandle handle) {
  forget_port(handle);
  if (handle == platform::kInvalidHandle) return status::kNoLink;
  return platform::current().close_handle(handle) ? status::kOk : status::kNoLink;
}

}  // namespace

const Transport kHidTransport{hid_send, hid_receive, hid_close};

DeviceHandle hid_find_device(uint16_t vendor, uint16_t product, uint32_t reply_timeout_ms,
                             uint32_t poll_interval_ms) {
  auto& os = platform::current();
  const std::vector<std::string> paths = os.hid_enumerate();
  const size_t searched = std::min<size_t>(paths.size(), kHidMaxInterfaces);
  for (size_t index = 0; index < searched; ++index) {
    // A path that does not fit the path buffer (terminator included) is
    // passed over; the interfaces after it are still looked at.
    if (paths[index].size() >= kHidPathCapacity) continue;
    const platform::OsHandle device = hid_open_path(paths[index].c_str(), vendor, product);
    if (device == platform::kInvalidHandle) continue;
    const int32_t length = os.hid_feature_report_length(device);
    if (length > 0) {
      HidSettings& hid = process_values().hid;
      hid.report_length = static_cast<uint16_t>(std::min<int32_t>(length, 0xFFFF));
      hid.reply_timeout_ms = reply_timeout_ms;
      hid.poll_interval_ms = poll_interval_ms;
      forget_port(device);  // a handle the system gives out again starts settled
      return device;
    }
    os.close_handle(device);
  }
  return 0;
}

}  // namespace yurn::link
