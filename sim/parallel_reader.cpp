// SPDX-License-Identifier: MIT
#include "sim/parallel_reader.h"

namespace yurn::sim {

namespace {

// Plays the reader in a handshake where the host's control writes change the phase and its status
// reads fetch what that phase offers. A reply byte leaves the reader's queue only during a status
// read, through offer. The flag offered_ then holds it on the lines until a closing control write,
// while ready_ is the level the host polls.
constexpr uint8_t kIdle = 0x24;
constexpr uint8_t kNibbleReady = 0x26;
constexpr uint8_t kByteReady = 0x27;
constexpr uint8_t kByteTaken = 0x25;
constexpr uint8_t kSendIdle = 0x0D;
constexpr uint8_t kSendValid = 0x0F;

}  // namespace

bool ParallelReader::reply_byte_ready(uint32_t now) const {
  const auto& queue = reader_.outgoing();
  return !queue.empty() && static_cast<int32_t>(queue.front().ready_at - now) <= 0;
}

void ParallelReader::offer(uint32_t now) {
  // The host may poll the status many times in one phase; without this, each poll would take
  // another byte from the queue.
  if (offered_) return;
  auto& queue = reader_.outgoing();
  if (control_ == kByteReady && reader_.takes_variant(true) && reply_byte_ready(now)) {
    data_in_ = queue.front().value;
    queue.pop_front();
    ready_ = offered_ = true;
  } else if (control_ == kNibbleReady && reader_.takes_variant(false)) {
    if (!have_byte_) {
      if (!reply_byte_ready(now)) return;
      byte_ = queue.front().value;
      queue.pop_front();
      have_byte_ = true;
      high_nibble_ = false;
    }
    // The low half goes first: 0xA5 is sent as 5, then as A.
    nibble_lines_ = high_nibble_ ? static_cast<uint8_t>(byte_ >> 4) : static_cast<uint8_t>(byte_ & 0x0F);
    ready_ = offered_ = true;
  }
}

uint8_t ParallelReader::in(uint16_t address, uint32_t now) {
  if (address == base_) return data_in_;
  if (address == base_ + 2) return control_;
  offer(now);
  // With the line up and nibble 0xA this reads 0x80 | 0x50 = 0xD0.
  return static_cast<uint8_t>((ready_ ? 0x80 : 0) | (nibble_lines_ & 0x0F) << 3);
}

void ParallelReader::out(uint16_t address, uint8_t value, uint32_t now) {
  if (address == base_) {
    data_out_ = value;
    return;
  }
  if (address != base_ + 2) return;
  const uint8_t previous = control_;
  control_ = value;
  switch (value) {
    case kSendIdle:
      ready_ = true;  // ready to take the next request byte
      break;
    case kSendValid:
      // Only the change to this value passes the byte on, so writing it twice in a row does not
      // send it twice.
      if (previous != kSendValid) {
        const uint8_t byte = data_out_;
        reader_.host_write({&byte, 1}, now);
      }
      ready_ = false;
      break;
    case kNibbleReady:
    case kByteReady:
      // The line rises only once something is offered.
      if (!offered_) ready_ = false;
      break;
    case kByteTaken:
      ready_ = false;
      offered_ = false;
      break;
    case kIdle:
      // If nothing was offered in the phase, the half stays the same and is offered next time.
      // Clearing have_byte_ after the high half makes offer fetch a new byte.
      if (previous == kNibbleReady && offered_) {
        // The host took a nibble: the next one is the high half, or a new byte.
        if (high_nibble_) have_byte_ = false;
        high_nibble_ = !high_nibble_;
      }
      ready_ = false;
      offered_ = false;
      break;
    default:
      break;
  }
}

}  // namespace yurn::sim
