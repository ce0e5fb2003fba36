// SPDX-License-Identifier: MIT
// Serial ports over termios, with the semantics of the Windows
// communications API that the library is written against: exclusive opens,
// COMMTIMEOUTS-style read and write limits, a transmit-empty wait.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/kernel_line.h"
#include "platform/posix/posix_platform.h"

namespace yurn::platform::posix {

namespace {

bool parse_com_number(const std::string& text, int& number) {
  if (text.size() < 4 || text.compare(0, 3, "COM") != 0) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str() + 3, &end, 10);
  if (*end != '\0' || value < 1 || value > 256) return false;
  number = static_cast<int>(value);
  return true;
}

uint32_t elapsed_since(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t ms = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
  return ms < 0 ? 0 : static_cast<uint32_t>(ms);
}

constexpr uint32_t kForever = UINT32_MAX;

enum class Readiness { kReady, kTimedOut, kFailed };

// Waits for `events` on fd for at most ms (kForever: no limit). An error,
// an invalid descriptor or a hang-up with nothing left to take ends the
// wait as a failure at once: such a descriptor would report itself ready
// for ever.
Readiness wait_for(int fd, short events, uint32_t ms) {
  pollfd p{fd, events, 0};
  const int timeout = ms == kForever ? -1 : static_cast<int>(std::min<uint32_t>(ms, INT32_MAX));
  for (;;) {
    const int ready = poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Readiness::kFailed;
    if (ready == 0) return Readiness::kTimedOut;
    if ((p.revents & (POLLERR | POLLNVAL)) != 0) return Readiness::kFailed;
    if ((p.revents & events) != 0) return Readiness::kReady;
    return Readiness::kFailed;
  }
}

}  // namespace

std::string device_path(const std::string& name) {
  static const std::string kDeviceNamespace = "\\\\.\\";
  std::string bare = name;
  if (bare.compare(0, kDeviceNamespace.size(), kDeviceNamespace) == 0) bare = bare.substr(kDeviceNamespace.size());
  int number = 0;
  if (parse_com_number(bare, number)) return "/dev/ttyS" + std::to_string(number - 1);
  return name;
}

SerialOpenResult PosixPlatform::serial_open(const std::string& name) {
  SerialOpenResult result;
  int fd = open(device_path(name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.status = (errno == EACCES || errno == EPERM || errno == EBUSY) ? OpenStatus::kAccessDenied
                                                                         : OpenStatus::kFailed;
    return result;
  }
  fd = move_off_reserved(fd);
  if (fd < 0) return result;
  // Not shared, as on Windows: a lock every user of the library honours,
  // and TIOCEXCL for everybody else (root passes it, hence the lock).
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    result.status = OpenStatus::kAccessDenied;
    return result;
  }
  if (!isatty(fd)) {
    close(fd);
    return result;
  }
  ioctl(fd, TIOCEXCL);
  result.status = OpenStatus::kOpened;
  result.handle = fd;
  descriptors_.add(fd, DescriptorKind::kSerial);
  SerialLineState line;
  if (termios_get_line(fd, line)) note_line_speed(fd, line);
  const ShiftRegister shift_register = shift_register_at_rest(line_view(), fd);
  descriptors_.change_line(fd, [shift_register](LineLedger& kept) { kept.shift_register = shift_register; });
  return result;
}

void PosixPlatform::serial_setup_queues(OsHandle, uint32_t, uint32_t) {
  // The kernel's tty buffers have a fixed size; nothing to set.
}

bool PosixPlatform::serial_set_timeouts(OsHandle port, const SerialTimeouts& timeouts) {
  return descriptors_.set_timeouts(port, timeouts);
}

bool PosixPlatform::serial_get_timeouts(OsHandle port, SerialTimeouts& timeouts) {
  return descriptors_.get_timeouts(port, timeouts);
}

std::optional<Descriptor> PosixPlatform::serial_port(OsHandle port) const {
  return descriptors_.find(port, DescriptorKind::kSerial);
}

bool PosixPlatform::serial_get_state(OsHandle port, SerialLineState& state) {
  return serial_port(port) && termios_get_line(port, state);
}

bool PosixPlatform::serial_set_state(OsHandle port, const SerialLineState& state) {
  if (!serial_port(port) || !termios_set_line(port, state)) return false;
  note_line_speed(port, state);
  return true;
}

void PosixPlatform::note_line_speed(OsHandle port, const SerialLineState& state) {
  const uint64_t byte_ns = byte_time_ns(state);
  descriptors_.change_line(port, [byte_ns](LineLedger& line) { line.byte_ns = byte_ns; });
}

