// SPDX-License-Identifier: MIT
// Replies no well-behaved reader sends, from a script: how many bytes of
// each the library takes, and that the next exchange is not disturbed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "link/exchange.h"
#include "link/parallel.h"
#include "platform/platform.h"
#include "sim/scripted_platform.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

using sim::ReplyBlock;
using sim::ScriptedPlatform;

TEST(ReplyBlocks, LengthPrefixedBlocksTheLastCutWhereTheInputEnds) {
  struct Case {
    const char* input;
    std::vector<ReplyBlock> blocks;
  };
  const Case cases[] = {
      {"", {}},
      {"00", {}},
      {"00 00", {ReplyBlock{}}},
      {"00 02 55 00 00 01 7F", {hex("55 00"), hex("7F")}},
      {"00 05 55 00", {hex("55 00")}},
      {"01 00 AA", {hex("AA")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(sim::reply_blocks(hex(c.input)), c.blocks);
  }
}

class ScriptedReplyTest : public ::testing::Test {
 protected:
  void start(std::vector<ReplyBlock> replies, int32_t hid_report_length = 0) {
    reset_process_values();
    os = std::make_unique<ScriptedPlatform>(std::move(replies));
    if (hid_report_length != 0) os->attach_hid(hid_report_length);
    platform::install(os.get());
    handle = ic_init(0, 115200);
    ASSERT_GT(handle, 0);
  }
  void TearDown() override {
    platform::install(nullptr);
    reset_process_values();
  }
  std::unique_ptr<ScriptedPlatform> os;
  int32_t handle = 0;
};

TEST_F(ScriptedReplyTest, EachFaultTakesOnlyItsBytesAndTheNextExchangeGetsItsOwnReply) {
  // A wrong start byte, a bad check byte, a length beyond the reply buffer,
  // then a good reply of 2 data bytes.
  start({hex("AA 00 00 02 11 22 99"), hex("55 00 00 02 11 22 00"), hex("55 00 FF FF 00"),
         hex("55 00 00 02 11 22 64")});
  std::array<uint8_t, 2> out{};
  EXPECT_EQ(srd_eeprom(handle, 0, 2, out.data()), status::kBadStartByte);
  EXPECT_EQ(srd_eeprom(handle, 0, 2, out.data()), status::kBadCheckByte);
  EXPECT_EQ(srd_eeprom(handle, 0, 2, out.data()), status::kBadCheckByte);
  EXPECT_EQ(out, (std::array<uint8_t, 2>{}));
  EXPECT_EQ(srd_eeprom(handle, 0, 2, out.data()), status::kOk);
  EXPECT_EQ(out, (std::array<uint8_t, 2>{0x11, 0x22}));

  const auto& exchanges = os->exchanges();
  ASSERT_EQ(exchanges.size(), 4u);
  // Each failure is followed by settling, which drains what is left of its
  // reply before the next request is sent.
  const size_t consumed[] = {7, 7, 5, 7};
  for (size_t i = 0; i < exchanges.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(exchanges[i].consumed, consumed[i]);
    EXPECT_EQ(exchanges[i].request, hex("AA B7 00 07 80 00 00 00 00 00 02 98"));
  }
}

// One feature report of the reader's length (255), zero-filled.
Bytes report(const char* start) {
  Bytes bytes = hex(start);
  bytes.resize(255, 0);
  return bytes;
}

Bytes joined(const Bytes& a, const Bytes& b) {
  Bytes all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

TEST_F(ScriptedReplyTest, HidReportsComeRawReportNumberFirst) {
  // A reply report numbered 7; then "not ready", then a good one.
  start({report("07 55 00 00 00 00"), joined(report("06 60"), report("06 55 00 00 01 11 45"))}, 255);
  std::array<uint8_t, 1> out{};
  EXPECT_EQ(srd_eeprom(handle, 0, 1, out.data()), status::kHidReportMismatch);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(srd_eeprom(handle, 0, 1, out.data()), status::kOk);
  EXPECT_EQ(out[0], 0x11);
  ASSERT_EQ(os->exchanges().size(), 2u);
  EXPECT_EQ(os->exchanges()[0].consumed, 255u);
  EXPECT_EQ(os->exchanges()[1].consumed, 2 * 255u);
  // Each request went out in one report: number 6, the frame, zeros.
  EXPECT_EQ(os->exchanges()[1].request, report("06 AA B7 00 07 80 00 00 00 00 00 01 9B"));
}

// Register reads that take a request of `count` bytes: ready, then taken.
Bytes taking_request(size_t count) {
  Bytes reads;
  for (size_t i = 0; i < count; ++i) reads.insert(reads.end(), {0x80, 0x00});
  return reads;
}

// Register reads that hand over `frame`; the first byte's levels and
// values read three times, later bytes' once.
Bytes handing_over(const Bytes& frame, link::ParallelVariant variant) {
  Bytes reads;
  for (size_t i = 0; i < frame.size(); ++i) {
    const size_t n = i == 0 ? 3 : 1;
    auto phase = [&](uint8_t value) {
      reads.insert(reads.end(), n, 0x80);
      reads.insert(reads.end(), n, value);
      reads.insert(reads.end(), n, 0x00);
    };
    if (variant == link::ParallelVariant::kByte) {
      phase(frame[i]);
    } else {
      phase(static_cast<uint8_t>(0x80 | (frame[i] & 0x0F) << 3));
      phase(static_cast<uint8_t>(0x80 | (frame[i] >> 4) << 3));
    }
  }
  return reads;
}

TEST(ScriptedRegisters, ReadsAnswerFromTheScriptThenALineThatIsDead) {
  constexpr uint16_t kBase = 0x378;
  const auto request = link::RequestFrame::with_count(0xB7, link::kReaderTarget, link::AddressField::at(0), 1);
  for (const auto variant : {link::ParallelVariant::kNibble, link::ParallelVariant::kByte}) {
    SCOPED_TRACE(variant == link::ParallelVariant::kByte ? "byte" : "nibble");
    reset_process_values();
    process_values().link_kind = static_cast<int32_t>(LinkKind::kByte);  // as a parallel-port open leaves it
    const Bytes script = joined(taking_request(12), handing_over(hex("55 00 00 01 11 45"), variant));
    ScriptedPlatform os({});
    os.attach_parallel(script);
    platform::install(&os);
    ASSERT_TRUE(link::parallel_open(kBase));
    const DeviceHandle handle = link::parallel_handle(variant);

    link::ReplyFrame reply;
    EXPECT_EQ(link::transact(handle, request, reply), status::kOk);
    EXPECT_EQ(Bytes(reply.raw(), reply.raw() + reply.size()), hex("55 00 00 01 11 45"));
    EXPECT_EQ(os.port_reads_taken(), script.size());
    EXPECT_FALSE(os.port_script_ended_at().has_value());
    Bytes sent;
    for (const auto& write : os.port_writes()) {
      if (write.address == kBase) sent.push_back(write.value);
    }
    // The idle level at open and before the request, then the request.
    EXPECT_EQ(sent, hex("FF FF AA B7 00 07 80 00 00 00 00 00 01 9B"));

    // Past the script every read is 0x00: the first byte's wait for the
    // request's ready level ends at its limit, the control lines idle.
    const uint32_t start = os.now();
    EXPECT_EQ(link::transact(handle, request, reply), status::kTimeout);
    ASSERT_TRUE(os.port_script_ended_at().has_value());
    EXPECT_EQ(*os.port_script_ended_at(), start + 1);
    EXPECT_GT(os.now() - start, link::kParallelPhaseLimitMs);
    EXPECT_LE(os.now() - start, link::kParallelPhaseLimitMs + 2);
    EXPECT_EQ(os.port_writes().back(), (ScriptedPlatform::PortWrite{kBase + 2, link::kControlIdle}));
    platform::install(nullptr);
    reset_process_values();
  }
}

}  // namespace
}  // namespace yurn::testing
