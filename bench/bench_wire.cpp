// SPDX-License-Identifier: MIT
// Wall time of whole card reads over a real pseudo-terminal against the
// virtual reader with a line's timing (yurn-sim --pace), against the wire
// floor: every request and reply byte at ten bit times, plus the reader's
// own answer time per exchange. The ratio shows what the library adds.
//
//   bench_wire [--sim PATH] [--runs N] [--answer-time MICROSECONDS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/paced_sim.h"
#include "sim/paced_line.h"
#include "yurn_32.h"

#ifndef YURN_SIM_PATH
// A bare name without a slash makes posix_spawnp search PATH; a definition from the build or --sim
// replaces it.
#define YURN_SIM_PATH "yurn-sim"  // found on the search path
#endif

namespace {

using yurn::bench::logged_traffic;
using yurn::bench::PacedSim;
using yurn::bench::Traffic;

constexpr uint32_t kSpeed = 115200;
// Highest ratio of median wall time to wire floor that is still printed as "ok". Exceeding it
// changes the printed word, not the exit status.
constexpr double kTarget = 1.05;

// answer_us is both passed to the simulator and added to the floor, so the two sides of the ratio
// assume the same answer time.
struct Options {
  std::string sim = YURN_SIM_PATH;
  int runs = 5;
  uint32_t answer_us = 0;
};

struct Case {
  const char* call;
  const char* card;
  int16_t (*run)(int32_t handle, uint8_t* out);
};

const Case kCases[] = {
    {"srd_4442(0, 256)", "sle4442", [](int32_t h, uint8_t* out) { return srd_4442(h, 0, 256, out); }},
    {"srd_24c64(0, 8192)", "at24c64", [](int32_t h, uint8_t* out) { return srd_24c64(h, 0, 8192, out); }},
};

bool parse(int argc, char** argv, Options& options) {
  // Takes options in name and value pairs. A name without its value makes argc even and is refused
  // at the end; a --runs value that is no number becomes 0 in atoi and is refused there too.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--sim") options.sim = argv[i + 1];
    else if (name == "--runs") options.runs = std::atoi(argv[i + 1]);
    else if (name == "--answer-time") options.answer_us = static_cast<uint32_t>(std::atoi(argv[i + 1]));
    else return false;
  }
  return argc % 2 == 1 && options.runs > 0;
}

// Times the call `runs` times after one warm-up; false when it fails.
bool measure(const Options& options, const Case& c) {
  const std::string log_path = "/tmp/bench_wire_" + std::to_string(getpid()) + ".log";
  PacedSim sim(options.sim, options.answer_us, c.card, log_path);
  const int32_t handle = sim.device().empty() ? 0 : ic_init_dev(sim.device().c_str(), kSpeed);
  if (handle <= 0) {
    std::fprintf(stderr, "bench_wire: no reader from %s\n", options.sim.c_str());
    return false;
  }
  std::vector<uint8_t> out(8192);
  const Traffic before = logged_traffic(log_path);
  bool ok = c.run(handle, out.data()) == 0;
  const Traffic one = logged_traffic(log_path);
  std::vector<double> walls;
  for (int i = 0; ok && i < options.runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ok = c.run(handle, out.data()) == 0;
    walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  ic_exit(handle);
  std::remove(log_path.c_str());
  if (!ok) {
    std::fprintf(stderr, "bench_wire: %s failed\n", c.call);
    return false;
  }
  const size_t exchanges = one.exchanges - before.exchanges;
  const size_t bytes = one.bytes - before.bytes;
  const double floor_ms = (static_cast<double>(bytes) * static_cast<double>(yurn::sim::byte_time_ns(kSpeed)) +
                           static_cast<double>(exchanges) * options.answer_us * 1e3) / 1e6;
  std::sort(walls.begin(), walls.end());
  const double median = walls[walls.size() / 2];
  std::printf("%-20s %3zu exchanges %6zu bytes  floor %8.2f ms  wall min %8.2f median %8.2f max %8.2f ms  "
              "ratio %.3f (min %.3f, max %.3f) %s\n",
              c.call, exchanges, bytes, floor_ms, walls.front(), median, walls.back(), median / floor_ms,
              walls.front() / floor_ms, walls.back() / floor_ms, median / floor_ms <= kTarget ? "ok" : "OVER");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--sim PATH] [--runs N] [--answer-time MICROSECONDS]\n", argv[0]);
    return 2;
  }
  std::printf("%u bit/s, %.1f us a byte, reader answer time %u us, %d runs each\n", kSpeed,
              static_cast<double>(yurn::sim::byte_time_ns(kSpeed)) / 1e3, options.answer_us, options.runs);
  bool ok = true;
  // measure() stands first in the condition so that the remaining cases still run after one has
  // failed.
  for (const Case& c : kCases) ok = measure(options, c) && ok;
  return ok ? 0 : 1;
}
