// SPDX-License-Identifier: MIT
#include "script/command_steps.h"

#include <algorithm>
#include <array>
#include <variant>

#include "cards/memory/at45d041.h"
#include "script/command_table.h"
#include "script/output_file.h"

namespace yurn::script {

namespace {

using status::kOk;
using status::kScriptFailed;

// Runs one script statement against the device. run_statement looks up the name in the command
// table and gives the matching row to a StatementRun, whose run() switches on the row's kind,
// settles the length with effective_length where the kind has one, fills the shared buffer_ from
// the data file for commands that send bytes, and calls the row's function pointer. Commands that
// return bytes open the output file before that call and discard it when the call fails. Settled
// lengths are stored back, so the caller's record changes. Only the chunked kinds split a transfer
// larger than kTransferBytes.
constexpr int16_t short_of(int32_t value) { return static_cast<int16_t>(value); }
// Goes through uint32_t because signed overflow is undefined; script arguments can be large enough
// to overflow.
constexpr int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t wrapping_multiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Takes 64 bits so that a doubled count is compared before it could wrap. 0 and 2100 pass, 2101
// and -1 do not.
constexpr bool fits_buffer(int64_t count) { return count >= 0 && count <= kTransferBytes; }

// The bytes a response block holds: NAD, PCB, LEN, the LEN bytes and the
// check byte.
constexpr int32_t kBlockFrameBytes = 4;
// Serves as the capacity in block_exchange, so it is the block length used when neither the script
// nor the data file gives one.
constexpr int32_t kLongestBlock = 256;
constexpr int32_t kPageBytes = cards::at45d041::kPageBytes;

// A position in a chunked command: an address, or a page and an offset in it.
struct Position {
  int32_t first = 0;
  // Stays 0 for commands that use a plain address; only the page shapes pass it on.
  int32_t offset = 0;
};

// Holds the state of one statement. buffer_ and the position in data_ carry over from step to
// step, so an object is meant for a single run().
class StatementRun {
 public:
  StatementRun(DeviceHandle handle, StatementRecord& record, int32_t data_length, std::FILE* data,
               const Entry& entry)
      : handle_(handle), record_(record), data_length_(data_length), data_(data), entry_(entry),
        output_(record) {}

  StatusCode run() {
    StatementRecord& r = record_;
    uint8_t* const b = buffer_.data();
    switch (entry_.kind) {
      case Kind::kPlain: return call<PlainCall>()(handle_);
      case Kind::kValue: return call<ValueCall>()(handle_, r.s0);
      case Kind::kWrite:
        r.s1 = effective_length(r.s0, data_length_, r.s1, entry_.number);
        if (!read_data(r.s1)) return kScriptFailed;
        return call<SendCall>()(handle_, short_of(r.s0), short_of(r.s1), b);
      case Kind::kRead:
        r.s1 = effective_length(r.s0, data_length_, r.s1, entry_.number);
        // The export gets its count in card units while the file gets bytes: 1024 units at 2 bytes
        // each write back 2048, which still fits the buffer.
        return fetch(int64_t{r.s1} * entry_.bytes_per_unit,
                     [&] { return call<FetchCall>()(handle_, short_of(r.s0), short_of(r.s1), b); });
      case Kind::kErase:
        r.s1 = effective_length(r.s0, data_length_, r.s1, entry_.number);
        return call<EraseCall>()(handle_, short_of(r.s0), short_of(r.s1));
      case Kind::kZoneWrite:
        // Zone commands carry the zone in s0, the offset in s1 and the length in s2, so the
        // settled length goes to s2.
        r.s2 = zone_length();
        if (!read_data(r.s2)) return kScriptFailed;
        return call<ZoneSendCall>()(handle_, short_of(r.s0), short_of(r.s1), short_of(r.s2), b);
      case Kind::kZoneRead:
        r.s2 = zone_length();
        return fetch(r.s2, [&] {
          return call<ZoneFetchCall>()(handle_, short_of(r.s0), short_of(r.s1), short_of(r.s2), b);
        });
      case Kind::kZoneErase:
        r.s2 = zone_length();
        return call<ZoneEraseCall>()(handle_, short_of(r.s0), short_of(r.s1), short_of(r.s2));
      case Kind::kCode:
        // Codes skip effective_length: the script's count is taken literally, and 0 reads nothing
        // from the data file.
        if (!read_data(r.s0)) return kScriptFailed;
        return call<CodeCall>()(handle_, short_of(r.s0), b);
      case Kind::kCodeWithSelector:
        if (!read_data(r.s1)) return kScriptFailed;
        return call<SendCall>()(handle_, short_of(r.s0), short_of(r.s1), b);
      case Kind::kResult: return result();
      case Kind::kChunkedWrite: return chunked_write();
      case Kind::kChunkedRead: return chunked_read();
      case Kind::kWordWrite: {
        // Two data bytes per word; an empty block halves to none.
        r.s1 = effective_length(r.s0, data_length_ / 2, r.s1, entry_.number);
        // s1 counts words and the export is given words, but the file is read in bytes: 64 words
        // take 128 bytes.
        if (!read_data(int64_t{r.s1} * 2)) return kScriptFailed;
        return call<SendCall>()(handle_, short_of(r.s0), short_of(r.s1), b);
      }
      case Kind::kWordRead:
        r.s1 = effective_length(r.s0, data_length_, r.s1, entry_.number);
        return fetch(int64_t{r.s1} * 2, [&] { return call<FetchCall>()(handle_, short_of(r.s0), short_of(r.s1), b); });
      case Kind::kResetAnswer: return reset_answer();
      case Kind::kBlockExchange: return block_exchange();
    }
    // Reached only when the row's kind is none of the cases above.
    return kScriptFailed;
  }

