// SPDX-License-Identifier: MIT
#include "sim/sim_platform.h"

#include <algorithm>

namespace yurn::sim {

namespace {

// Signed difference of two wrapping millisecond stamps.
int32_t diff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// A read whose time-outs are all zero waits until its bytes come; here it
// gives up after a minute of virtual time instead.
constexpr uint32_t kUnboundedReadMs = 60000;

// When the reader does not hear the line's speed, serial_write compares this with the first byte
// of the write to decide whether a garbled byte comes back.
constexpr uint8_t kRequestStartByte = 0xAA;

}  // namespace

// One name in the Windows style and one in the Linux style, so host code for either finds a port.
SimPlatform::SimPlatform(VirtualReader& reader) : reader_(reader) {
  attach_serial("COM1");
  attach_serial("/dev/ttyS0");
}

// Looks in the table directly and not through find, so the record of a hung-up port can still be
// read until its handle is closed.
const SimPlatform::PortRecord* SimPlatform::port(platform::OsHandle handle) const {
  const auto found = ports_.find(handle);
  return found == ports_.end() ? nullptr : &found->second.record;
}

int SimPlatform::open_port_count() const { return static_cast<int>(ports_.size()); }

// A hung-up handle is treated as if it were not open, which makes the serial calls that start here
// fail or do nothing. close_handle does not come this way, so such a handle can still be closed.
SimPlatform::OpenPort* SimPlatform::find(platform::OsHandle handle) {
  if (hung_up_.count(handle) != 0) return nullptr;
  const auto found = ports_.find(handle);
  return found == ports_.end() ? nullptr : &found->second;
}

// Serial ports and HID devices draw from the same numbers, so one handle never stands for both.
// With reuse on, the lowest free number is taken: if the first three are given out and the second
// is closed, the next open gets the second again.
platform::OsHandle SimPlatform::take_handle() {
  if (reuse_handles_) {
    platform::OsHandle lowest = kFirstHandle;
    while (platform::is_reserved_handle(lowest) || ports_.count(lowest) != 0 || hids_.count(lowest) != 0) ++lowest;
    // Only a gap below next_handle_ counts as reuse. Without one, the code below hands out a fresh
    // number and moves next_handle_ on.
    if (lowest < next_handle_) return lowest;
  }
  while (platform::is_reserved_handle(next_handle_)) ++next_handle_;
  return next_handle_++;
}

// The name is recorded before the outcome is known, so refused and unknown names are listed too. A
// held port is denied even if it is wired. An empty port opens normally but has no reader behind
// it.
platform::SerialOpenResult SimPlatform::serial_open(const std::string& name) {
  opened_names_.push_back(name);
  platform::SerialOpenResult result;
  if (held_ports_.count(name) != 0) {
    result.status = platform::OpenStatus::kAccessDenied;
    return result;
  }
  const bool wired = reader_ports_.count(name) != 0;
  if (!wired && empty_ports_.count(name) == 0) return result;
  const platform::OsHandle handle = take_handle();
  OpenPort& open = ports_[handle];
  open.wired = wired;
  open.record.name = name;
  open.record.open = true;
  result.status = platform::OpenStatus::kOpened;
  result.handle = handle;
  return result;
}

void SimPlatform::serial_setup_queues(platform::OsHandle port, uint32_t input_size, uint32_t output_size) {
  if (OpenPort* p = find(port)) {
    p->record.input_queue = input_size;
    p->record.output_queue = output_size;
  }
}

// Only settings that took effect enter the list; a failed call leaves both the record and the list
// alone.
bool SimPlatform::serial_set_timeouts(platform::OsHandle port, const platform::SerialTimeouts& timeouts) {
  OpenPort* p = find(port);
  if (p == nullptr || fail_timeout_calls_) return false;
  p->record.timeouts = timeouts;
  timeouts_set_.push_back(timeouts);
  return true;
}

bool SimPlatform::serial_get_timeouts(platform::OsHandle port, platform::SerialTimeouts& timeouts) {
  const OpenPort* p = find(port);
  if (p == nullptr || fail_timeout_calls_) return false;
  timeouts = p->record.timeouts;
  return true;
}

bool SimPlatform::serial_get_state(platform::OsHandle port, platform::SerialLineState& state) {
  OpenPort* p = find(port);
  if (p == nullptr || fail_get_state_) return false;
  state = p->record.line;
  return true;
}

bool SimPlatform::serial_set_state(platform::OsHandle port, const platform::SerialLineState& state) {
  OpenPort* p = find(port);
  if (p == nullptr) return false;
  // serial_write later checks this speed against the reader's, so changing it decides whether
  // requests are heard.
  p->record.line = state;
  speeds_set_.push_back(state.baud);
  return true;
}

bool SimPlatform::serial_watch_tx_empty(platform::OsHandle port) {
  OpenPort* p = find(port);
  if (p == nullptr) return false;
  p->record.tx_empty_watched = true;
  return true;
}

void SimPlatform::serial_purge(platform::OsHandle port) {
  OpenPort* p = find(port);
  // A port with no reader behind it must not disturb the reader's bytes.
  if (p != nullptr && p->wired) reader_.purge_arrived(now_);
}

platform::Transfer SimPlatform::serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) {
  OpenPort* p = find(port);
  if (p == nullptr) return {false, 0};
  write_sizes_.push_back(count);
  // A failing write looks like a time-out: the call succeeds with 0 bytes after the full wait.
  // With a constant of 100, 10 per byte and 5 bytes, the clock moves on 150 ms.
  if (fail_writes_) {
    now_ += p->record.timeouts.write_total_constant + p->record.timeouts.write_total_per_byte * count;
    return {true, 0};
  }
  // A reader at another speed than the line's hears nothing it can use;
  // the request's start byte may bring a garbled byte back.
  if (p->wired && reader_.hears_speed(p->record.line.baud)) {
    reader_.host_write({bytes, count}, now_);
  } else if (p->wired && reader_.garbles_other_speeds && count > 0 && bytes[0] == kRequestStartByte) {
    reader_.garble(now_);
  }
  // The host is told that all bytes went out even if the reader heard none; a real line gives no
  // sign of that either.
  return {true, count};
}

