// SPDX-License-Identifier: MIT
#include "sim/lines/model_view.h"

namespace yurn::sim {

void ModelLineView::sleep_until_ns(uint64_t when) {
  note(Event::kSleep);
  clock_.sleep_until_ns(when);
}

ModelLineView::LineAnswer ModelLineView::queued(int) {
  note(Event::kQueued);
  return model_.queued(clock_.now_ns());
}

ModelLineView::LineAnswer ModelLineView::transmitter_empty(int) {
  note(Event::kTransmitterEmpty);
  return model_.transmitter_empty(clock_.now_ns());
}

bool ModelLineView::drain(int) {
  note(Event::kDrain);
  const uint64_t now = clock_.now_ns();
  const uint64_t done = model_.drain_returns_at(now);
  // A held line never drains; the models have no use for a drain that
  // blocks for ever, so it fails instead.
  if (model_.hung_up(now) || done == kNever) return false;
  clock_.sleep_until_ns(done);
  return !model_.hung_up(done);
}

void ModelLineView::wrote(int, uint32_t count, uint64_t now_ns, uint64_t byte_ns) {
  note(Event::kWrote);
  model_.write(count, now_ns, byte_ns);
}

void ModelLineView::purged(int) { model_.purge(clock_.now_ns()); }

}  // namespace yurn::sim
