// SPDX-License-Identifier: MIT
// Every fault the virtual reader can put into a reply, against a read and a
// write of several pieces (where the card has that many) of each memory
// and security card family, over serial and HID (the flash cards, which
// resend a failed piece, are shown getting past a fault met once). Each
// case shows the code the fault must give, the pieces before it intact,
// nothing written past the caller's buffer, every wait within its limit,
// and the next exchange undisturbed (a late or leftover reply is not taken
// as its answer).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link_param.h"
#include "sim/card_catalog.h"
#include "sim/cards/at88sc_model.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

using Fault = sim::Fault;
using Kind = sim::Fault::Kind;

// ---- the transfers: one read and one write per family, of one range ----

using Call = std::function<int16_t(int32_t, uint8_t*)>;

struct Piece {
  int faulted_exchange;  // the exchange that meets the fault: the second piece where there is one
  size_t bytes_before;   // the data the exchanges before it carry
};

struct Family {
  const char* name;
  const char* card;  // catalogue name; "" for the reader's own memory
  std::function<int16_t(int32_t)> prepare;  // e.g. presents the code; may be empty
  Call read;
  Call write;
  size_t count;
  Piece read_piece;
  Piece write_piece;
  uint32_t write_first_byte_wait_ms;  // serial: the first reply byte's wait after a write piece
  uint32_t write_answer_ms = 0;       // how long the card model takes to answer a write piece
};

const uint8_t kDeliveredCode[] = {0xFF, 0xFF, 0xFF};
constexpr uint32_t kOrdinaryWaitMs = 2000;
constexpr uint32_t kLongWaitMs = 8000;
constexpr Piece kSecondOf144{1, 144};
constexpr Piece kOnlyPiece{0, 0};

