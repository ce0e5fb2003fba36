// SPDX-License-Identifier: MIT
#include "sim/virtual_reader.h"

#include <algorithm>
#include <cstring>

namespace yurn::sim {

namespace {

constexpr uint8_t kRequestStart = 0xAA;
constexpr uint8_t kReplyStart = 0x55;
constexpr uint8_t kReaderTarget = 0x80;
// Nine bytes come before a request's payload: start, command, two length bytes, card type and four
// address bytes.
constexpr size_t kRequestHeader = 9;
// In a reply this is start, status, two length bytes and check byte. A request's length field also
// counts the card type and address, so the same five fits there: a request without payload says 5
// and is 10 bytes long.
constexpr size_t kFrameOverhead = 5;
// A card's data frame: 0x66, the data, a check byte.
constexpr uint8_t kDataFrameStart = 0x66;
constexpr size_t kDataFrameOverhead = 2;

bool starts_data_frame(std::span<const uint8_t> bytes) { return !bytes.empty() && bytes[0] == kDataFrameStart; }

constexpr uint8_t kVersion = 0xB0;
constexpr uint8_t kWriteConfig = 0xB1;
constexpr uint8_t kPowerOn = 0xB2;
constexpr uint8_t kPowerOff = 0xB3;
constexpr uint8_t kBeep = 0xB4;
constexpr uint8_t kCompare = 0xB5;
constexpr uint8_t kWriteMemory = 0xB6;
constexpr uint8_t kReadMemory = 0xB7;
constexpr uint8_t kAutoPull = 0xB8;
constexpr uint8_t kCardState = 0xB9;

constexpr char kSerialNumber[] = "YURNSIM000000001";

// Signed difference of two wrapping millisecond stamps.
int32_t later(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// The sum is taken in size_t, so a high address cannot wrap round to a low one. A span may end
// exactly at the memory's end: 0x190 + 16 = 0x1A0 passes, 17 bytes from there do not.
bool memory_span_ok(uint16_t address, size_t count) { return address + count <= kReaderMemorySize; }

}  // namespace

// The length goes high byte first, and the check byte is the XOR of everything before it, start
// byte included. Status 0 without data gives 55 00 00 00 55.
std::vector<uint8_t> reply_frame(uint8_t status, std::span<const uint8_t> data) {
  std::vector<uint8_t> frame;
  frame.reserve(data.size() + kFrameOverhead);
  frame.push_back(kReplyStart);
  frame.push_back(status);
  frame.push_back(static_cast<uint8_t>(data.size() >> 8));
  frame.push_back(static_cast<uint8_t>(data.size() & 0xFF));
  frame.insert(frame.end(), data.begin(), data.end());
  uint8_t check = 0;
  for (uint8_t b : frame) check ^= b;
  frame.push_back(check);
  return frame;
}

VirtualReader::VirtualReader() {
  std::fill(memory.begin(), memory.begin() + kConfigAddress, 0xFF);
  memory[kConfigAddress] = 0x09;  // 115200 bit/s
  // Sixteen characters without the terminating null: they fill the memory to its last byte, and a
  // 17th would land outside it.
  std::memcpy(memory.data() + kSerialNumberAddress, kSerialNumber, 16);
}

// An incomplete request stays in incoming_ until a later call completes it, and one call may
// answer several requests, all stamped with the same now_ms.
void VirtualReader::host_write(std::span<const uint8_t> bytes, uint32_t now_ms) {
  incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
  for (;;) {
    // Asked afresh on each pass, since the request just answered may have made the card await
    // data. Such a frame starts with 0x66, and the search for a request's start byte would throw
    // it away.
    if (!awaited_data_bytes() || !starts_data_frame(incoming_)) {
      // Resynchronise on the next start byte.
      const auto start = std::find(incoming_.begin(), incoming_.end(), kRequestStart);
      incoming_.erase(incoming_.begin(), start);
    }
    const std::optional<size_t> size = request_size(incoming_);
    if (!size || incoming_.size() < *size) return;
    const size_t total = *size;
    const std::vector<uint8_t> request(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(total));
    incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(total));
    const std::vector<TimedByte> reply = timed_answer(request, now_ms);
    outgoing_.insert(outgoing_.end(), reply.begin(), reply.end());
  }
}

std::optional<size_t> VirtualReader::request_size(std::span<const uint8_t> start) const {
  if (const std::optional<size_t> data = awaited_data_bytes(); data && starts_data_frame(start)) {
    return *data + kDataFrameOverhead;
  }
  // The length field is in the third and fourth bytes, so fewer than four cannot tell the size.
  if (start.size() < 4) return std::nullopt;
  return (static_cast<size_t>(start[2]) << 8 | start[3]) + kFrameOverhead;
}

// The signed difference keeps the order right when the millisecond clock wraps. Dropping stops at
// the first byte still on its way.
void VirtualReader::purge_arrived(uint32_t now_ms) {
  while (!outgoing_.empty() && later(outgoing_.front().ready_at, now_ms) <= 0) outgoing_.pop_front();
}

// The speeds of the configuration byte's codes 1 to 9.
constexpr std::array<uint32_t, 9> kSpeedOfCode{1200, 2400, 4800, 9600, 19200, 28800, 38400, 57600, 115200};

// A reply goes out in the setting its request met; a new setting holds
// once it has gone.
uint8_t VirtualReader::line_config() const { return outgoing_.empty() ? memory[kConfigAddress] : reply_config_; }

bool VirtualReader::hears_speed(uint32_t baud) const {
  if (!check_speed) return true;
  const size_t code = line_config() & 0x0F;
  // The range test must come first: code 0 would index before the table, and codes above 9 past
  // it. Configuration 0x09 picks entry 8, 115200.
  return code >= 1 && code <= kSpeedOfCode.size() && kSpeedOfCode[code - 1] == baud;
}

void VirtualReader::garble(uint32_t now_ms) {
  // Not a start byte: what the host's receiver makes of a frame at another speed.
  constexpr uint8_t kGarbledByte = 0xF8;
  // The line keeps the setting it has while the garbled byte is on its way.
  if (outgoing_.empty()) reply_config_ = memory[kConfigAddress];
  // Once this byte is queued, line_config answers from reply_config_, so that had to be stored
  // beforehand.
  outgoing_.push_back({kGarbledByte, now_ms + 1});
}

bool VirtualReader::run_at(uint32_t baud) {
  const auto found = std::find(kSpeedOfCode.begin(), kSpeedOfCode.end(), baud);
  if (found == kSpeedOfCode.end()) return false;
  const auto code = static_cast<uint8_t>(found - kSpeedOfCode.begin() + 1);
  // Only the low four bits change: 0xF9 set to 9600, code 4, becomes 0xF4.
  memory[kConfigAddress] = static_cast<uint8_t>((memory[kConfigAddress] & 0xF0) | code);
  check_speed = true;
  return true;
}

bool VirtualReader::takes_variant(bool byte_wide) const {
  if (byte_wide && nibble_only) return false;
  // With checking on, 0xF9 takes only the byte-wide variant and 0x09 only the nibble one.
  return !check_speed || ((line_config() >> 4) == 0x0F) == byte_wide;
}

std::optional<size_t> VirtualReader::awaited_data_bytes() const {
  return card_ ? card_->awaited_data_bytes() : std::nullopt;
}

// Leaves no entry in request_times_, though requests_ and replies_ each get one, so the lists stop
// matching by index when this is mixed with timed_answer.
std::vector<uint8_t> VirtualReader::answer_frame(std::span<const uint8_t> request) {
  return respond(request).bytes;
}

std::vector<TimedByte> VirtualReader::timed_answer(std::span<const uint8_t> request, uint32_t now_ms) {
  request_times_.push_back(now_ms);
  const Answer answer = respond(request);
  std::vector<TimedByte> timed;
  timed.reserve(answer.bytes.size());
  uint32_t at = now_ms + reply_delay_ms;
  for (size_t i = 0; i < answer.bytes.size(); ++i) {
    // Delays add up, so a late byte holds back all bytes after it. At 1000 ms with a reply delay
    // of 5, delays 0, 0, 20, 0 give 1005, 1005, 1025, 1025.
    at += answer.delays[i];
    timed.push_back({answer.bytes[i], at});
  }
  return timed;
}

VirtualReader::Answer VirtualReader::respond(std::span<const uint8_t> request) {
  Answer answer = compose_answer(request);
  // Recorded after faults were applied, and also when empty, which keeps replies_ in step with
  // requests_.
  replies_.push_back(answer.bytes);
  return answer;
}

// Picks at most one fault per request, the earliest injected that is due. Waiting faults count
// down on every request, even when another is chosen, but a due fault that is passed over keeps
// its times. With A at times 2 and B at after 1, requests one and two get A and the third gets B.
std::optional<Fault> VirtualReader::take_fault() {
  std::optional<Fault> chosen;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->after > 0) {
      --it->after;
      ++it;
      continue;
    }
    if (chosen) {
      ++it;
      continue;
    }
    chosen = *it;
    // A times of zero or below is not counted down, so that fault stays until clear_faults.
    if (it->times > 0 && --it->times == 0) {
      it = faults_.erase(it);
    } else {
      ++it;
    }
  }
  return chosen;
}

