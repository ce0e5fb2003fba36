// SPDX-License-Identifier: MIT
// A card test: a session on the virtual reader with one card model
// inserted, the model at hand, and a view of its memory.
//
// The expected frames in the card tests are written out by hand as hex, on
// purpose independent of the library's frame codec: built with the codec,
// a slip in it (a length field, a check byte, an address byte) would land
// in the expectation as well and pass unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "sim/cards/sle_model_kit.h"
#include "sim_fixture.h"

namespace yurn::testing {

// What the SLE models answer to a wrong code or key.
inline constexpr uint8_t kRefused = sim::sle::kStatusRefused;

// Model: the card model; kArguments: what SetUp builds it from.
template <class Model, auto... kArguments>
class CardTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    use(kArguments...);
  }

  // Inserts a fresh model in place of the card in the reader.
  template <class... Arguments>
  Model& use(Arguments&&... arguments) {
    auto model = std::make_unique<Model>(std::forward<Arguments>(arguments)...);
    card_ = model.get();
    insert(std::move(model));
    return *card_;
  }

  Model& card() { return *card_; }

  Bytes memory(size_t from, size_t count) {
    const auto start = card_->memory().begin() + static_cast<std::ptrdiff_t>(from);
    return Bytes(start, start + static_cast<std::ptrdiff_t>(count));
  }

 private:
  Model* card_ = nullptr;
};

}  // namespace yurn::testing