bool SimPlatform::serial_wait_tx_empty(platform::OsHandle port) {
  ++wait_tx_empty_calls_;
  // The virtual line never holds a byte back: only a port that is not open fails.
  return find(port) != nullptr;
}

// Takes bytes from the reader's queue and moves the virtual clock to each one's arrival, until the
// count is reached or a time-out strikes. With 10 ms per byte, a constant of 100, an interval of
// 20 and a count of 5, the limit is 150 ms. If bytes come at 0 and 5 ms and no more follow, the
// read ends at 25 ms with 2 bytes.
platform::Transfer SimPlatform::serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) {
  OpenPort* p = find(port);
  if (p == nullptr) return {false, 0};
  const platform::SerialTimeouts& t = p->record.timeouts;
  uint32_t total = t.read_total_per_byte * count + t.read_total_constant;
  if (total == 0 && t.read_interval == 0) total = kUnboundedReadMs;
  const uint32_t deadline = now_ + total;
  platform::Transfer result{true, 0};
  uint32_t last_byte = now_;
  auto& queue = reader_.outgoing();
  while (result.count < count) {
    // Where the read gives up if nothing more comes.
    uint32_t give_up = deadline;
    // The interval runs only between bytes, so it starts after the first one, and it can only
    // bring the end forward. Comparing through diff keeps the order right when the 32-bit clock
    // wraps.
    if (result.count > 0 && t.read_interval != 0 && diff(last_byte + t.read_interval, deadline) < 0) {
      give_up = last_byte + t.read_interval;
    }
    // The queue belongs to the reader, not to the port, so a port that is not wired must wait out
    // its time even when bytes are queued.
    if (!p->wired || queue.empty()) {
      now_ = give_up;
      break;
    }
    // A byte that was due earlier arrives now, which keeps the clock from running backwards.
    const uint32_t arrival = diff(queue.front().ready_at, now_) > 0 ? queue.front().ready_at : now_;
    // A byte due exactly at the limit is still taken. A later one stays in the queue for the next
    // read.
    if (diff(arrival, give_up) > 0) {
      now_ = give_up;
      break;
    }
    now_ = arrival;
    bytes[result.count++] = queue.front().value;
    queue.pop_front();
    last_byte = now_;
  }
  // Running out of time is no error: the transfer succeeds with the bytes that came, perhaps none.
  return result;
}

