// SPDX-License-Identifier: MIT
// What the AT88SC1608 and AT88SC153 models share: user zones, a
// configuration area, password sets with attempt counters, access
// registers, the answer to reset and the authentication of the host.
//
// The models' own conventions (the library knows none of them):
//
// Access registers. Each zone's register (zones without one are open):
//   bit 0  writing needs the write password of the zone's set presented;
//   bit 1  reading needs the read or the write password of that set;
//   bit 2  reading and writing need the host authenticated first;
//   bits 4..6  the password set (modulo the card's number of sets).
// A refused read or write is answered with kStatusRefused. All registers
// read 0 on a fresh card: every zone open.
//
// Passwords. A presentation names the password by its attempt counter's
// address (the first payload byte) and carries the 3 password bytes
// last. A right password answers 0, sets its counter to FF and opens what
// it guards until the next reset or power-off; a wrong one answers
// kStatusRefused and shifts the counter left by one (FF, FE, FC, ...); a
// counter of 0 locks the password. Fresh passwords are FF FF FF.
//
// Authentication. The card keeps two secret blocks (set_secrets; tests
// choose them) and shows a fresh 8-byte challenge in its configuration
// area, drawn anew at every reset. The host reads the challenge, runs
// SetInit(secret1, secret2, challenge) and Authenticate, and sends out1
// then out2 as the 16 authentication bytes. The card runs the same cipher
// on a state of its own and accepts (0, the authentication counter back
// to FF) or refuses (kStatusRefused, the counter shifted left as a
// password's; at 0 no authentication succeeds any more).
//
// The two cards speak one protocol, so each answers the other's card-type
// byte with its own behaviour (a 153 reset with 0x74 returns the 153's
// answer); requests of other families find the data line undriven.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"
#include "sim/virtual_reader.h"
#include "util/auth_cipher.h"

namespace yurn::sim::auth {

inline constexpr uint8_t kStatusRefused = kStatusCompareMismatch;

inline constexpr uint8_t kWriteNeedsPassword = 0x01;
inline constexpr uint8_t kReadNeedsPassword = 0x02;
inline constexpr uint8_t kNeedsAuthentication = 0x04;
inline constexpr unsigned kSetShift = 4;
inline constexpr uint8_t kSetBits = 0x07;

inline constexpr size_t kAnswerSize = 4;
using Answer = std::array<uint8_t, kAnswerSize>;
using Block = auth_cipher::Block;

// Where a card keeps what the shared behaviour works on.
struct Layout {
  std::string name;
  Answer answer{};
  std::vector<size_t> zone_sizes;
  size_t config_size = 0;
  size_t access_registers = 0;  // configuration address of zone 0's
  size_t registered_zones = 0;  // zones with a register
  size_t password_sets = 0;
  size_t first_counter = 0;     // write password 0's attempt counter
  size_t challenge = 0;         // configuration address of the 8 bytes
  size_t authentication_counter = 0;
};

// A run of the card's memory that a request names.
struct Target {
  bool config = false;
  size_t zone = 0;
  size_t address = 0;
};

class AuthCardModel : public CardModel {
 public:
  explicit AuthCardModel(Layout layout);

  std::string name() const override { return layout_.name; }
  CardReply handle(const CardRequest& request) final;
  void power(bool on) override;

  // For tests to arrange and inspect.
  std::span<uint8_t> memory() { return user_; }
  std::span<uint8_t> config() { return config_; }
  void set_answer(const Answer& answer) { layout_.answer = answer; }
  void set_secrets(const Block& secret1, const Block& secret2);
  bool authenticated() const { return authenticated_; }

 protected:
  // Which memory a read or write names, from its address field.
  virtual Target locate(const CardRequest& request) const = 0;
  // Commands of the card's own; unknown ones get kStatusUnknownCommand.
  virtual CardReply extra_command(const CardRequest& request);

 private:
  CardReply reset();
  CardReply read(const CardRequest& request);
  CardReply write(const CardRequest& request);
  CardReply present(const CardRequest& request);
  CardReply authenticate(const CardRequest& request);
  // The bytes a target and count name, or an empty span past the end.
  std::span<uint8_t> bytes_at(const Target& target, size_t count);
  bool may_access(const Target& target, bool writing) const;
  void draw_challenge();

  Layout layout_;
  std::vector<uint8_t> user_;
  std::vector<size_t> zone_starts_;
  std::vector<uint8_t> config_;
  // Presented passwords by password number (2 * set, + 1 for a read password).
  std::vector<bool> presented_;
  bool authenticated_ = false;
  Block secret1_{};
  Block secret2_{};
  uint32_t challenge_seed_ = 0x2545F491;
};

}  // namespace yurn::sim::auth