 private:
  template <class Shape>
  Shape call() const {
    // std::get throws if the row holds another shape, so a row's kind and function type must
    // agree; the row constructors in the table see to that.
    return std::get<Shape>(entry_.call);
  }

  // A count of data bytes that the transfer buffer cannot take, or data
  // that end first, fail before anything is sent.
  bool read_data(int64_t count) {
    // Must come before the cast below, which would turn a negative count into a huge size.
    if (!fits_buffer(count)) return false;
    const auto wanted = static_cast<size_t>(count);
    return std::fread(buffer_.data(), 1, wanted, data_) == wanted;
  }

  int32_t zone_length() const {
    // The row's zone table gives the capacity for zone s0, and the offset s1 counts from the start
    // of that zone.
    const int32_t capacity = entry_.zones->capacity_of(record_.s0);
    return effective_length(record_.s1, data_length_, record_.s2, capacity);
  }

  // The read-type steps: the output file is made before the export runs,
  // and a failing export takes it away again, also one that existed.
  template <class Export>
  StatusCode fetch(int64_t write_back, Export run_export) {
    const StatusCode opened = output_.open();
    if (opened != kOk) return opened;
    // An export that filled more than the transfer buffer would have
    // written past it.
    if (write_back > kTransferBytes) return output_.discard(kScriptFailed);
    // The call comes in as a callable so that it runs only once the file is open and the size has
    // been accepted.
    const StatusCode result = run_export();
    if (result != kOk) return output_.discard(result);
    // A negative count is written as zero bytes.
    return output_.write_and_close(buffer_.data(), static_cast<int32_t>(std::max<int64_t>(write_back, 0)));
  }

  StatusCode result() {
    StatementRecord& r = record_;
    uint8_t* const b = buffer_.data();
    if (const auto* plain = std::get_if<ResultCall>(&entry_.call)) {
      return fetch(entry_.number, [&] { return (*plain)(handle_, b); });
    }
    if (const auto* counted = std::get_if<CountedResultCall>(&entry_.call)) {
      // With kFirstArgument, s0 is both the argument and the byte count. Otherwise s0 only selects
      // something, and the row's fixed number is written, such as 2 for a counter.
      const int32_t count = entry_.write_back == WriteBack::kFirstArgument ? r.s0 : entry_.number;
      return fetch(count, [&] { return (*counted)(handle_, short_of(r.s0), b); });
    }
    return fetch(r.s1, [&] { return call<FetchCall>()(handle_, short_of(r.s0), short_of(r.s1), b); });
  }

  // The function type stored in the row decides this, so no separate flag has to be kept in step
  // with it.
  bool paged() const { return std::holds_alternative<PageSendCall>(entry_.call) ||
                              std::holds_alternative<PageFetchCall>(entry_.call); }

  // Length and start of a chunked command: an address S0, or page S0 with
  // the in-page offset S1 (the offset alone is what the length counts from).
  int32_t chunked_length(Position& start) {
    StatementRecord& r = record_;
    if (!paged()) {
      start = {r.s0, 0};
      return r.s1 = effective_length(r.s0, data_length_, r.s1, entry_.number);
    }
    start = {r.s0, r.s1};
    return r.s2 = effective_length(r.s1, data_length_, r.s2, entry_.number);
  }

  void advance(Position& at) const {
    if (!paged()) {
      at.first = wrapping_add(at.first, kTransferBytes);
      return;
    }
    // Page and offset are joined into one byte address, moved by 2100 and split again, so an
    // offset that passes the page end carries into the page number.
    const int32_t byte = wrapping_add(wrapping_add(wrapping_multiply(at.first, kPageBytes), at.offset), kTransferBytes);
    at = {byte / kPageBytes, byte % kPageBytes};
  }

