// SPDX-License-Identifier: MIT
// The AT88SC1608 and AT88SC153 probes against both card models, and an
// application's whole authentication road on each card: reset, read the
// challenge, run the cipher, hand over the result, read the guarded zone.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/trace.h"
#include "sim/cards/at88sc153_model.h"
#include "sim/cards/at88sc1608_model.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

// Both card families run through the same steps, with tables of function pointers and offsets
// carrying what differs. The probe tests cross models, answers to reset and probes. The
// authentication tests put secrets into a model, guard zone 1, reset, read the challenge, run
// SetInit and then Authenticate, and send the 16 bytes before reading the zone. The cipher state
// between those two calls is process-wide, so nothing else may use it in between. The trace tests
// install a process-wide hook and must take it out again.
const sim::auth::Block kSecret1{0x53, 0x45, 0x43, 0x52, 0x45, 0x54, 0x20, 0x31};
const sim::auth::Block kSecret2{0x9E, 0x37, 0x79, 0xB9, 0x7F, 0x4A, 0x7C, 0x15};

struct Probe {
  const char* name;
  int16_t (*run)(int32_t);
  const char* reset_frame;
  // The two answers differ only in their last byte, A0 against A1, so a probe that compared fewer
  // than four bytes would accept both cards.
  sim::auth::Answer own_answer;
};

const Probe kProbes[] = {
    {"chk_1608", chk_1608, "AA 63 00 07 74 00 00 00 00 00 04 BE", {0x2C, 0xAA, 0x55, 0xA0}},
    {"chk_153", chk_153, "AA 63 00 07 75 00 00 00 00 00 04 BF", {0x2C, 0xAA, 0x55, 0xA1}},
};

class AuthCardProbeTest : public SimFixture {};

TEST_F(AuthCardProbeTest, EachProbeKnowsItsOwnAnswerToReset) {
  struct ModelCase {
    const char* model;
    std::function<std::unique_ptr<sim::auth::AuthCardModel>()> make;
  };
  const ModelCase models[] = {
      {"at88sc1608", [] { return std::make_unique<sim::At88sc1608Model>(); }},
      {"at88sc153", [] { return std::make_unique<sim::At88sc153Model>(); }},
  };
  for (const ModelCase& model : models) {
    // Two models, two answers and two probes make eight combinations. They show that the four
    // answer bytes decide the result, whichever model gives them.
    for (const Probe& answer_of : kProbes) {  // the model answers as this card would
      for (const Probe& probe : kProbes) {
        SCOPED_TRACE(::testing::Message() << probe.name << " on " << model.model << " answering as "
                                          << answer_of.name);
        auto card = model.make();
        // Has to come before insert, which takes over the pointer and leaves card empty.
        card->set_answer(answer_of.own_answer);
        insert(std::move(card));
        reader.clear_requests();
        // Compares addresses, not contents. It works because both loops walk kProbes by reference;
        // a loop variable held by value would never be equal.
        EXPECT_EQ(probe.run(handle), &probe == &answer_of ? status::kOk : status::kNotThisCard);
        ASSERT_EQ(frames().size(), 1u);
        EXPECT_EQ(frames()[0], hex(probe.reset_frame));
      }
    }
  }
}

// A failed request is not passed on as it is by the AT88SC101 to 1604 probes: an error status,
// silence, an empty reader and a foreign card all give kNotThisCard.
TEST_F(AuthCardProbeTest, AFailedResetMeansAnotherCard) {
  for (const Probe& probe : kProbes) {
    SCOPED_TRACE(probe.name);
    insert(std::make_unique<sim::At88sc1608Model>());
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kStatus, .status = 0x99});
    EXPECT_EQ(probe.run(handle), status::kNotThisCard);
    reader.inject(sim::Fault{.kind = sim::Fault::Kind::kSilent});
    EXPECT_EQ(probe.run(handle), status::kNotThisCard);
    reader.remove_card();
    EXPECT_EQ(probe.run(handle), status::kNotThisCard);
    insert(sim::make_card("sle4442"));
    EXPECT_EQ(probe.run(handle), status::kNotThisCard);
  }
}