const Family kFamilies[] = {
    {"reader memory", "", {}, [](int32_t h, uint8_t* b) { return srd_eeprom(h, 0, 384, b); },
     [](int32_t h, uint8_t* b) { return swr_eeprom(h, 0, 384, b); }, 384, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"SLE4442", "sle4442", [](int32_t h) { return csc_4442(h, 3, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_4442(h, 32, 224, b); },
     [](int32_t h, uint8_t* b) { return swr_4442(h, 32, 224, b); }, 224, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"SLE4428", "sle4428", [](int32_t h) { return csc_4428(h, 2, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_4428(h, 32, 300, b); },
     [](int32_t h, uint8_t* b) { return swr_4428(h, 32, 300, b); }, 300, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"SLE4404", "sle4404", [](int32_t h) { return csc_4404(h, 2, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_4404(h, 10, 20, b); },
     [](int32_t h, uint8_t* b) { return swr_4404(h, 10, 20, b); }, 20, kOnlyPiece, kOnlyPiece, kOrdinaryWaitMs},
    // After the maker's two bytes, before the personalisation byte.
    {"SLE4406", "sle4406", [](int32_t h) { return csc_4406(h, 3, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_4406(h, 2, 6, b); },
     [](int32_t h, uint8_t* b) { return swr_4406(h, 2, 6, b); }, 6, kOnlyPiece, kOnlyPiece, kOrdinaryWaitMs},
    {"AT24C", "at24c64", {}, [](int32_t h, uint8_t* b) { return srd_24c64(h, 0, 400, b); },
     [](int32_t h, uint8_t* b) { return swr_24c64(h, 0, 400, b); }, 400, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"93C", "93c66", {}, [](int32_t h, uint8_t* b) { return srd_93c66(h, 0, 256, b); },
     [](int32_t h, uint8_t* b) { return swr_93c66(h, 0, 256, b); }, 256, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"AT88SC102", "at88sc102", [](int32_t h) { return csc_102(h, 2, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_102(h, 2, 0, 86, b); },
     [](int32_t h, uint8_t* b) { return swr_102(h, 2, 0, 86, b); }, 86, kOnlyPiece, kOnlyPiece, kOrdinaryWaitMs},
    // The B variant waits long for a write's reply.
    {"AT88SC1604B", "at88sc1604b", [](int32_t h) { return csc_1604b(h, 0, 2, kDeliveredCode); },
     [](int32_t h, uint8_t* b) { return srd_1604b(h, 1, 0, 300, b); },
     [](int32_t h, uint8_t* b) { return swr_1604b(h, 1, 0, 300, b); }, 300, kSecondOf144, kSecondOf144, kLongWaitMs,
     sim::kDefaultSlowReplyMs},
    {"AT88SC1608", "at88sc1608", {}, [](int32_t h, uint8_t* b) { return srd_1608(h, 0, 0, 256, b); },
     [](int32_t h, uint8_t* b) { return swr_1608(h, 0, 0, 256, b); }, 256, kSecondOf144, kSecondOf144, kOrdinaryWaitMs},
    {"AT88SC153", "at88sc153", {}, [](int32_t h, uint8_t* b) { return srd_153(h, 0, 0, 64, b); },
     [](int32_t h, uint8_t* b) { return swr_153(h, 0, 0, 64, b); }, 64, kOnlyPiece, kOnlyPiece, kOrdinaryWaitMs},
};

// The flash cards resend a piece after a link failure: a fault met once
// is got past, and the transfer completes.
const Family kResendingFamilies[] = {
    // Four state queries come before the pieces.
    {"AT45D041", "at45d041", {}, [](int32_t h, uint8_t* b) { return srd_45d041(h, 0, 0, 600, b); },
     [](int32_t h, uint8_t* b) { return swr_45d041(h, 0, 0, 600, b); }, 600, {5, 144}, {5, 144}, kOrdinaryWaitMs},
    // A read is one exchange; a write is an announcement and a data frame
    // (kept within a HID request's 600 bytes).
    {"SSF1101", "ssf1101", {}, [](int32_t h, uint8_t* b) { return srd_ssf1101(h, 0, 0, 300, b); },
     [](int32_t h, uint8_t* b) { return swr_ssf1101(h, 0, 0, 300, b); }, 300, kOnlyPiece, kOnlyPiece, kOrdinaryWaitMs},
};

// ---- the faults ----

// What a fault makes the failing exchange wait for.
enum class Wait {
  kNone,        // the reply is refused as soon as its bytes are in
  kFirstByte,   // the first reply byte (serial) or report (HID) never comes in time
  kLaterByte,   // a later byte (serial) never comes in time
  kWithinWait,  // late, but within the wait for it (HID reports)
};

struct FaultRow {
  const char* name;
  Fault fault;  // `after` and `delay_ms` of late first bytes are set per case
  StatusCode serial_read, serial_write, hid_read, hid_write;
  Wait serial_wait, hid_wait;
};

constexpr uint32_t kPastTheLimitMs = 500;     // how late a late first byte is, beyond its wait
constexpr uint32_t kLateMiddleByteMs = 1000;  // past the serial byte wait, within the HID report wait
constexpr uint32_t kHidReplyWaitMs = 5000;
constexpr uint32_t kSerialByteWaitMs = 200;
// A serial wait reads with the port's per-byte time-out (150 ms at
// 115200) until its time has passed, so it may end one read later; HID
// polls cost a millisecond each.
constexpr uint32_t kSerialOverrunMs = 150;
constexpr uint32_t kHidOverrunMs = 2;

// A short reply's missing data is a failed read; a write's reply carries no
// data to miss. On HID a reply ends with its report, so a cut or an
// overstated length reaches the check byte at once (zeros in the rest).
const FaultRow kFaultRows[] = {
    {"silence", {.kind = Kind::kSilent}, status::kTimeout, status::kTimeout, status::kHidTimeout,
     status::kHidTimeout, Wait::kFirstByte, Wait::kFirstByte},
    {"late first byte", {.kind = Kind::kLateFirstByte}, status::kTimeout, status::kTimeout, status::kHidTimeout,
     status::kHidTimeout, Wait::kFirstByte, Wait::kFirstByte},
    {"late middle byte", {.kind = Kind::kLateByte, .delay_ms = kLateMiddleByteMs, .byte_index = 3}, status::kTimeout,
     status::kTimeout, status::kOk, status::kOk, Wait::kLaterByte, Wait::kWithinWait},
    {"wrong start byte", {.kind = Kind::kWrongStart}, status::kBadStartByte, status::kBadStartByte,
     status::kBadStartByte, status::kBadStartByte, Wait::kNone, Wait::kNone},
    {"corrupt check byte", {.kind = Kind::kBadCheck}, status::kBadCheckByte, status::kBadCheckByte,
     status::kBadCheckByte, status::kBadCheckByte, Wait::kNone, Wait::kNone},
    {"truncated after the header", {.kind = Kind::kTruncate, .keep = 4}, status::kTimeout, status::kTimeout,
     status::kBadCheckByte, status::kBadCheckByte, Wait::kLaterByte, Wait::kNone},
    {"one data byte short of the count", {.kind = Kind::kShortData, .keep = 1}, status::kReadFailed, status::kOk,
     status::kReadFailed, status::kOk, Wait::kNone, Wait::kNone},
    {"length field beyond the data", {.kind = Kind::kLengthTooLarge, .extra = 10}, status::kTimeout,
     status::kTimeout, status::kBadCheckByte, status::kBadCheckByte, Wait::kLaterByte, Wait::kNone},
    {"length field beyond any buffer", {.kind = Kind::kOversizedLength, .extra = 0xFFFF}, status::kBadCheckByte,
     status::kBadCheckByte, status::kBadCheckByte, status::kBadCheckByte, Wait::kNone, Wait::kNone},
};

// ---- the cases ----

constexpr size_t kGuardBytes = 32;
constexpr uint8_t kGuard = 0xA5;
// Contents the write cases write, and the read cases find.
constexpr uint8_t kReadSeed = 0x30;
constexpr uint8_t kWriteSeed = 0x90;

std::vector<uint8_t> patterned(size_t count, uint8_t seed) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return bytes;
}

std::vector<uint8_t> head(const std::vector<uint8_t>& bytes, size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size()))};
}

enum class Direction { kRead, kWrite };

// A fault's `times` for every exchange from its first on.
constexpr int kFromThereOn = -1;

class FaultMatrixTest : public OverEveryLink<SimFixture> {
 protected:
  // The wait for a reply's first byte after this family's read or write piece.
  uint32_t first_byte_wait(const Family& family, Direction direction) const {
    if (link() == TestLink::kHid) return kHidReplyWaitMs;
    return direction == Direction::kWrite ? family.write_first_byte_wait_ms : kOrdinaryWaitMs;
  }

  uint32_t overrun() const { return link() == TestLink::kHid ? kHidOverrunMs : kSerialOverrunMs; }

  // The longest a failing exchange may wait for what does not come.
  uint32_t limit_of(Wait wait, const Family& family, Direction direction) const {
    // A fault that shows once the reply comes waits as long as the card takes.
    const uint32_t answer = direction == Direction::kWrite ? family.write_answer_ms : 0;
    switch (wait) {
      case Wait::kNone: return answer;
      case Wait::kLaterByte: return answer + kSerialByteWaitMs;
      case Wait::kFirstByte:
      case Wait::kWithinWait: return first_byte_wait(family, direction);
    }
    return 0;
  }

  // A fresh card with the family's code presented; for a read, patterned
  // contents written, and what a clean read finds there (some cards keep
  // bytes of their own): the contents the read must find.
  bool start_case(const Family& family, Direction direction, std::vector<uint8_t>& contents) {
    reader.clear_faults();
    if (*family.card != '\0') insert(sim::make_card(family.card));
    if (family.prepare) {
      const StatusCode presented = family.prepare(handle);
      EXPECT_EQ(presented, 0) << "presenting the code";
      if (presented != 0) return false;
    }
    if (direction == Direction::kRead) {
      const StatusCode written = family.write(handle, patterned(family.count, kReadSeed).data());
      EXPECT_EQ(written, 0) << "writing what the read is to find";
      contents.assign(family.count, 0);
      const StatusCode read = family.read(handle, contents.data());
      EXPECT_EQ(read, 0) << "reading what the read is to find";
      if (written != 0 || read != 0) return false;
    }
    reader.clear_requests();
    return true;
  }

  // Runs the transfer with `fault` on its faulted exchange and, with
  // kFromThereOn, every one after it, then checks the code, the buffer, the
  // waits (unless resends make them the family's own) and the next
  // exchange.
  void run_case(const Family& family, Direction direction, Fault fault, StatusCode expected,
                std::optional<Wait> wait, int times = kFromThereOn) {
    const bool writing = direction == Direction::kWrite;
    std::vector<uint8_t> contents = patterned(family.count, kWriteSeed);
    if (!start_case(family, direction, contents)) return;
    const Piece piece = writing ? family.write_piece : family.read_piece;
    fault.after = piece.faulted_exchange;
    fault.times = times;
    if (fault.kind == Kind::kLateFirstByte) fault.delay_ms = first_byte_wait(family, direction) + kPastTheLimitMs;
    reader.inject(fault);

    std::vector<uint8_t> buffer(family.count + kGuardBytes, kGuard);
    if (writing) std::copy(contents.begin(), contents.end(), buffer.begin());
    const uint32_t start = os.now();
    EXPECT_EQ((writing ? family.write : family.read)(handle, buffer.data()), expected);
    const uint32_t end = os.now();

    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(family.count), buffer.end(),
                            [](uint8_t b) { return b == kGuard; }))
        << "written past the caller's buffer";
    const size_t intact = expected == status::kOk ? family.count : piece.bytes_before;
    EXPECT_EQ(head(buffer, writing ? family.count : intact), head(contents, writing ? family.count : intact));
    if (wait) expect_waits_within(start, end, piece, limit_of(*wait, family, direction), *wait);

    // The next exchange: a whole read, with no leftover of the fault in it.
    reader.clear_faults();
    std::vector<uint8_t> back(family.count + kGuardBytes, kGuard);
    const StatusCode next = family.read(handle, back.data());
    EXPECT_EQ(next, 0) << "the next exchange";
    if (next == 0) {
      const size_t known = writing ? intact : family.count;
      EXPECT_EQ(head(back, known), head(contents, known)) << "the next exchange";
    }
  }

  // The faulted exchange, and any after it, waited no longer than the
  // fault's limit; a reply that never came was waited for its whole limit.
  void expect_waits_within(uint32_t start, uint32_t end, const Piece& piece, uint32_t limit, Wait wait) {
    const std::vector<uint32_t>& times = reader.request_times();
    ASSERT_GT(times.size(), static_cast<size_t>(piece.faulted_exchange));
    EXPECT_LE(start, times.front());
    for (size_t i = static_cast<size_t>(piece.faulted_exchange); i < times.size(); ++i) {
      const uint32_t next = i + 1 < times.size() ? times[i + 1] : end;
      EXPECT_LE(next - times[i], limit + overrun()) << "exchange " << i;
    }
    const uint32_t last_wait = end - times.back();
    EXPECT_LE(last_wait, limit + overrun());
    if (wait == Wait::kFirstByte) {
      EXPECT_GE(last_wait, limit);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(SerialAndHid, FaultMatrixTest, ::testing::Values(TestLink::kSerial, TestLink::kHid),
                         link_name);

TEST_P(FaultMatrixTest, EveryFaultOnEveryFamily) {
  const bool hid = link() == TestLink::kHid;
  for (const Family& family : kFamilies) {
    for (const FaultRow& row : kFaultRows) {
      for (const Direction direction : {Direction::kRead, Direction::kWrite}) {
        const bool writing = direction == Direction::kWrite;
        SCOPED_TRACE(std::string(family.name) + (writing ? " write, " : " read, ") + row.name);
        const StatusCode expected = hid ? (writing ? row.hid_write : row.hid_read)
                                        : (writing ? row.serial_write : row.serial_read);
        run_case(family, direction, row.fault, expected, hid ? row.hid_wait : row.serial_wait);
      }
    }
  }
}

// Every status byte a reader may send, the busy 0x94 among them, comes
// back as its own negative code, without a wait.
TEST_P(FaultMatrixTest, EveryReaderStatusOnEveryFamily) {
  for (const Family& family : kFamilies) {
    for (int status_byte = 1; status_byte <= 0xFF; ++status_byte) {
      const auto reader_status = static_cast<uint8_t>(status_byte);
      for (const Direction direction : {Direction::kRead, Direction::kWrite}) {
        SCOPED_TRACE(std::string(family.name) + (direction == Direction::kWrite ? " write, status " : " read, status ") +
                     std::to_string(status_byte));
        run_case(family, direction, {.kind = Kind::kStatus, .status = reader_status},
                 status::from_reader_status(reader_status), Wait::kNone);
      }
    }
  }
}

TEST_P(FaultMatrixTest, FlashCardsResendPastAFaultMetOnce) {
  for (const Family& family : kResendingFamilies) {
    for (const FaultRow& row : kFaultRows) {
      for (const Direction direction : {Direction::kRead, Direction::kWrite}) {
        const bool writing = direction == Direction::kWrite;
        SCOPED_TRACE(std::string(family.name) + (writing ? " write, " : " read, ") + row.name);
        // A whole reply short of its data is no link failure: nothing to resend.
        const bool short_read = row.fault.kind == Kind::kShortData && !writing;
        run_case(family, direction, row.fault, short_read ? status::kReadFailed : status::kOk, std::nullopt, 1);
      }
    }
  }
}

// The late-reply guard on its own: a reply that comes after its read gave
// up is not taken as the answer to the next, other request.
TEST_P(FaultMatrixTest, ALateReplyIsNotTheNextRequestsAnswer) {
  const Family& reader_memory = kFamilies[0];
  Fault late{.kind = Kind::kLateFirstByte};
  late.delay_ms = first_byte_wait(reader_memory, Direction::kRead) + kPastTheLimitMs;
  reader.inject(late);
  std::vector<uint8_t> memory(reader_memory.count);
  EXPECT_EQ(reader_memory.read(handle, memory.data()), silence_code(link()));
  uint8_t serial_number[16] = {};
  ASSERT_EQ(srd_snr(handle, 16, serial_number), 0);
  EXPECT_EQ(std::string(serial_number, serial_number + 16), "YURNSIM000000001");
}

}  // namespace
}  // namespace yurn::testing
