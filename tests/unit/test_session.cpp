// SPDX-License-Identifier: MIT
#include <cstring>

#include "link/serial.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

class SessionTest : public SimFixture {};

// The requested length travels as the last byte before the check byte, here 0A for 10. The output
// gets no terminator, so the bytes are compared by count.
TEST_F(SessionTest, VersionRequestIsTheDocumentedFrame) {
  reader.version = "RDV-SIM 1.00 ABCDE";
  uint8_t out[18] = {};
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  EXPECT_EQ(std::memcmp(out, "RDV-SIM 1.", 10), 0);
  ASSERT_EQ(srd_ver(handle, 18, out), 0);
  EXPECT_EQ(std::memcmp(out, "RDV-SIM 1.00 ABCDE", 18), 0);
}

}  // namespace
}  // namespace yurn::testing

namespace yurn::testing {
namespace {

// The two accepted lengths are tested by equality and not as a range: 11, 12 and 17 lie between
// them and are refused too, before a request is built.
TEST_F(SessionTest, VersionLengthOtherThan10Or18IsRefused) {
  uint8_t out[32] = {};
  for (int16_t length : {0, 9, 11, 12, 17, 19, -10}) EXPECT_EQ(srd_ver(handle, length, out), status::kBadLength);
  EXPECT_TRUE(frames().empty());
}

TEST_F(SessionTest, ShortVersionCopiesOnlyWhatCame) {
  reader.version = "ABCDEF";
  uint8_t out[18];
  // The fill value shows where copying stops. The reader sends 6 bytes for a request of 10, so
  // out[6] keeps 0xEE: the rest is neither padded nor terminated.
  std::memset(out, 0xEE, sizeof out);
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  EXPECT_EQ(std::memcmp(out, "ABCDEF", 6), 0);
  EXPECT_EQ(out[6], 0xEE);
}

// The mode is decided from the bytes that arrived, not from the caller's buffer. A reply of RDS
// laid over the stale RDSPC leaves the buffer reading RDSPC, and a check made there would wrongly
// switch the mode on.
TEST_F(SessionTest, WholePageModeFollowsTheBytesReceived) {
  uint8_t out[18];
  std::memcpy(out, "RDSPC", 5);  // stale bytes in the caller's buffer
  reader.version = "RDS";
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  EXPECT_FALSE(process_values().whole_page_mode);
  reader.version = "RDSPC 2.10";
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  EXPECT_TRUE(process_values().whole_page_mode);
  reader.version = "OTHER 1.00";
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  EXPECT_TRUE(process_values().whole_page_mode);  // on for good
}

// The text has 19 characters and its terminator sits at index 19, so a caller needs 20 bytes. The
// untouched byte at index 20 shows that nothing is written beyond them.
TEST_F(SessionTest, LibraryVersionNeedsNoReader) {
  char out[24];
  std::memset(out, 0x7F, sizeof out);
  EXPECT_EQ(lib_ver(out), 0);
  EXPECT_STREQ(out, "RDP###DRVSFT-V9.40B");
  EXPECT_EQ(out[20], 0x7F);
}

struct StateCase {
  uint8_t reported;
  int16_t state;
};

// A missing card is a success with state 0, although the reader reports it as a status. With a
// card in place 0 and 3 pass through, and the other reported values tried, 1, 7 and 0xFF, come out
// as 1.
TEST_F(SessionTest, CardStateNumbers) {
  insert(nullptr);
  int16_t state = -1;
  ASSERT_EQ(get_status0(handle, &state), 0);  // no card: status 0x86
  EXPECT_EQ(state, 0);

  // The model does nothing of its own. It is there so that a card is present and the reader
  // answers with card_state.
  class AnyCard : public sim::CardModel {
    std::string name() const override { return "any"; }
    sim::CardReply handle(const sim::CardRequest&) override { return {}; }
  };
  insert(std::make_unique<AnyCard>());
  for (const StateCase c : {StateCase{0, 0}, {1, 1}, {3, 3}, {7, 1}, {0xFF, 1}}) {
    reader.card_state = c.reported;
    ASSERT_EQ(get_status0(handle, &state), 0);
    EXPECT_EQ(state, c.state) << int(c.reported);
  }
  EXPECT_EQ(frames().back(), hex("AA B9 00 05 80 00 00 00 00 96"));
}

// A request gets three tries when the link fails: two silent replies are survived, three end in
// kTimeout. A status sent by the reader is an answer, so get_status0 returns it after one request,
// while get_status repeats the request for it as well.
TEST_F(SessionTest, CardStateRetriesLinkFailuresButNotReaderStatuses) {
  int16_t state = 9;
  sim::Fault silent;
  silent.kind = sim::Fault::Kind::kSilent;
  silent.times = 2;
  reader.inject(silent);
  EXPECT_EQ(get_status0(handle, &state), 0);
  EXPECT_EQ(frames().size(), 3u);

  reader.clear_requests();
  silent.times = 3;
  reader.inject(silent);
  EXPECT_EQ(get_status0(handle, &state), status::kTimeout);
  EXPECT_EQ(frames().size(), 3u);

  reader.clear_requests();
  sim::Fault bad;
  bad.kind = sim::Fault::Kind::kStatus;
  bad.status = 0x81;
  // The fault has to outlast one request, because it is met again by the three requests of
  // get_status below.
  bad.times = -1;
  reader.inject(bad);
  state = 9;
  EXPECT_EQ(get_status0(handle, &state), status::kWriteFailed);  // -0x81
  EXPECT_EQ(frames().size(), 1u);
  // A failed call leaves the caller's value alone.
  EXPECT_EQ(state, 9);
  reader.clear_requests();
  EXPECT_EQ(get_status(handle, &state), status::kWriteFailed);
  EXPECT_EQ(frames().size(), 3u);
}

TEST_F(SessionTest, CardStateTakesOnlyAWholeReplyAsTheReadersAnswer) {
  insert(nullptr);  // answered with the no-card status 0x86
  // The first no-card reply has a bad check byte, or stops after its
  // status byte: a link failure, tried again, not "no card".
  for (const auto kind : {sim::Fault::Kind::kBadCheck, sim::Fault::Kind::kTruncate}) {
    SCOPED_TRACE(static_cast<int>(kind));
    reader.clear_requests();
    sim::Fault fault;
    fault.kind = kind;
    // Two bytes are the start byte and the status byte, so the cut reply does show 0x86 but lacks
    // the check byte that would confirm it.
    fault.keep = 2;
    reader.inject(fault);
    int16_t state = 9;
    EXPECT_EQ(get_status0(handle, &state), status::kOk);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(frames().size(), 2u);
  }
}

// The open count proves that the port was really closed, and the second exit on the same handle
// then finds no link. The numbers 6666 and 8888 are accepted with 0, though this test opens no
// port under them.
TEST_F(SessionTest, ExitClosesSerialPortsOnly) {
  const int open = os.open_port_count();
  EXPECT_EQ(ic_exit(handle), 0);
  EXPECT_EQ(os.open_port_count(), open - 1);
  EXPECT_EQ(ic_exit(handle), status::kNoLink);  // already closed
  EXPECT_EQ(ic_exit(6666), 0);
  EXPECT_EQ(ic_exit(8888), 0);
  process_values().link_kind = 1;
  EXPECT_EQ(ic_exit(platform::kInvalidHandle), status::kNoLink);
}

}  // namespace
}  // namespace yurn::testing
