// SPDX-License-Identifier: MIT
// The frame trace: off until a program installs a writer; then one line per
// request and reply with the clock, the handle, the frame in hex and the
// result; the payloads of secret exchanges masked unless asked for.
#include <array>
#include <string>
#include <vector>

#include "card_test.h"
#include "link/trace.h"
#include "sim/cards/sle4442_model.h"

namespace yurn::testing {
namespace {

using Model = sim::Sle4442Model;

// Checks the frame trace end to end by running real card calls against the simulated reader and
// comparing the text lines they produce. The writer is a plain function, so the fixture's vector
// travels through the context pointer and each traced line is appended to it. Tests install the
// writer themselves, and a request's line precedes its reply's, so index 0 is the request and
// index 1 the reply.
void collect(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

class TraceTest : public CardTest<Model, Model::Kind::kSle4442> {
 protected:
  void TearDown() override {
    // The writer holds a pointer to this fixture's vector, so it must be removed before the
    // fixture is destroyed, or later calls would write through a dangling pointer.
    link::set_trace(nullptr, nullptr);
    CardTest::TearDown();
  }
  void trace(bool show_secrets = false) { link::set_trace(collect, &lines, show_secrets); }
  std::string handle_text() const { return "  handle " + std::to_string(handle) + "  "; }

  std::vector<std::string> lines;
};

TEST_F(TraceTest, OffUntilAWriterIsInstalledAndAfterItIsRemoved) {
  EXPECT_FALSE(link::tracing());
  uint8_t version[10];
  ASSERT_EQ(srd_ver(handle, 10, version), 0);
  trace();
  link::set_trace(nullptr, nullptr);
  ASSERT_EQ(srd_ver(handle, 10, version), 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(TraceTest, EachRequestAndReplyIsOneLineWithClockHandleHexAndResult) {
  trace();
  os.set_now(1234);
  uint8_t version[10];
  ASSERT_EQ(srd_ver(handle, 10, version), 0);
  ASSERT_EQ(lines.size(), 2u);
  // The clock is right-aligned to ten characters. The length 00 07 counts the bytes from 80 to 0A,
  // and 97 is the XOR of all bytes before it.
  EXPECT_EQ(lines[0], "      1234 ms" + handle_text() + ">> AA B0 00 07 80 00 00 00 00 00 0A 97  result 0 (success)");
  EXPECT_NE(lines[1].find(handle_text() + "<< 55 00 00 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("  result 0 (success)"), std::string::npos) << lines[1];
}

TEST_F(TraceTest, FailedRepliesShowTheirResult) {
  struct FailureCase {
    sim::Fault::Kind kind;
    uint8_t status;
    const char* reply;
  };
  // Status 0x86 is 134, reported as -134. A silent reader still yields a second line, with
  // "(none)" in place of the hex.
  const FailureCase cases[] = {
      {sim::Fault::Kind::kStatus, 0x86, "<< 55 86 00 00 D3  result -134 (no card in the reader)"},
      {sim::Fault::Kind::kSilent, 0, "<< (none)  result -132 (reply time-out)"},
  };
  trace();
  for (const FailureCase& c : cases) {
    lines.clear();
    sim::Fault fault;
    fault.kind = c.kind;
    fault.status = c.status;
    reader.inject(fault);
    uint8_t version[10];
    EXPECT_NE(srd_ver(handle, 10, version), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(c.reply), std::string::npos) << lines[1];
  }
}

TEST_F(TraceTest, SecretPayloadsAreMaskedUnlessShown) {
  const std::array<uint8_t, 3> code{0x11, 0x22, 0x33};
  struct SecretCase {
    bool show_secrets;
    const char* request;
  };
  // The check byte is masked too, since with the visible header it would reveal the XOR of the
  // code bytes.
  const SecretCase cases[] = {
      {false, ">> AA 64 00 08 79 00 00 00 00 ** ** ** **  result"},
      {true, ">> AA 64 00 08 79 00 00 00 00 11 22 33 BF  result"},
  };
  for (const SecretCase& c : cases) {
    lines.clear();
    trace(c.show_secrets);
    csc_4442(handle, 3, code.data());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(c.request), std::string::npos) << lines[0];
  }
}

TEST_F(TraceTest, CodesReadBackAreMaskedAndOrdinaryReadsAreNot) {
  trace();
  std::array<uint8_t, 3> code{};
  ASSERT_EQ(rsc_4442(handle, 3, code.data()), 0);
  ASSERT_EQ(lines.size(), 2u);
  // Five masks cover the four data bytes announced by 00 04 plus the check byte; status and length
  // stay readable.
  EXPECT_NE(lines[1].find("<< 55 00 00 04 ** ** ** ** **  result 0"), std::string::npos) << lines[1];
  lines.clear();
  std::array<uint8_t, 1> byte{};
  ASSERT_EQ(srd_4442(handle, 0, 1, byte.data()), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].find("**"), std::string::npos) << lines[1];
  EXPECT_NE(lines[0].find(">> AA 61 00 07 79 00 00 00 00 00 01 B4"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace yurn::testing