bool PosixPlatform::serial_watch_tx_empty(OsHandle port) { return serial_port(port) && isatty(port) == 1; }

void PosixPlatform::serial_purge(OsHandle port) {
  if (!serial_port(port)) return;
  tcflush(port, TCIOFLUSH);
  if (line_view_ != nullptr) line_view_->purged(port);
}

Transfer PosixPlatform::serial_write(OsHandle port, const uint8_t* bytes, uint32_t count) {
  const std::optional<Descriptor> open = serial_port(port);
  if (!open || open->gone) return {false, 0};
  const SerialTimeouts& t = open->timeouts;
  Transfer result{true, 0};
  timespec start{};
  bool started = false;
  uint32_t limit = 0;
  while (result.count < count) {
    const ssize_t written = write(port, bytes + result.count, count - result.count);
    if (written > 0) {
      result.count += static_cast<uint32_t>(written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      descriptors_.mark_gone(port);
      return {false, result.count};
    }
    // The line is held up: from here on the write time-out counts.
    if (!started) {
      limit = t.write_total_constant + t.write_total_per_byte * count;
      clock_gettime(CLOCK_MONOTONIC, &start);
      started = true;
    }
    const uint32_t spent = elapsed_since(start);
    if (limit != 0 && spent >= limit) break;  // fewer bytes moved
    if (wait_for(port, POLLOUT, limit == 0 ? kForever : limit - spent) == Readiness::kFailed) {
      descriptors_.mark_gone(port);
      return {false, result.count};
    }
  }
  note_written_bytes(port, result.count);
  return result;
}

void PosixPlatform::note_written_bytes(OsHandle port, uint32_t count) {
  if (count == 0) return;
  LineView& view = line_view();
  descriptors_.change_line(port, [&](LineLedger& line) { note_written(view, port, line, count); });
}

bool PosixPlatform::serial_wait_tx_empty(OsHandle port) {
  const std::optional<Descriptor> open = serial_port(port);
  if (!open || open->gone) return false;
  LineView& view = line_view();
  const FineTimerSlack fine;
  LineLedger line = open->line;
  const WaitOutcome outcome = wait_until_sent(view, port, line, open->timeouts);
  descriptors_.change_line(port, [&line](LineLedger& kept) { kept = line; });
  if (outcome == WaitOutcome::kFailed) descriptors_.mark_gone(port);
  return outcome == WaitOutcome::kSent;
}

Transfer PosixPlatform::serial_read(OsHandle port, uint8_t* bytes, uint32_t count) {
  const std::optional<Descriptor> open = serial_port(port);
  if (!open || open->gone) return {false, 0};
  const SerialTimeouts& t = open->timeouts;
  const uint32_t total = t.read_total_per_byte * count + t.read_total_constant;
  Transfer result{true, 0};
  // The clock is read only when a read needs more than one poll: the hot
  // one-byte read is a poll and a read, nothing else.
  timespec start{};
  timespec last_byte{};
  const bool timed = count > 1;
  if (timed) clock_gettime(CLOCK_MONOTONIC, &start);
  // With no limits at all a read waits until its bytes have come.
  uint32_t wait = total != 0 ? total : kForever;
  while (result.count < count) {
    const Readiness ready = wait_for(port, POLLIN, wait);
    if (ready == Readiness::kTimedOut) break;  // the limit in force ran out
    const ssize_t got = ready == Readiness::kReady ? read(port, bytes + result.count, count - result.count) : 0;
    if (got > 0) {
      result.count += static_cast<uint32_t>(got);
      if (timed) clock_gettime(CLOCK_MONOTONIC, &last_byte);
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      // End of file after a ready poll, or an error: the device is gone.
      descriptors_.mark_gone(port);
      return {false, result.count};
    }
    if (result.count == count || !timed) break;
    // The total limit always holds; once bytes flow, so does the interval.
    const uint32_t spent = elapsed_since(start);
    if (total != 0 && spent >= total) break;
    wait = total != 0 ? total - spent : kForever;
    if (result.count > 0 && t.read_interval != 0) {
      const uint32_t quiet = elapsed_since(last_byte);
      if (quiet >= t.read_interval) break;
      wait = std::min(wait, t.read_interval - quiet);
    }
  }
  return result;
}

bool PosixPlatform::close_handle(OsHandle handle) {
  // Only what this platform opened: anything else is not ours to close.
  if (!descriptors_.remove(handle)) return false;
  // The exclusive flag belongs to the tty, not to this descriptor: clear it,
  // or it outlives the session while anyone else holds the tty open.
  if (isatty(handle)) ioctl(handle, TIOCNXCL);
  return close(handle) == 0;
}

}  // namespace yurn::platform::posix
