// SPDX-License-Identifier: MIT
#include <memory>

#include "sim/card_catalog.h"
#include "sim/cards/sle4404_model.h"
#include "sim/cards/sle4406_model.h"
#include "sim/cards/sle4428_model.h"
#include "sim/cards/sle4442_model.h"

namespace yurn::sim {

namespace {

// Fills the card catalog with factories for the SLE models, one entry per card name. factory()
// returns a closure that builds a new model on each call, so two cards made from one entry share
// no state.
template <typename Model, typename... Args>
CardFactory factory(Args... args) {
  // The arguments are captured by copy because the closure outlives this call.
  return [=] { return std::unique_ptr<CardModel>(std::make_unique<Model>(args...)); };
}

}  // namespace

void add_sle_cards(CardCatalog& catalog) {
  // For the models with a Kind, the key equals what name() returns for that kind; keep the two in
  // step.
  catalog["sle4442"] = factory<Sle4442Model>(Sle4442Model::Kind::kSle4442);
  catalog["sle4432"] = factory<Sle4442Model>(Sle4442Model::Kind::kSle4432);
  catalog["2042"] = factory<Sle4442Model>(Sle4442Model::Kind::k2042);
  catalog["sle4428"] = factory<Sle4428Model>(Sle4428Model::Kind::kSle4428);
  catalog["sle4418"] = factory<Sle4428Model>(Sle4428Model::Kind::kSle4418);
  catalog["sle4404"] = factory<Sle4404Model>();
  catalog["sle4406"] = factory<Sle4406Model>(Sle4406Model::Kind::kSle4406);
  catalog["sle4436"] = factory<Sle4406Model>(Sle4406Model::Kind::kSle4436);
}

}  // namespace yurn::sim