// The handle is recorded even if it was never open. Clearing the hung-up mark matters when numbers
// are reused: the next port with this number would otherwise start out dead.
bool SimPlatform::close_handle(platform::OsHandle handle) {
  closes_.push_back(handle);
  hung_up_.erase(handle);
  return ports_.erase(handle) == 1 || hids_.erase(handle) == 1;
}

bool SimPlatform::parallel_acquire(uint16_t base) { return parallel_ && parallel_->base() == base; }

uint8_t SimPlatform::port_in(uint16_t address) {
  // Each register read takes a little time, so every handshake wait ends.
  ++now_;
  // With no parallel port attached, every register reads as FF.
  return parallel_ ? parallel_->in(address, now_) : 0xFF;
}

// Unlike a register read, a write costs no virtual time.
void SimPlatform::port_out(uint16_t address, uint8_t value) {
  if (parallel_) parallel_->out(address, value, now_);
}

namespace {

constexpr char kHidPathPrefix[] = "sim-hid:";

}  // namespace

SimPlatform::OpenHid* SimPlatform::find_hid(platform::OsHandle handle) {
  const auto found = hids_.find(handle);
  return found == hids_.end() ? nullptr : &found->second;
}

// A device without a path of its own is named by its position, so the second one becomes
// "sim-hid:1". Enumerating and opening both use this name and therefore agree.
std::string SimPlatform::hid_path(size_t device) const {
  const std::string& path = hid_devices[device].path;
  return path.empty() ? kHidPathPrefix + std::to_string(device) : path;
}

std::vector<std::string> SimPlatform::hid_enumerate() {
  std::vector<std::string> paths;
  for (size_t device = 0; device < hid_devices.size(); ++device) paths.push_back(hid_path(device));
  return paths;
}

// The first device with the path wins. Each open gets a link of its own to the shared reader. The
// handle remembers the device's position, so the list must keep its order while a device is open.
platform::OsHandle SimPlatform::hid_open(const char* path) {
  for (size_t device = 0; device < hid_devices.size(); ++device) {
    if (hid_path(device) != path) continue;
    const platform::OsHandle handle = take_handle();
    hids_.emplace(handle, OpenHid{device, HidFeatureLink(reader_)});
    return handle;
  }
  return platform::kInvalidHandle;
}

bool SimPlatform::hid_attributes(platform::OsHandle device, uint16_t& vendor, uint16_t& product) {
  const OpenHid* open = find_hid(device);
  if (open == nullptr) return false;
  vendor = hid_devices[open->device].vendor;
  product = hid_devices[open->device].product;
  return true;
}

int32_t SimPlatform::hid_feature_report_length(platform::OsHandle device) {
  const OpenHid* open = find_hid(device);
  return open == nullptr ? 0 : hid_devices[open->device].feature_report_length;
}

bool SimPlatform::hid_set_feature(platform::OsHandle device, const uint8_t* report, uint32_t length) {
  OpenHid* open = find_hid(device);
  // The length is tested before the report number is read; at least one byte must follow that
  // number.
  if (open == nullptr || length < 2 || report[0] != kHidReportNumber) return false;
  ++hid_reports_sent_;
  // A device that is not wired accepts and counts the report, but the reader never gets it.
  if (hid_devices[open->device].wired) open->link.take_request_piece({report + 1, length - 1}, now_);
  return true;
}

