// SPDX-License-Identifier: MIT
// HID devices through hidraw: interfaces are the hidraw nodes sysfs lists,
// by number; feature reports go through the HIDIOC{S,G}FEATURE ioctls.
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/numbered_name.h"
#include "platform/posix/posix_platform.h"

namespace yurn::platform::posix {

namespace {

// Lists the hidraw nodes found in sysfs, opens one under an exclusive lock, and exchanges identity
// data and feature reports with it through ioctls. hid_open enters the descriptor in descriptors_,
// and the calls that take a device look it up there through is_open_hid, so they fail for a handle
// that did not come from hid_open. The feature report length comes from the device's report
// descriptor, which next_item splits into items and feature_report_length sums per report number.
constexpr std::string_view kHidrawPrefix = "hidraw";

// One item of a report descriptor: prefix byte, then 0, 1, 2 or 4 data bytes.
struct Item {
  // 0x75 and 0x76 both become 0x74, so one constant matches an item whatever its data length.
  uint8_t tag_type;  // prefix with the size bits cleared
  uint32_t value;
  size_t size;       // bytes taken, prefix included
};

// Decodes the item at d. False when no bytes are left or the item would run past them; item is
// meaningful only on true.
bool next_item(const uint8_t* d, size_t left, Item& item) {
  if (left == 0) return false;
  if (d[0] == 0xFE) {  // long item: skip it whole
    if (left < 3) return false;
    // Byte 1 is the data length, behind a three-byte header: FE 05 takes 8 bytes in all.
    item = {0xFE, 0, static_cast<size_t>(3 + d[1])};
    return item.size <= left;
  }
  // Size code 3 stands for four data bytes, not three.
  static constexpr size_t kDataSize[4] = {0, 1, 2, 4};
  const size_t data = kDataSize[d[0] & 3];
  if (left < 1 + data) return false;
  uint32_t value = 0;
  // Data is little-endian: 96 00 02 gives 0x0200, a count of 512.
  for (size_t i = 0; i < data; ++i) value |= static_cast<uint32_t>(d[1 + i]) << (8 * i);
  item = {static_cast<uint8_t>(d[0] & 0xFC), value, 1 + data};
  return true;
}

}  // namespace

// Walks the items once, tracking the global state that each Feature item is measured by. A
// truncated item ends the walk, and what was summed before it still counts.
int32_t feature_report_length(const uint8_t* descriptor, size_t size) {
  constexpr uint8_t kFeature = 0xB0, kReportSize = 0x74, kReportCount = 0x94, kReportId = 0x84;
  constexpr uint8_t kPush = 0xA4, kPop = 0xB4;
  struct Globals { uint32_t report_size = 0, report_count = 0, report_id = 0; };
  Globals g;
  std::vector<Globals> stack;
  // One sum per report number; slot 0 also serves descriptors that declare no numbers. The mask on
  // kReportId keeps the index below 256.
  std::vector<uint64_t> bits(256, 0);
  for (size_t at = 0; at < size;) {
    Item item{};
    if (!next_item(descriptor + at, size - at, item)) break;
    at += item.size;
    switch (item.tag_type) {
      case kReportSize: g.report_size = item.value; break;
      case kReportCount: g.report_count = item.value; break;
      case kReportId: g.report_id = item.value & 0xFF; break;
      case kPush: stack.push_back(g); break;
      case kPop: if (!stack.empty()) { g = stack.back(); stack.pop_back(); } break;
      // Several Feature items can share a report, so their bits add up. Widening first keeps the
      // 32-bit product from overflowing.
      case kFeature: bits[g.report_id] += static_cast<uint64_t>(g.report_size) * g.report_count; break;
      default: break;
    }
  }
  // 64 fields of 8 bits make 512 bits, returned as 65; 12 bits round up to 2 bytes, returned as 3.
  const uint64_t largest = *std::max_element(bits.begin(), bits.end());
  if (largest == 0) return 0;
  // Like the Windows capabilities: data bytes plus the report number byte.
  return static_cast<int32_t>(std::min<uint64_t>((largest + 7) / 8 + 1, 0x7FFFFFFF));
}

std::vector<std::string> hidraw_nodes(const std::string& sysfs_root) {
  namespace fs = std::filesystem;
  // The number comes first in the pair so that the sort is numeric; by name alone, hidraw10 would
  // precede hidraw2.
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code error;
  // With the error_code overloads a missing directory yields an empty list instead of an
  // exception.
  for (fs::directory_iterator it(fs::path(sysfs_root) / "class" / "hidraw", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (const std::optional<unsigned long> number = name_number(name, kHidrawPrefix)) {
      found.emplace_back(*number, "/dev/" + name);
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> nodes;
  nodes.reserve(found.size());
  for (auto& [number, node] : found) nodes.push_back(std::move(node));
  return nodes;
}

uint16_t hidraw_id(int16_t field) { return static_cast<uint16_t>(field); }

std::vector<std::string> PosixPlatform::hid_enumerate() { return hidraw_nodes(sysfs_root_); }

OsHandle PosixPlatform::hid_open(const char* path) {
  const int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return kInvalidHandle;
  const int usable = move_off_reserved(fd);
  // A failed move has already closed fd, so there is nothing to close here.
  if (usable < 0) return kInvalidHandle;
  // Not shared, as on Windows: a second user of the library finds no
  // reader here and goes on to the serial ports.
  if (flock(usable, LOCK_EX | LOCK_NB) != 0) {
    close(usable);
    return kInvalidHandle;
  }
  descriptors_.add(usable, DescriptorKind::kHid);
  return usable;
}

bool PosixPlatform::is_open_hid(OsHandle device) const {
  return descriptors_.find(device, DescriptorKind::kHid).has_value();
}

bool PosixPlatform::hid_attributes(OsHandle device, uint16_t& vendor, uint16_t& product) {
  hidraw_devinfo info{};
  if (!is_open_hid(device) || ioctl(device, HIDIOCGRAWINFO, &info) != 0) return false;
  vendor = hidraw_id(info.vendor);
  product = hidraw_id(info.product);
  return true;
}

int32_t PosixPlatform::hid_feature_report_length(OsHandle device) {
  int size = 0;
  if (!is_open_hid(device) || ioctl(device, HIDIOCGRDESCSIZE, &size) != 0 || size <= 0) return 0;
  hidraw_report_descriptor descriptor{};
  // The kernel reads this field to know how many bytes to copy, so it must be set before the call
  // and fit the value array.
  descriptor.size = static_cast<uint32_t>(std::min(size, HID_MAX_DESCRIPTOR_SIZE));
  if (ioctl(device, HIDIOCGRDESC, &descriptor) != 0) return 0;
  return feature_report_length(descriptor.value, descriptor.size);
}

bool PosixPlatform::hid_set_feature(OsHandle device, const uint8_t* report, uint32_t length) {
  if (!is_open_hid(device)) return false;
  // The ioctl takes a writable buffer, so it gets a copy and the caller's report stays const.
  std::vector<uint8_t> copy(report, report + length);
  return ioctl(device, HIDIOCSFEATURE(length), copy.data()) >= 0;
}

// report[0] must hold the wanted report number on entry; success is a byte count, hence >= 0.
bool PosixPlatform::hid_get_feature(OsHandle device, uint8_t* report, uint32_t length) {
  return is_open_hid(device) && ioctl(device, HIDIOCGFEATURE(length), report) >= 0;
}

}  // namespace yurn::platform::posix
