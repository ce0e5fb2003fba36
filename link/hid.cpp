#include "link/hid.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "link/exchange.h"
#include "platform/platform.h"
#include "util/check_byte.h"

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
  // A device whose reports cannot carry a whole piece is refused rather
  // than sent a truncated request.
  if (count > report_payload()) return status::kHidSendFailed;
  Report report{};
  report[0] = kHidReportNumber;
  std::memcpy(report.data() + 1, bytes, count);
  const bool accepted = platform::current().hid_set_feature(handle, report.data(), report_length());
  return accepted ? status::kOk : status::kHidSendFailed;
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

}  // namespace

DeviceHandle hid_find_device(uint16_t vendor, uint16_t product, uint32_t reply_timeout_ms,
                             uint32_t poll_interval_ms) {
  auto& os = platform::current();
  char path[kHidPathCapacity];
  for (uint32_t index = 0; index < kHidMaxInterfaces; ++index) {
    if (!os.hid_interface_path(index, path, sizeof path)) break;
    const platform::OsHandle device = hid_open_path(path, vendor, product);
    if (device == platform::kInvalidHandle) continue;
    const int32_t length = os.hid_feature_report_length(device);
    if (length > 0) {
      HidSettings& hid = process_values().hid;
      hid.report_length = static_cast<uint16_t>(std::min<int32_t>(length, 0xFFFF));
      hid.reply_timeout_ms = reply_timeout_ms;
      hid.poll_interval_ms = poll_interval_ms;
      return device;
    }
    os.close_handle(device);
  }
  return 0;
}

StatusCode hid_send(DeviceHandle handle, int32_t count, const uint8_t* request) {
  if (count > static_cast<int32_t>(kHidMaxRequest)) return status::kOutOfReach;
  for (int32_t sent = 0; sent < count; sent += kHidRequestPiece) {
    const uint32_t piece = std::min<uint32_t>(kHidRequestPiece, static_cast<uint32_t>(count - sent));
    const StatusCode result = hid_write_piece(handle, request + sent, piece);
    if (result != status::kOk) return result;
  }
  return status::kOk;
}

StatusCode hid_receive(DeviceHandle handle, ReplyFrame& reply) {
  uint8_t piece[kHidReportBufferSize];
  StatusCode result = hid_read_piece(handle, piece, kHidReplyPiece);
  if (result != status::kOk) return result;
  if (piece[0] != kReplyStart) return status::kBadStartByte;
  const uint32_t total = reply_length_field(piece) + kReplyOverhead;
  if (total > ReplyFrame::capacity()) return status::kBadCheckByte;
  uint32_t have = std::min(total, kHidReplyPiece);
  std::memcpy(reply.raw(), piece, have);
  while (have < total) {
    const uint32_t want = std::min(kHidReplyPiece, total - have);
    result = hid_read_piece(handle, piece, want);
    if (result != status::kOk) return result;
    std::memcpy(reply.raw() + have, piece, want);
    have += want;
  }
  return xor_bytes(reply.raw(), total) == 0 ? status::kOk : status::kBadCheckByte;
}

}  // namespace yurn::link
