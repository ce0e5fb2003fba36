// SPDX-License-Identifier: MIT
#include "tools/memory_restore.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/card_io.h"
#include "tools/reader_connection.h"
#include "tools/transfer_report.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

constexpr uint8_t kErasedByte = 0xFF;

// Where one call of a zone map may start and how far it reaches, for a
// byte of the zone's own range.
struct Reach {
  const link::ZoneMap& zones;

  // The zone that owns absolute byte `at` (the last one whose base is at or below it).
  size_t zone_of(int32_t at) const {
    size_t owner = 0;
    for (size_t z = 0; z < zones.count; ++z) {
      if (zones.zones[z].base <= at) owner = z;
    }
    return owner;
  }
  bool valid_start(const link::ZoneLimits& limits, int32_t relative) const {
    return limits.starts.holds(relative) && !limits.barred.holds(relative);
  }
  // The latest start from which one call covers `relative`, or -1.
  int32_t start_for(const link::ZoneLimits& limits, int32_t relative) const {
    if (relative >= limits.end) return -1;
    for (int32_t s = relative; s >= limits.starts.first; --s) {
      if (valid_start(limits, s)) return s;
    }
    return -1;
  }
  bool covers(int32_t at) const {
    const link::ZoneLimits& limits = zones.zones[zone_of(at)];
    return start_for(limits, at - limits.base) >= 0;
  }
};

// One call over bytes [first, last] (absolute, one zone), begun earlier
// where the zone takes no start at `first`.
struct Run {
  int16_t zone;
  int32_t start;  // zone-relative
  int32_t count;
  int32_t absolute_start;
};

// Splits the marked bytes into runs of one call each.
std::vector<Run> runs_of(const std::vector<bool>& marked, const Reach& reach) {
  std::vector<Run> runs;
  for (size_t i = 0; i < marked.size();) {
    if (!marked[i]) {
      ++i;
      continue;
    }
    const size_t zone = reach.zone_of(static_cast<int32_t>(i));
    const link::ZoneLimits& limits = reach.zones.zones[zone];
    size_t end = i;
    while (end < marked.size() && marked[end] && reach.zone_of(static_cast<int32_t>(end)) == zone) ++end;
    const int32_t start = reach.start_for(limits, static_cast<int32_t>(i) - limits.base);
    runs.push_back({static_cast<int16_t>(zone), start, static_cast<int32_t>(end) - limits.base - start,
                    limits.base + start});
    i = end;
  }
  return runs;
}

int16_t write_run(int32_t handle, const CardEntry& card, const Run& run, const uint8_t* data) {
  const auto start = static_cast<int16_t>(run.start);
  const auto count = static_cast<int16_t>(run.count);
  if (card.by_zone != nullptr) return card.by_zone->write(handle, run.zone, start, count, data);
  return card.write(handle, start, count, data);
}

void report_unreached(const CardEntry& card, const std::vector<bool>& unreached) {
  for (size_t i = 0; i < unreached.size(); ++i) {
    if (!unreached[i]) continue;
    size_t end = i;
    while (end + 1 < unreached.size() && unreached[end + 1]) ++end;
    std::fprintf(stderr, "yurn: bytes %zu..%zu of the %s differ from the image, and no write of the card reaches them\n",
                 i, end, card.name);
    return;  // the first run tells the user enough
  }
}

// The cards on the secure-memory engine: writes clear bits, an erase sets them.
int restore_by_difference(int32_t handle, const CardEntry& card, std::span<const uint8_t> image) {
  std::vector<uint8_t> now;
  Progress silent("", 0, 0, true);
  const Transferred before = read_units(handle, card, {}, card.size, now, silent);
  if (before.status != status::kOk) return report_failure(std::string("reading the ") + card.name, before.status);
  const Reach writes{card.engine->write.zones};
  const Reach erases{card.engine->erase.zones};
  const size_t size = image.size();
  std::vector<bool> to_erase(size), unreached(size);
  for (size_t i = 0; i < size; ++i) {
    const bool needs_erase = (image[i] & static_cast<uint8_t>(~now[i])) != 0;
    if (now[i] == image[i]) continue;
    if (!writes.covers(static_cast<int32_t>(i)) || (needs_erase && !erases.covers(static_cast<int32_t>(i)))) {
      unreached[i] = true;
    } else {
      to_erase[i] = needs_erase;
    }
  }
  for (const Run& run : runs_of(to_erase, erases)) {
    const int16_t result =
        card.security->erase(handle, run.zone, static_cast<int16_t>(run.start), static_cast<int16_t>(run.count));
    if (result != status::kOk) return report_failure(std::string("erasing bytes of the ") + card.name, result);
    for (int32_t i = 0; i < run.count; ++i) now[static_cast<size_t>(run.absolute_start + i)] = kErasedByte;
  }
  std::vector<bool> to_write(size);
  for (size_t i = 0; i < size; ++i) to_write[i] = !unreached[i] && now[i] != image[i];
  for (const Run& run : runs_of(to_write, writes)) {
    const int16_t result = write_run(handle, card, run, image.data() + run.absolute_start);
    if (result != status::kOk) return report_failure(std::string("writing bytes of the ") + card.name, result);
  }
  std::vector<uint8_t> back;
  const Transferred read = read_units(handle, card, {}, card.size, back, silent);
  if (read.status != status::kOk) return report_failure(std::string("reading back the ") + card.name, read.status);
  std::vector<uint8_t> wanted(image.begin(), image.end());
  for (size_t i = 0; i < size; ++i) {
    if (unreached[i]) wanted[i] = back[i];  // told below, not a write that failed
  }
  if (const int bad = compare_read_back(card.name, 0, wanted, back); bad != 0) return bad;
  if (std::find(unreached.begin(), unreached.end(), true) == unreached.end()) return 0;
  report_unreached(card, unreached);
  return kExitFailure;
}

}  // namespace

int restore_memory(int32_t handle, const CardEntry& card, std::span<const uint8_t> memory) {
  if (card.engine != nullptr) return restore_by_difference(handle, card, memory);
  Progress silent("", 0, 0, true);
  const auto writable = memory.first(static_cast<size_t>(card.writable() * card.unit_bytes));
  const Transferred done = write_units(handle, card, {}, writable, silent);
  if (done.status != status::kOk) return report_failure(std::string("writing the ") + card.name, done.status);
  std::vector<uint8_t> back;
  const Transferred again = read_units(handle, card, {}, card.writable(), back, silent);
  if (again.status != status::kOk) return report_failure(std::string("reading back the ") + card.name, again.status);
  return compare_read_back(card.name, 0, writable, back);
}

}  // namespace yurn::cli
