// SPDX-License-Identifier: MIT
#include "platform/posix/posix_platform.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "platform/posix/sysfs_bridges.h"

namespace yurn::platform {

// Provides the process-wide platform object, its clock and sleep, and the table of open
// descriptors that the device code checks handles against. native() constructs the object on its
// first call, and later calls return the same one. The table's methods each take the mutex for
// their own lookup or change only, so it is not held during I/O on a descriptor.
Platform& native() {
  static posix::PosixPlatform platform;
  return platform;
}

namespace posix {

PosixPlatform::PosixPlatform(std::string proc_root, std::string sysfs_root)
    : proc_root_(std::move(proc_root)), sysfs_root_(std::move(sysfs_root)) {}

PosixPlatform::~PosixPlatform() { parallel_release(); }

uint32_t PosixPlatform::tick_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Wraps after 2^32 ms, about 49.7 days; the unsigned difference of two readings stays right
  // across one wrap.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void PosixPlatform::sleep_ms(uint32_t ms) {
  // tv_nsec must stay below one second, hence the split: 1500 ms is 1 s and 500000000 ns.
  timespec wanted{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted sleep just ends early; callers recheck the clock.
  nanosleep(&wanted, nullptr);
}

int move_off_reserved(int fd) {
  while (fd >= 0 && is_reserved_handle(fd)) {
    // Asks for the lowest free number above fd, so the search only climbs. Duplicating before
    // closing keeps the open file alive.
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, fd + 1);
    close(fd);
    fd = moved;
  }
  return fd < 0 ? -1 : fd;
}

void OpenDescriptors::add(int fd, DescriptorKind kind) {
  const std::lock_guard lock(mutex_);
  // Replaces the whole entry, so a reused number starts with default timeouts and gone cleared.
  open_[fd] = Descriptor{kind};
}

std::optional<Descriptor> OpenDescriptors::find(int fd, DescriptorKind kind) const {
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(fd);
  if (found == open_.end() || found->second.kind != kind) return std::nullopt;
  // A copy: a later mark_gone does not show in it.
  return found->second;
}

bool OpenDescriptors::set_timeouts(int fd, const SerialTimeouts& timeouts) {
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(fd);
  if (found == open_.end()) return false;
  found->second.timeouts = timeouts;
  return true;
}

bool OpenDescriptors::get_timeouts(int fd, SerialTimeouts& timeouts) const {
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(fd);
  if (found == open_.end()) return false;
  timeouts = found->second.timeouts;
  return true;
}

void OpenDescriptors::mark_gone(int fd) {
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(fd);
  if (found != open_.end()) found->second.gone = true;
}

bool OpenDescriptors::remove(int fd) {
  const std::lock_guard lock(mutex_);
  // True for just one of two racing callers, which lets close_handle close a number once.
  return open_.erase(fd) == 1;
}

std::vector<std::string> PosixPlatform::usb_serial_devices(uint16_t vendor, uint16_t product) {
  return find_usb_serial_devices(sysfs_root_, vendor, product);
}

}  // namespace posix
}  // namespace yurn::platform