  StatusCode send_chunk(const Position& at, int32_t chunk) {
    uint8_t* const b = buffer_.data();
    if (const auto* pages = std::get_if<PageSendCall>(&entry_.call)) {
      // Page shapes take the chunk as a full int32_t; the address shape below takes a short, which
      // a chunk of at most 2100 fits.
      return (*pages)(handle_, short_of(at.first), short_of(at.offset), chunk, b);
    }
    return call<SendCall>()(handle_, short_of(at.first), short_of(chunk), b);
  }

  StatusCode fetch_chunk(const Position& at, int32_t chunk) {
    uint8_t* const b = buffer_.data();
    if (const auto* pages = std::get_if<PageFetchCall>(&entry_.call)) {
      return (*pages)(handle_, short_of(at.first), short_of(at.offset), chunk, b);
    }
    return call<FetchCall>()(handle_, short_of(at.first), short_of(chunk), b);
  }

  StatusCode chunked_write() {
    Position at;
    // A length of 5000 goes out as 2100, 2100 and 800. A length of 0 still makes one call with no
    // data, and a negative one fails in read_data.
    int32_t remaining = chunked_length(at);
    for (;;) {
      const int32_t chunk = std::min(remaining, kTransferBytes);
      if (!read_data(chunk)) return kScriptFailed;
      const StatusCode result = send_chunk(at, chunk);
      if (result != kOk) return result;  // earlier chunks stay written
      // Subtracts the full piece size even after a short last chunk, so 800 becomes -1300 and the
      // loop ends.
      remaining = wrapping_add(remaining, -kTransferBytes);
      if (remaining <= 0) return kOk;
      advance(at);
    }
  }

  StatusCode chunked_read() {
    const StatusCode opened = output_.open();
    if (opened != kOk) return opened;
    Position at;
    int32_t remaining = chunked_length(at);
    for (;;) {
      const int32_t chunk = std::min(remaining, kTransferBytes);
      // Subtracts the real chunk, unlike chunked_write, so 5000 runs 2900, 800, 0 and the end is
      // exactly 0.
      remaining = wrapping_add(remaining, -chunk);
      const StatusCode result = fetch_chunk(at, chunk);
      if (result != kOk) return output_.discard(result);
      if (chunk > 0 && !output_.append(buffer_.data(), chunk)) return kScriptFailed;
      // The file is closed only after the last chunk; a failed fetch on a later chunk discards the
      // earlier ones too.
      if (remaining == 0 || chunk <= 0) return output_.close();
      advance(at);
    }
  }

  // Exactly the bytes of the answer that the reset copied.
  StatusCode reset_answer() {
    const StatusCode opened = output_.open();
    if (opened != kOk) return opened;
    // Starts at 0 so that a reset that reports no count writes no bytes.
    uint16_t copied = 0;
    const StatusCode result = call<ResetCall>()(handle_, buffer_.data(), &copied);
    if (result != kOk) return output_.discard(result);
    return output_.write_and_close(buffer_.data(), std::min<int32_t>(copied, kTransferBytes));
  }

  // One buffer serves as block and response; only bytes the response held
  // are written back.
  StatusCode block_exchange() {
    const StatusCode opened = output_.open();
    if (opened != kOk) return opened;
    record_.s0 = effective_length(0, data_length_, record_.s0, kLongestBlock);
    // The output is already open here, so missing data has to discard it as well.
    if (!read_data(record_.s0)) return output_.discard(kScriptFailed);
    cards::cpu::Response response;
    const StatusCode result = call<ExchangeCall>()(handle_, short_of(record_.s0), buffer_.data(), buffer_.data(),
                                                   &response);
    if (result != kOk) return output_.discard(result);
    // A LEN of 10 makes 14 bytes; if only 12 were copied, the smaller figure is written.
    const int32_t block_bytes = response.len_byte + kBlockFrameBytes;
    return output_.write_and_close(buffer_.data(), std::min<int32_t>(block_bytes, response.copied));
  }

  DeviceHandle handle_;
  StatementRecord& record_;
  int32_t data_length_;
  std::FILE* data_;
  const Entry& entry_;
  OutputFile output_;
  // Zeroed for each statement: no byte of an earlier one reaches a file.
  std::array<uint8_t, kTransferBytes> buffer_{};
};

}  // namespace

int32_t usable_data_bytes(std::string_view name) {
  const Entry* entry = find_command(name);
  const bool chunked = entry != nullptr && (entry->kind == Kind::kChunkedWrite || entry->kind == Kind::kChunkedRead);
  return chunked ? std::max(entry->number, kTransferBytes) : kTransferBytes;
}

StatusCode run_statement(DeviceHandle handle, StatementRecord& record, int32_t data_length, std::FILE* data) {
  const Entry* entry = find_command(record.name);
  if (entry == nullptr) return kScriptFailed;
  // The temporary lives until run() returns, and the row it refers to stays in the static table.
  return StatementRun(handle, record, data_length, data, *entry).run();
}

}  // namespace yurn::script
