// SPDX-License-Identifier: MIT
// AT45D041 flash: argument checks, the probe, cutting in both modes, every
// retry count at its limit and one past it, and the whole-page comparison.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/cards/flash_models.h"
#include "sim_fixture.h"
#include "state/process_values.h"
#include "util/status.h"

namespace yurn::testing {
namespace {

using sim::Fault;

// AA 77 00 05 6E 00 00 00 00 and its check byte.
const Bytes kStatusRequest = hex("AA 77 00 05 6E 00 00 00 00 B6");
// The status requests that srd_45d041 and swr_45d041 send ahead of their first piece when
// whole-page mode is off. The tests use it both as the index of the first transfer frame and as
// the number of exchanges a fault must let pass.
constexpr size_t kProbeRequests = 4;
// 2048 pages of 264 bytes, 540672 in all. That is more than an int16_t holds, so counts are
// int32_t while page and offset stay int16_t.
constexpr int32_t kChipBytes = 2048 * 264;

// Starts each test with a fresh AT45D041 model in the reader. card_ doesn't own the model, so
// card() must not be used once a test has put in another card.
class At45d041Test : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    auto model = std::make_unique<sim::At45d041Model>();
    // The raw pointer has to be taken before the move, which leaves model null.
    card_ = model.get();
    insert(std::move(model));
  }
  sim::At45d041Model& card() { return *card_; }
  // Makes srd_45d041 and swr_45d041 send up to a page per request with no probe. Read_45 and
  // Write_45 work that way without this switch.
  void whole_page_mode() { process_values().whole_page_mode = true; }
  // The first nine bytes (header and address field) of request i.
  Bytes head(size_t i) const { return Bytes(frames().at(i).begin(), frames().at(i).begin() + 9); }
  // after is the number of exchanges let through, counted from this call, and times is how many in
  // a row then fail. Two faults set together therefore count from the same point.
  void inject(Fault::Kind kind, int after, int times, uint8_t status = 0) {
    reader.inject(Fault{.kind = kind, .status = status, .after = after, .times = times});
  }
  uint32_t elapsed_since(uint32_t start) const { return os.now() - start; }

 private:
  sim::At45d041Model* card_ = nullptr;
};

using Fn = int16_t (*)(int32_t, int16_t, int16_t, int32_t, uint8_t*);
using WriteFn = int16_t (*)(int32_t, int16_t, int16_t, int32_t, const uint8_t*);