// What differs between the two cards on the application's road.
struct Road {
  const char* card;
  std::function<std::unique_ptr<sim::auth::AuthCardModel>()> make;
  // Offset of the eight challenge bytes in the configuration memory, as read_config expects it.
  size_t challenge;
  int16_t (*reset)(int32_t, int16_t, uint8_t*);
  int16_t (*read_config)(int32_t, int16_t, int16_t, uint8_t*);
  int16_t (*write_access)(int32_t, int16_t, int16_t, const uint8_t*);
  int16_t (*init_auth)(int32_t, int16_t, const uint8_t*);
  int16_t (*read)(int32_t, int16_t, int16_t, int16_t, uint8_t*);
  // Index into the model's config(), used to look at the counter directly, without a request to
  // the card.
  size_t authentication_counter;
  size_t zone1_start;  // in the model's user memory
};

// The last number in each row turns a zone address into a model address: byte 0 of zone 1 is byte
// 256 of the 1608's memory and byte 64 of the 153's.
const Road kRoads[] = {
    {"at88sc1608", [] { return std::make_unique<sim::At88sc1608Model>(); }, sim::At88sc1608Model::kChallenge,
     reset_1608, srdconfig_1608, wac_1608, init_auth_1608, srd_1608, sim::At88sc1608Model::kAuthenticationCounter, 256},
    {"at88sc153", [] { return std::make_unique<sim::At88sc153Model>(); }, sim::At88sc153Model::kChallenge,
     reset_153, srdconfig_153, wac_153, init_auth_153, srd_153, sim::At88sc153Model::kAuthenticationCounter, 64},
};

class AuthenticationRoadTest : public SimFixture {
 protected:
  // Guards zone 1 with authentication, then resets the card as an
  // application starts.
  sim::auth::AuthCardModel& start(const Road& road) {
    auto model = road.make();
    model->set_secrets(kSecret1, kSecret2);
    // Taken before the move. Only the pointer changes hands, so the reference still names the
    // model after insert, for as long as that card stays in.
    sim::auth::AuthCardModel& card = *model;
    insert(std::move(model));
    const uint8_t guarded = sim::auth::kNeedsAuthentication;
    EXPECT_EQ(road.write_access(handle, 1, 1, &guarded), 0);
    uint8_t answer[4] = {};
    EXPECT_EQ(road.reset(handle, 4, answer), 0);
    return card;
  }

  // Reads the challenge and computes the 16 bytes with the given secrets.
  std::array<uint8_t, 16> respond(const Road& road, const sim::auth::Block& secret1) {
    // The challenge must be read after the last reset, since each reset draws a new one and makes
    // an older response useless.
    uint8_t challenge[8] = {};
    EXPECT_EQ(road.read_config(handle, static_cast<int16_t>(road.challenge), 8, challenge), 0);
    std::array<uint8_t, 16> response{};
    EXPECT_EQ(SetInit(secret1.data(), kSecret2.data(), challenge), 0);
    // The two eight-byte results land one behind the other, giving the 16 bytes that init_auth
    // sends.
    EXPECT_EQ(Authenticate(response.data(), response.data() + 8), 0);
    return response;
  }
};

TEST_F(AuthenticationRoadTest, TheRightSecretsOpenTheGuardedZone) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.card);
    sim::auth::AuthCardModel& card = start(road);
    // Written straight into the model, past the guard on zone 1, so the later read has a known
    // value to find.
    card.memory()[road.zone1_start] = 0x42;
    uint8_t byte = 0;
    // The exports return a refusing card status negated. This read also proves that the guard is
    // on before authentication opens the zone.
    EXPECT_EQ(road.read(handle, 1, 0, 1, &byte), -sim::auth::kStatusRefused);
    const std::array<uint8_t, 16> response = respond(road, kSecret1);
    ASSERT_EQ(road.init_auth(handle, 16, response.data()), 0);
    ASSERT_EQ(road.read(handle, 1, 0, 1, &byte), 0);
    EXPECT_EQ(byte, 0x42);
    // A reset draws another challenge: the old answer no longer opens the zone.
    uint8_t answer[4] = {};
    ASSERT_EQ(road.reset(handle, 4, answer), 0);
    EXPECT_EQ(road.init_auth(handle, 16, response.data()), -sim::auth::kStatusRefused);
    EXPECT_EQ(road.read(handle, 1, 0, 1, &byte), -sim::auth::kStatusRefused);
  }
}