bool SimPlatform::hid_get_feature(platform::OsHandle device, uint8_t* report, uint32_t length) {
  ++now_;  // a poll costs time, so every poll loop ends
  OpenHid* open = find_hid(device);
  if (open == nullptr || length < 2) return false;
  // The return value of the call only says that a report came back. Whether it carries a piece of
  // the reply shows here and affects just the report number.
  const bool reply = open->link.give_reply_piece({report + 1, length - 1}, now_);
  // A wrong report number is a fault of reply reports only.
  report[0] = reply ? hid_devices[open->device].reply_report_number : kHidReportNumber;
  return true;
}

namespace {

// Splits at the last backslash: "A\B\C" looks for "C" among the subkeys listed under "A\B". The
// pointer leads into the registry, so it holds only while that entry is unchanged.
const SimPlatform::RegistrySubkey* subkey_of(const std::map<std::string, std::vector<SimPlatform::RegistrySubkey>>& registry,
                                             const std::string& path) {
  const auto cut = path.rfind('\\');
  if (cut == std::string::npos) return nullptr;
  const auto parent = registry.find(path.substr(0, cut));
  if (parent == registry.end()) return nullptr;
  const std::string name = path.substr(cut + 1);
  for (const auto& s : parent->second) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace

// A path opens if it is an entry of its own or is listed as a subkey of one. 0 means failure.
platform::RegKey SimPlatform::reg_open(const std::string& path) {
  if (registry.count(path) == 0 && subkey_of(registry, path) == nullptr) return 0;
  const platform::RegKey key = next_key_++;
  open_keys_[key] = path;
  return key;
}

platform::RegEnum SimPlatform::reg_enum_subkey(platform::RegKey key, uint32_t index, std::string& name) {
  const auto open = open_keys_.find(key);
  if (open == open_keys_.end() || failing_enumerations.count(open->second) != 0) return platform::RegEnum::kError;
  const auto entry = registry.find(open->second);
  // A key that exists only as a listed subkey has no entry, so its enumeration ends at once.
  if (entry == registry.end() || index >= entry->second.size()) return platform::RegEnum::kNoMore;
  name = entry->second[index].name;
  return platform::RegEnum::kName;
}

bool SimPlatform::reg_value_size(platform::RegKey key, const char* value_name, uint32_t& size) {
  const auto open = open_keys_.find(key);
  if (open == open_keys_.end()) return false;
  const RegistrySubkey* subkey = subkey_of(registry, open->second);
  if (subkey == nullptr) return false;
  const auto value = subkey->values.find(value_name);
  if (value == subkey->values.end()) return false;
  // The size counts the terminating zero: "COM3" gives 5.
  size = static_cast<uint32_t>(value->second.size() + 1);
  return true;
}

bool SimPlatform::reg_read_string(platform::RegKey key, const char* value_name, std::string& text, uint32_t capacity) {
  uint32_t size = 0;
  // Success proves that the key, its subkey and the value exist, which the lines below rely on. A
  // capacity of 0 is refused because subtracting 1 from it would wrap.
  if (capacity == 0 || !reg_value_size(key, value_name, size)) return false;
  const RegistrySubkey* subkey = subkey_of(registry, open_keys_[key]);
  const std::string& value = subkey->values.at(value_name);
  // Room is kept for the terminating zero: with a capacity of 4, "COM3" is cut to "COM", and the
  // call still succeeds.
  text = value.substr(0, capacity - 1);
  return true;
}

void SimPlatform::reg_close(platform::RegKey key) { open_keys_.erase(key); }

// The vendor and product asked for are ignored; the configured list is returned whole.
std::vector<std::string> SimPlatform::usb_serial_devices(uint16_t, uint16_t) { return bridges; }

}  // namespace yurn::sim
