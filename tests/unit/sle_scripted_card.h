// SPDX-License-Identifier: MIT
// A card that answers each command byte with a fixed reply, for the cases
// a real chip would not produce on its own (a card that accepts a code but
// shows other bytes, a short reply). Commands without a reply get status 0
// and no data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/card_model.h"

namespace yurn::testing {

struct ScriptedReply {
  uint8_t command = 0;
  std::vector<uint8_t> data;
  uint8_t status = 0;
};

class ScriptedCard : public sim::CardModel {
 public:
  explicit ScriptedCard(std::initializer_list<ScriptedReply> replies) {
    for (const ScriptedReply& r : replies) replies_[r.command] = sim::CardReply{r.status, r.data};
  }
  std::string name() const override { return "scripted"; }
  sim::CardReply handle(const sim::CardRequest& request) override {
    const auto found = replies_.find(request.command);
    return found == replies_.end() ? sim::CardReply{} : found->second;
  }

 private:
  std::map<uint8_t, sim::CardReply> replies_;
};

inline std::unique_ptr<sim::CardModel> scripted(std::initializer_list<ScriptedReply> replies) {
  return std::make_unique<ScriptedCard>(replies);
}

}  // namespace yurn::testing
