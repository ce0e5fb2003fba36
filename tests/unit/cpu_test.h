// SPDX-License-Identifier: MIT
// A session on the virtual reader with a T=1 CPU card in the main contact,
// SAMs fitted per test, and output buffers with guard bytes that show
// every byte a call writes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "sim/cards/t1_card_model.h"
#include "sim_fixture.h"

namespace yurn::testing {

// The card's 16-byte file, "YURN-SIM FILE 01".
inline const Bytes kFileBytes = hex("59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31");

class CpuTest : public SimFixture {
 public:
  void SetUp() override {
    SimFixture::SetUp();
    insert_fresh_card();
  }

  // A card just out of its reset, in place of the one in the main contact.
  sim::T1CardModel& insert_fresh_card() {
    auto model = std::make_unique<sim::T1CardModel>();
    card_ = model.get();
    insert(std::move(model));
    return *card_;
  }

  sim::T1CardModel& card() { return *card_; }

  sim::T1CardModel& fit_sam(size_t slot, Bytes answer_to_reset = sim::T1CardModel::default_answer_to_reset()) {
    auto model = std::make_unique<sim::T1CardModel>(std::move(answer_to_reset));
    sim::T1CardModel& sam = *model;
    reader.cpu_slots.fit(slot, std::move(model));
    return sam;
  }

  // Silences the replies to requests first .. first + count - 1 (0 is the
  // next one; a negative count: every request from first on).
  void silence(int first, int count) {
    reader.inject({.kind = sim::Fault::Kind::kSilent, .after = first, .times = count});
  }

 private:
  sim::T1CardModel* card_ = nullptr;
};

// An output buffer between two runs of guard bytes.
class Guarded {
 public:
  static constexpr size_t kGuard = 8;
  static constexpr uint8_t kGuardByte = 0xEE;

  explicit Guarded(size_t size) : bytes_(size + 2 * kGuard, kGuardByte) {}

  uint8_t* data() { return bytes_.data() + kGuard; }
  // The first n bytes of the buffer.
  Bytes first(size_t n) const {
    return Bytes(bytes_.begin() + kGuard, bytes_.begin() + static_cast<std::ptrdiff_t>(kGuard + n));
  }
  // Whether nothing at all was written.
  bool untouched() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](uint8_t b) { return b == kGuardByte; });
  }
  // Whether nothing was written past the first n bytes or before the buffer.
  bool written_at_most(size_t n) const {
    const auto is_guard = [](uint8_t b) { return b == kGuardByte; };
    return std::all_of(bytes_.begin(), bytes_.begin() + kGuard, is_guard) &&
           std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(kGuard + n), bytes_.end(), is_guard);
  }

 private:
  Bytes bytes_;
};

}  // namespace yurn::testing