VirtualReader::Answer VirtualReader::compose_answer(std::span<const uint8_t> request) {
  requests_.emplace_back(request.begin(), request.end());
  const std::optional<Fault> fault = take_fault();
  // Taken before the command runs, so the reply to a configuration write still goes out in the old
  // setting.
  reply_config_ = memory[kConfigAddress];

  CardRequest parsed;
  const bool data_frame = awaited_data_bytes().has_value() && starts_data_frame(request);
  if (data_frame) {
    parsed.command = kDataFrameStart;
    parsed.data_frame = true;
    // The check byte stays at the end of this payload, whereas an ordinary request's is cut off
    // below.
    parsed.payload = request.subspan(1);
  } else if (request.size() >= kRequestHeader + 1) {
    parsed.command = request[1];
    parsed.card_type = request[4];
    std::copy_n(request.begin() + 5, 4, parsed.address.begin());
    parsed.payload = request.subspan(kRequestHeader, request.size() - kRequestHeader - 1);
  }
  parsed.frame = request;

  // The command is carried out before any fault touches the reply, so a write met with silence has
  // still changed the memory. A data frame implies a card, as awaited_data_bytes has no value
  // without one.
  CardReply reply = data_frame                        ? card_->handle(parsed)
                    : parsed.card_type == kReaderTarget ? reader_command(parsed)
                                                        : card_command(parsed);

  Answer answer;
  if (fault && fault->kind == Fault::Kind::kSilent) return answer;
  if (fault && fault->kind == Fault::Kind::kStatus) reply = CardReply{fault->status, {}};
  // Done before framing, so length and check byte agree with the shortened data.
  if (fault && fault->kind == Fault::Kind::kShortData && reply.data.size() > fault->keep) reply.data.resize(fault->keep);
  if (fault && fault->kind == Fault::Kind::kOtherData) {
    for (uint8_t& b : reply.data) b = static_cast<uint8_t>(~b);
  }
  answer.bytes = reply_frame(reply.status, reply.data);
  if (fault) {
    auto& b = answer.bytes;
    // These faults alter the finished frame and leave its check byte uncorrected. With two data
    // bytes and an extra of 3, kLengthTooLarge announces five.
    switch (fault->kind) {
      case Fault::Kind::kWrongStart: b[0] = static_cast<uint8_t>(kReplyStart ^ 0x0F); break;
      case Fault::Kind::kBadCheck: b.back() ^= 0xFF; break;
      case Fault::Kind::kTruncate: b.resize(std::min(b.size(), fault->keep)); break;
      case Fault::Kind::kLengthTooLarge: {
        const size_t claimed = reply.data.size() + fault->extra;
        b[2] = static_cast<uint8_t>(claimed >> 8);
        b[3] = static_cast<uint8_t>(claimed & 0xFF);
        break;
      }
      case Fault::Kind::kOversizedLength:
        b = {kReplyStart, 0, static_cast<uint8_t>(fault->extra >> 8), static_cast<uint8_t>(fault->extra & 0xFF)};
        break;
      default: break;
    }
  }
  // Sized only now, because a fault may have changed the number of bytes.
  answer.delays.assign(answer.bytes.size(), 0);
  if (!answer.delays.empty()) answer.delays[0] = reply.delay_ms;
  // Replaces the delay the card asked for instead of adding to it.
  if (fault && fault->kind == Fault::Kind::kLateFirstByte && !answer.delays.empty()) answer.delays[0] = fault->delay_ms;
  if (fault && fault->kind == Fault::Kind::kLateByte && fault->byte_index < answer.delays.size()) {
    answer.delays[fault->byte_index] = fault->delay_ms;
  }
  return answer;
}