TEST_F(AuthenticationRoadTest, AWrongSecretIsRefusedAndSpendsAnAttempt) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.card);
    sim::auth::AuthCardModel& card = start(road);
    sim::auth::Block wrong = kSecret1;
    // Flips a single bit, 0x31 to 0x30, so even the closest wrong secret has to fail.
    wrong[7] ^= 0x01;
    const std::array<uint8_t, 16> response = respond(road, wrong);
    EXPECT_EQ(road.init_auth(handle, 16, response.data()), -sim::auth::kStatusRefused);
    EXPECT_FALSE(card.authenticated());
    // 0xFE is a byte of ones with its lowest bit cleared: one failed attempt has been marked.
    EXPECT_EQ(card.config()[road.authentication_counter], 0xFE);
    uint8_t byte = 0;
    EXPECT_EQ(road.read(handle, 1, 0, 1, &byte), -sim::auth::kStatusRefused);
  }
  // The loop leaves its last card in the reader, so this read depends on the 153 being the last
  // row of kRoads.
  uint8_t counter = 0;
  ASSERT_EQ(rautht_153(handle, 1, &counter), 0);
  EXPECT_EQ(counter, 0xFE);
}

// Trace callback: context is the vector to fill, and the line is copied into a string, so it need
// not outlive the call.
void collect(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

class AuthCardTraceTest : public SimFixture {
 protected:
  void TearDown() override {
    // Clears the hook even if a traced call left by an exception. The hook holds the address of a
    // local vector in traced, which would be gone by then.
    link::set_trace(nullptr, nullptr);
    SimFixture::TearDown();
  }
  // The trace lines of one call.
  std::vector<std::string> traced(const std::function<void()>& call) {
    std::vector<std::string> lines;
    link::set_trace(collect, &lines);
    call();
    link::set_trace(nullptr, nullptr);
    return lines;
  }
};

// Passwords and the authentication bytes, sent or read back, are masked.
TEST_F(AuthCardTraceTest, PasswordsAndAuthenticationBytesAreMasked) {
  insert(std::make_unique<sim::At88sc153Model>());
  const uint8_t secret[16] = {0x11, 0x22, 0x33, 0x11, 0x22, 0x33, 0x11, 0x22, 0x33};
  uint8_t out[3] = {};
  const std::function<void()> calls[] = {
      [&] { csc_1608(handle, 0, 3, 0, secret); },
      [&] { csc_153(handle, 1, 1, 3, secret); },
      [&] { wsc_153(handle, 0, 0, 3, secret); },
      [&] { init_auth_1608(handle, 16, secret); },
      [&] { init_auth_153(handle, 16, secret); },
  };
  // Statuses are ignored and the 1608 calls run with a 153 in the reader, because only the
  // outgoing line, lines[0], is examined.
  for (const auto& call : calls) {
    const std::vector<std::string> lines = traced(call);
    ASSERT_FALSE(lines.empty());
    // Four masks for a three-byte password: the fourth hides the check byte, which would otherwise
    // give away the XOR of the hidden bytes.
    EXPECT_NE(lines[0].find(" ** ** ** **"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("11 22 33"), std::string::npos) << lines[0];
  }
  std::vector<std::string> lines = traced([&] { rsc_153(handle, 0, 0, 3, out); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("<< 55 00 00 03 ** ** ** **"), std::string::npos) << lines[1];
  // The counterpart to the masked read: ordinary configuration bytes have to stay readable in the
  // trace.
  lines = traced([&] { srdconfig_153(handle, 12, 3, out); });  // the access registers
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("<< 55 00 00 03 00 00 00"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace yurn::testing
