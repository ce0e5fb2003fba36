// SPDX-License-Identifier: MIT
// The paced line of the virtual reader on a pseudo-terminal: when each
// request is heard and when each reply byte reaches the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "sim/paced_line.h"

namespace {

using yurn::sim::byte_time_ns;
using yurn::sim::PacedLine;
using yurn::sim::TimedByte;

constexpr uint64_t kByteAt115200 = 86'805;  // 10 bits at 115200 bit/s, ns
constexpr uint64_t kByteAt9600 = 1'041'666;
constexpr uint64_t kMs = 1'000'000;

TEST(PacedLine, ByteTimesAreTenBitTimes) {
  EXPECT_EQ(byte_time_ns(115200), kByteAt115200);
  EXPECT_EQ(byte_time_ns(9600), kByteAt9600);
  EXPECT_EQ(byte_time_ns(0), 0u);
  PacedLine line;
  EXPECT_EQ(line.byte_ns(), kByteAt115200);  // the reader's usual speed until told
  line.set_speed(9600);
  EXPECT_EQ(line.byte_ns(), kByteAt9600);
  line.set_speed(0);  // unreadable: the speed stays
  EXPECT_EQ(line.byte_ns(), kByteAt9600);
}

struct Chunk {
  size_t count;
  uint64_t read_at_ns;
  uint64_t heard_at_ns;
};

TEST(PacedLine, RequestBytesCrossOneAfterAnother) {
  const std::vector<std::vector<Chunk>> cases = {
      {{12, 1000, 1000 + 12 * kByteAt115200}},
      // Taken at once while the line still carries the first part.
      {{5, 1000, 1000 + 5 * kByteAt115200}, {7, 2000, 1000 + 12 * kByteAt115200}},
      // After the line has fallen idle a new part starts afresh.
      {{5, 1000, 1000 + 5 * kByteAt115200}, {7, 10 * kMs, 10 * kMs + 7 * kByteAt115200}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    PacedLine line;
    for (const Chunk& chunk : cases[i]) EXPECT_EQ(line.hear(chunk.count, chunk.read_at_ns), chunk.heard_at_ns);
  }
}

struct ReplyCase {
  const char* name;
  uint64_t answer_ns;
  std::vector<uint32_t> ready_at_ms;  // as the reader queued them, at 50 ms
  std::vector<uint64_t> arrives_ns;   // after the request was heard at 1 ms
};

TEST(PacedLine, ReplyBytesArriveAtTheLinesPace) {
  constexpr uint32_t kQueuedMs = 50;
  constexpr uint64_t kHeard = kMs;
  constexpr uint64_t B = kByteAt115200;
  const ReplyCase cases[] = {
      {"at once", 0, {50, 50, 50}, {kHeard + B, kHeard + 2 * B, kHeard + 3 * B}},
      {"after the reader's answer time", 300'000, {50, 50}, {kHeard + 300'000 + B, kHeard + 300'000 + 2 * B}},
      {"a late byte and the one behind it",
       0,
       {50, 55, 55},
       {kHeard + B, kHeard + 5 * kMs + B, kHeard + 5 * kMs + 2 * B}},
      {"a late first byte", 0, {52}, {kHeard + 2 * kMs + B}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    PacedLine line(c.answer_ns);
    std::deque<TimedByte> queued;
    for (size_t i = 0; i < c.ready_at_ms.size(); ++i) queued.push_back({static_cast<uint8_t>(0x55 + i), c.ready_at_ms[i]});
    line.answer(queued, kQueuedMs, kHeard);
    EXPECT_TRUE(queued.empty());
    for (size_t i = 0; i < c.arrives_ns.size(); ++i) {
      ASSERT_EQ(line.next_arrival(), c.arrives_ns[i]) << i;
      EXPECT_TRUE(line.arrived(c.arrives_ns[i] - 1).empty()) << i;
      EXPECT_EQ(line.arrived(c.arrives_ns[i]), std::vector<uint8_t>{static_cast<uint8_t>(0x55 + i)}) << i;
    }
    EXPECT_FALSE(line.next_arrival().has_value());
  }
}

TEST(PacedLine, BytesDueTogetherComeTogetherInOrderAndTheNextReplyQueuesBehind) {
  PacedLine line;
  std::deque<TimedByte> first = {{0x55, 0}, {0x00, 0}};
  line.answer(first, 0, 0);
  // The reader answers a second request before the first reply has gone.
  std::deque<TimedByte> second = {{0x55, 0}};
  line.answer(second, 0, 0);
  EXPECT_EQ(line.arrived(3 * kByteAt115200), (std::vector<uint8_t>{0x55, 0x00, 0x55}));
  EXPECT_TRUE(line.arrived(10 * kMs).empty());
}

}  // namespace