CardReply VirtualReader::reader_command(const CardRequest& request) {
  const uint16_t address = request.address16();
  switch (request.command) {
    case kVersion: {
      const size_t n = std::min<size_t>(request.count16(), version.size());
      return {0, std::vector<uint8_t>(version.begin(), version.begin() + static_cast<std::ptrdiff_t>(n))};
    }
    case kWriteConfig:
      if (!request.payload.empty()) memory[kConfigAddress] = request.payload[0];
      return {};
    case kPowerOn:
    case kPowerOff:
      card_powered = request.command == kPowerOn;
      if (card_) card_->power(card_powered);
      cpu_slots.power(card_powered);
      return {};
    case kBeep:
      // The second payload byte counts units of 10 ms: 5 adds 50.
      if (request.payload.size() >= 2) beeps_ms_total += request.payload[1] * 10u;
      return {};
    case kCompare:
      if (!memory_span_ok(address, request.payload.size())) return {kStatusBadAddress, {}};
      return {std::equal(request.payload.begin(), request.payload.end(), memory.begin() + address)
                  ? uint8_t{0}
                  : kStatusCompareMismatch,
              {}};
    case kWriteMemory:
      if (!memory_span_ok(address, request.payload.size())) return {kStatusBadAddress, {}};
      if (!ignore_memory_writes) std::copy(request.payload.begin(), request.payload.end(), memory.begin() + address);
      return {};
    case kReadMemory: {
      const uint16_t count = request.count16();
      if (!memory_span_ok(address, count)) return {kStatusBadAddress, {}};
      return {0, std::vector<uint8_t>(memory.begin() + address, memory.begin() + address + count)};
    }
    case kAutoPull:
      ++auto_pulls;
      return {};
    case kCardState:
      if (!card_) return {kStatusNoCard, {}};
      return {0, {card_state}};
    default:
      return {kStatusUnknownCommand, {}};
  }
}

CardReply VirtualReader::card_command(const CardRequest& request) {
  // The slots are asked first, so they can answer even with no card inserted; an empty result
  // passes the request on to the card.
  if (auto slot_reply = cpu_slots.handle(request)) return *slot_reply;
  if (!card_) return {kStatusNoCard, {}};
  return card_->handle(request);
}

}  // namespace yurn::sim