// The case {5000, 0, 0} fixes the order of the checks: page and count are both bad, and the count
// is reported. {2047, 263, 2} starts on the last byte of the chip, so its second byte runs past
// the end.
TEST_F(At45d041Test, ArgumentsAreCheckedCountFirstBeforeAnythingIsSent) {
  std::vector<uint8_t> buffer(16);
  struct Case {
    int16_t page, offset;
    int32_t count;
    int16_t expected;
  };
  const Case cases[] = {
      {2047, 263, 2, status::kBadLength},  {2048, 0, 1, status::kBadAddress}, {0, 264, 1, status::kBadAddress},
      {-1, 0, 1, status::kBadAddress},     {0, -1, 1, status::kBadAddress},  {5000, 0, 0, status::kBadLength},
      {0, 0, -3, status::kBadLength},      {0, 0, kChipBytes + 1, status::kBadLength},
  };
  const std::array<Fn, 2> reads{srd_45d041, Read_45};
  const std::array<WriteFn, 2> writes{swr_45d041, Write_45};
  std::vector<CallCase> calls;
  for (const Case& c : cases) {
    // c and read are captured by value because the calls run after both loops have ended. buffer
    // outlives them and can stay a reference.
    for (Fn read : reads) calls.push_back({"read", [&, c, read](int32_t h) { return read(h, c.page, c.offset, c.count, buffer.data()); }, c.expected});
    for (WriteFn write : writes) calls.push_back({"write", [&, c, write](int32_t h) { return write(h, c.page, c.offset, c.count, buffer.data()); }, c.expected});
  }
  expect_refused_before_sending(*this, calls);
  EXPECT_EQ(srd_45d041(handle, 2047, 263, 1, buffer.data()), status::kOk);
  // The accepted one-byte read of the last cell has sent frames, which would spoil the next check
  // that nothing is sent.
  reader.clear_requests();
  // Every other argument is in range here, up to a whole chip for Read_45, so only the null
  // pointer can cause the refusal.
  const CallCase null_buffers[] = {
      {"srd_45d041", [](int32_t h) { return srd_45d041(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"swr_45d041", [](int32_t h) { return swr_45d041(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"Read_45", [](int32_t h) { return Read_45(h, 0, 0, kChipBytes, nullptr); }, status::kNullBuffer},
      {"Write_45", [](int32_t h) { return Write_45(h, 0, 0, 1, nullptr); }, status::kNullBuffer},
      {"rdstrg_45d041", [](int32_t h) { return rdstrg_45d041(h, nullptr); }, status::kNullBuffer},
  };
  expect_refused_before_sending(*this, null_buffers);
}

TEST_F(At45d041Test, ProbeSendsFourStatusRequestsBeforeTheFirstPiece) {
  uint8_t byte = 0;
  ASSERT_EQ(srd_45d041(handle, 3, 7, 1, &byte), status::kOk);
  ASSERT_EQ(frames().size(), kProbeRequests + 1);
  for (size_t i = 0; i < kProbeRequests; ++i) EXPECT_EQ(frames()[i], kStatusRequest);
  EXPECT_EQ(frames()[4], hex("AA 61 00 07 6E 00 03 00 07 00 01 A7"));
}

TEST_F(At45d041Test, ACardReadingFFOrZeroFailsTheProbeWithNoTransfer) {
  for (const uint8_t value : {uint8_t{0xFF}, uint8_t{0x00}}) {
    card().set_status_register(value);
    uint8_t byte = 0x5A;
    reader.clear_requests();
    EXPECT_EQ(srd_45d041(handle, 0, 0, 1, &byte), status::kReadFailed);
    // Three rounds of the four status requests, and no read request after them.
    EXPECT_EQ(frames().size(), 12u);
    for (const Bytes& frame : frames()) EXPECT_EQ(frame, kStatusRequest);
    EXPECT_EQ(swr_45d041(handle, 0, 0, 1, &byte), status::kWriteFailed);
    EXPECT_EQ(chk_45d041(handle), status::kNotThisCard);
    // The refused write offered 0x5A or whatever the failed read left in byte. The cell must still
    // hold its erased value.
    EXPECT_EQ(card().cells()[0], 0xFF);
  }
}

TEST_F(At45d041Test, StatusRegisterIsTheFourthOfFourReplies) {
  card().set_status_register(0x9A);
  uint8_t value = 0;
  EXPECT_EQ(rdstrg_45d041(handle, &value), status::kOk);
  EXPECT_EQ(value, 0x9A);
  EXPECT_EQ(frames().size(), 4u);
  reader.clear_requests();
  EXPECT_EQ(chk_45d041(handle), status::kOk);
  EXPECT_EQ(frames().size(), 4u);
  // A failed exchange is returned at once, the byte untouched.
  value = 0x11;
  // Two replies pass and the third fails, so the call ends before it has a fourth reply to store.
  inject(Fault::Kind::kStatus, 2, 1, 0x21);
  EXPECT_EQ(rdstrg_45d041(handle, &value), -0x21);
  EXPECT_EQ(value, 0x11);
}

TEST_F(At45d041Test, AnotherCardIsNotAnAt45d041) {
  reader.insert_card(sim::make_card("at24c64"));
  EXPECT_EQ(chk_45d041(handle), status::kNotThisCard);
}

// Page 5 has 264 - 200 = 64 bytes left, which make the first piece. The other 236 go to page 6 as
// 144 and 92. The length field counts five bytes of card type and address plus the data: 64 + 5 =
// 0x45, 144 + 5 = 0x95, 92 + 5 = 0x61.
TEST_F(At45d041Test, PiecewiseWriteCutsAtPageEndsAndAt144Bytes) {
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(swr_45d041(handle, 5, 200, 300, data.data()), status::kOk);
  ASSERT_EQ(frames().size(), kProbeRequests + 3);
  EXPECT_EQ(head(4), hex("AA 60 00 45 6E 00 05 00 C8"));
  EXPECT_EQ(frames()[4].size(), 9u + 64 + 1);
  EXPECT_EQ(head(5), hex("AA 60 00 95 6E 00 06 00 00"));
  EXPECT_EQ(frames()[5].size(), 9u + 144 + 1);
  EXPECT_EQ(head(6), hex("AA 60 00 61 6E 00 06 00 90"));
  EXPECT_EQ(frames()[6].size(), 9u + 92 + 1);
  // The last byte is the XOR of all those before it, so a whole frame XORs to zero.
  for (size_t i = 4; i < 7; ++i) EXPECT_EQ(xor_of(frames()[i]), 0);
  const auto& cells = card().cells();
  EXPECT_TRUE(std::equal(data.begin(), data.end(), cells.begin() + 5 * 264 + 200));
}

// The same 300 bytes as in the piecewise test now take two frames, since only the page end cuts
// them: 64 bytes, then 236, with length 236 + 5 = 0xF1.
TEST_F(At45d041Test, WholePageWriteSendsUpToAPagePerRequestWithoutProbe) {
  whole_page_mode();
  std::vector<uint8_t> data(300, 0x3C);
  ASSERT_EQ(swr_45d041(handle, 5, 200, 300, data.data()), status::kOk);
  ASSERT_EQ(frames().size(), 2u);
  EXPECT_EQ(head(0), hex("AA 60 00 45 6E 00 05 00 C8"));
  EXPECT_EQ(head(1), hex("AA 60 00 F1 6E 00 06 00 00"));
  EXPECT_EQ(frames()[1].size(), 9u + 236 + 1);
  EXPECT_EQ(card().cells()[6 * 264 + 235], 0x3C);
}

// Piecewise, each page takes two requests, 144 and 120 bytes, which gives 4096. In whole-page mode
// each page is one request of 264 bytes sent twice, so the count is again 4096 and the last two
// frames are equal.
TEST_F(At45d041Test, AWholeChipInBothModes) {
  std::vector<uint8_t> out(kChipBytes);
  card().cells()[kChipBytes - 1] = 0x42;
  ASSERT_EQ(srd_45d041(handle, 0, 0, kChipBytes, out.data()), status::kOk);
  ASSERT_EQ(frames().size(), kProbeRequests + 4096);
  EXPECT_EQ(frames().back(), hex("AA 61 00 07 6E 07 FF 00 90 00 78 B2"));
  EXPECT_EQ(out.back(), 0x42);
  reader.clear_requests();
  whole_page_mode();
  ASSERT_EQ(srd_45d041(handle, 0, 0, kChipBytes, out.data()), status::kOk);
  ASSERT_EQ(frames().size(), 2u * 2048);
  EXPECT_EQ(frames()[4094], hex("AA 61 00 07 6E 07 FF 00 00 01 08 53"));
  EXPECT_EQ(frames()[4095], frames()[4094]);
  EXPECT_EQ(out.back(), 0x42);
}

// ---- retries ----

TEST_F(At45d041Test, PiecewiseLinkFailuresAreResentTenTimesAfter300ms) {
  std::vector<uint8_t> out(264);
  struct Case {
    int failures;
    int16_t expected;
  };
  for (const Case c : {Case{10, status::kOk}, Case{11, status::kBadCheckByte}}) {
    SCOPED_TRACE(c.failures);
    reader.clear_requests();
    inject(Fault::Kind::kBadCheck, static_cast<int>(kProbeRequests), c.failures);
    const uint32_t start = os.now();
    EXPECT_EQ(srd_45d041(handle, 0, 0, 264, out.data()), c.expected);
    const bool done = c.expected == status::kOk;
    EXPECT_EQ(frames().size(), kProbeRequests + 11 + (done ? 1 : 0));
    EXPECT_EQ(elapsed_since(start), 300u * 10);
  }
}

// The first piece uses exchanges 4 to 14, ten failures and a success, so the second fault starts
// at 15. A count shared by both pieces would run out on the second one.
TEST_F(At45d041Test, RetryCountsStartAgainForEachPiece) {
  std::vector<uint8_t> out(264);
  inject(Fault::Kind::kBadCheck, static_cast<int>(kProbeRequests), 10);
  inject(Fault::Kind::kBadCheck, static_cast<int>(kProbeRequests) + 11, 10);
  EXPECT_EQ(srd_45d041(handle, 0, 0, 264, out.data()), status::kOk);
  EXPECT_EQ(frames().size(), kProbeRequests + 22);
}

TEST_F(At45d041Test, PiecewiseBusyWriteIsResentThreeTimes) {
  std::vector<uint8_t> data(10, 0x77);
  struct Case {
    int busy;
    int16_t expected;
    uint32_t waited;
  };
  // Four busy answers use up the first send and its three repeats. The wait stays at 3 * 300 = 900
  // because the call gives up without waiting again.
  for (const Case c : {Case{3, status::kOk, 900}, Case{4, status::kReaderBusy94, 900}}) {
    SCOPED_TRACE(c.busy);
    card().answer_busy(c.busy);
    const uint32_t start = os.now();
    EXPECT_EQ(swr_45d041(handle, 0, 0, 10, data.data()), c.expected);
    EXPECT_EQ(elapsed_since(start), c.waited);
    card().answer_busy(0);
  }
  // Busy and link failures are counted apart: 3 busy and 10 link repeats pass.
  card().answer_busy(3);
  // The link failures begin after the four status requests and the three busy answers, so the same
  // piece meets both kinds before it succeeds.
  inject(Fault::Kind::kBadCheck, static_cast<int>(kProbeRequests) + 3, 10);
  EXPECT_EQ(swr_45d041(handle, 1, 0, 10, data.data()), status::kOk);
  EXPECT_EQ(card().cells()[264], 0x77);
}

TEST_F(At45d041Test, AnyOtherStatusEndsTheCallAtOnce) {
  std::vector<uint8_t> data(10);
  inject(Fault::Kind::kStatus, static_cast<int>(kProbeRequests), 1, 0x95);
  const uint32_t start = os.now();
  EXPECT_EQ(swr_45d041(handle, 0, 0, 10, data.data()), -0x95);
  EXPECT_EQ(elapsed_since(start), 0u);
  // A busy read is not resent.
  reader.clear_requests();
  inject(Fault::Kind::kStatus, static_cast<int>(kProbeRequests), 1, 0x94);
  EXPECT_EQ(srd_45d041(handle, 0, 0, 10, data.data()), status::kReaderBusy94);
  EXPECT_EQ(frames().size(), kProbeRequests + 1);
}

// Three failures and a success, or four failures, both make four frames. Status 0x10 is repeated
// here, whereas a piecewise transfer ends at once on a status other than busy.
TEST_F(At45d041Test, WholePageAllowsFourAttemptsWithoutWaiting) {
  std::vector<uint8_t> data(10);
  struct Case {
    Fault::Kind kind;
    int failures;
    int16_t expected;
  };
  const Case cases[] = {
      {Fault::Kind::kStatus, 3, status::kOk},
      {Fault::Kind::kStatus, 4, -0x10},
      {Fault::Kind::kBadCheck, 3, status::kOk},
      {Fault::Kind::kBadCheck, 4, status::kBadCheckByte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    reader.clear_requests();
    inject(c.kind, 0, c.failures, 0x10);
    const uint32_t start = os.now();
    EXPECT_EQ(Write_45(handle, 0, 0, 10, data.data()), c.expected);
    EXPECT_EQ(elapsed_since(start), 0u);
    EXPECT_EQ(frames().size(), 4u);
  }
  // Each exchange of a read has its own four attempts; the next piece too.
  reader.clear_requests();
  // The read splits into 64 and 236 bytes, each asked for twice, so there are four exchanges. The
  // first three fail three times each before passing and the fourth passes at once: 4 + 4 + 4 + 1
  // = 13 frames. Six failures fall within the first piece, more than one shared limit of four
  // attempts would allow.
  inject(Fault::Kind::kStatus, 0, 3, 0x10);
  inject(Fault::Kind::kStatus, 4, 3, 0x10);
  inject(Fault::Kind::kStatus, 8, 3, 0x10);
  std::vector<uint8_t> out(300);
  EXPECT_EQ(Read_45(handle, 0, 200, 300, out.data()), status::kOk);
  EXPECT_EQ(frames().size(), 4u + 4 + 4 + 1);
}

// Every second read answers with one byte changed.
class UnsteadyFlash : public sim::At45d041Model {
 public:
  sim::CardReply handle(const sim::CardRequest& request) override {
    sim::CardReply reply = At45d041Model::handle(request);
    // The order of the conditions matters: reads_ must advance on every read request, including
    // those still inside steady_reads_, or the even count would shift. With steady_reads_ at 2,
    // read 4 is the first one changed.
    if (request.command == 0x61 && ++reads_ % 2 == 0 && reads_ > steady_reads_) reply.data[0] ^= 0x01;
    return reply;
  }
  // How many reads from the start are answered unchanged. A test sets it before handing the model
  // over.
  int steady_reads_ = 0;

 private:
  int reads_ = 0;
};

// Reads 1 and 2 agree and fill out[0] to out[263]. Reads 3 and 4 of the second piece differ, which
// ends the call without a repeat, and out[264] keeps its initial 0 because nothing of that piece
// is stored.
TEST_F(At45d041Test, WholePageReadWhoseRepliesDifferFailsWithEarlierPiecesDone) {
  auto model = std::make_unique<UnsteadyFlash>();
  model->steady_reads_ = 2;  // the first piece reads the same twice
  model->cells()[0] = 0xAB;
  insert(std::move(model));
  std::vector<uint8_t> out(300, 0);
  EXPECT_EQ(Read_45(handle, 0, 0, 300, out.data()), status::kReadFailed);
  EXPECT_EQ(frames().size(), 4u);
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(out[264], 0);
}

// A well-formed reply carrying other data passes every frame check: only
// the whole-page read's comparison of its two replies can catch it.
TEST_F(At45d041Test, OtherDataInAWellFormedReplyIsCaughtWhereTheTwoRepliesAreCompared) {
  card().cells()[0] = 0x3C;
  // The altered reply is first the earlier and then the later of the pair, so the comparison has
  // to notice either. Two frames show that a mismatch isn't tried again.
  for (const int reply : {0, 1}) {
    SCOPED_TRACE(reply);
    uint8_t byte = 0;
    reader.clear_requests();
    inject(Fault::Kind::kOtherData, reply, 1);
    EXPECT_EQ(Read_45(handle, 0, 0, 1, &byte), status::kReadFailed);
    EXPECT_EQ(frames().size(), 2u);
  }
  // The piecewise read makes no comparison: the other data come through.
  uint8_t byte = 0;
  // The fault skips the four status requests and hits the only data reply. The caller gets 0xC3,
  // the complement of the stored 0x3C, with status kOk.
  inject(Fault::Kind::kOtherData, static_cast<int>(kProbeRequests), 1);
  EXPECT_EQ(srd_45d041(handle, 0, 0, 1, &byte), status::kOk);
  EXPECT_EQ(byte, 0xC3);
}

}  // namespace
}  // namespace yurn::testing
