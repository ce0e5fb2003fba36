// SPDX-License-Identifier: MIT
#include "sim/lines/line_platform.h"

#include <algorithm>

#include "sim/lines/drain_way.h"

namespace yurn::sim {

namespace {

// Carries requests and replies between the host and the virtual reader in virtual time, which
// moves only when a call here or the view sleeps. A write puts its bytes on the model's schedule,
// hands them to the reader at once and queues the reply to start after the request has left the
// wire. Reads then move the clock from one reply byte to the next, or to the time-out.
constexpr uint64_t kNsPerMs = 1'000'000;
// A read whose time-outs are all zero waits until its bytes come; here it
// gives up after a minute instead, as the in-process platform does.
constexpr uint64_t kUnboundedReadNs = 60'000 * kNsPerMs;

}  // namespace

LinePlatform::LinePlatform(VirtualReader& reader, LineModel& model)
    : SimPlatform(reader), reader_(reader), model_(model), view_(model, clock_) {}

uint32_t LinePlatform::tick_ms() { return static_cast<uint32_t>(clock_.now_ns() / kNsPerMs); }

// Even a sleep of 0 moves the clock 1 ms, so a loop that polls with it still reaches its time-out.
void LinePlatform::sleep_ms(uint32_t ms) { clock_.advance_to(clock_.now_ns() + std::max<uint32_t>(ms, 1) * kNsPerMs); }

void LinePlatform::serial_purge(platform::OsHandle port) {
  if (this->port(port) == nullptr) return;
  replies_.arrived(clock_.now_ns());  // bytes already in are thrown away
  view_.purged(port);
}

platform::Transfer LinePlatform::serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) {
  const PortRecord* record = this->port(port);
  if (record == nullptr || model_.hung_up(clock_.now_ns())) return {false, 0};
  if (count == 0) return {true, 0};
  platform::posix::LineLedger& ledger = ledgers_[port];
  ledger.byte_ns = platform::posix::byte_time_ns(record->line);
  platform::posix::note_written(view_, port, ledger, count);
  // Taken after the write is noted, so that it covers these bytes too.
  const uint64_t heard = model_.line_empty_at();
  // A held line carries nothing; a reader at another speed hears nothing
  // it can use.
  if (heard != kNever && reader_.hears_speed(record->line.baud)) {
    replies_.set_speed(record->line.baud);
    const uint32_t now_ms = tick_ms();
    reader_.host_write({bytes, count}, now_ms);
    // The same now_ms goes to host_write and answer, so the reader's delays count from this write
    // and are then moved to start at `heard`.
    replies_.answer(reader_.outgoing(), now_ms, heard);
  }
  return {true, count};
}

bool LinePlatform::serial_wait_tx_empty(platform::OsHandle port) {
  const PortRecord* record = this->port(port);
  if (record == nullptr) return false;
  const platform::SerialTimeouts& t = record->timeouts;
  // A sum of 0 means no limit here.
  if (way_ == WaitWay::kDrain) return drain_as_before(view_, port, t.write_total_constant + t.write_total_per_byte);
  return platform::posix::wait_until_sent(view_, port, ledgers_[port], t) == platform::posix::WaitOutcome::kSent;
}

platform::Transfer LinePlatform::serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) {
  const PortRecord* record = this->port(port);
  if (record == nullptr || model_.hung_up(clock_.now_ns())) return {false, 0};
  const platform::SerialTimeouts& t = record->timeouts;
  uint64_t total = (static_cast<uint64_t>(t.read_total_per_byte) * count + t.read_total_constant) * kNsPerMs;
  if (total == 0 && t.read_interval == 0) total = kUnboundedReadNs;
  const uint64_t deadline = clock_.now_ns() + total;
  const uint64_t interval = static_cast<uint64_t>(t.read_interval) * kNsPerMs;
  platform::Transfer result{true, 0};
  uint64_t last_byte = clock_.now_ns();
  while (result.count < count) {
    // Where the read gives up if nothing more comes.
    uint64_t give_up = deadline;
    // The interval counts only after a first byte: with 20 ms and a byte at 30 ms, the read gives
    // up at 50 ms, or at the deadline if that is sooner.
    if (result.count > 0 && interval != 0) give_up = std::min(give_up, last_byte + interval);
    const std::optional<uint64_t> next = replies_.next_arrival();
    if (!next || *next > give_up) {
      clock_.advance_to(give_up);
      break;
    }
    clock_.advance_to(*next);
    // The limit keeps the read inside the caller's buffer; bytes beyond it stay queued for the
    // next read.
    for (uint8_t value : replies_.arrived(clock_.now_ns(), count - result.count)) bytes[result.count++] = value;
    last_byte = clock_.now_ns();
  }
  // A time-out is still a success, with fewer bytes than asked for or none.
  return result;
}

}  // namespace yurn::sim
