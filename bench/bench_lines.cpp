// SPDX-License-Identifier: MIT
// Whole card transfers on each line model, as a ratio to that model's wire
// floor: every request and reply byte at ten bit times, plus what the
// model adds per request at the least (a USB frame). Each way of sending:
// byte by byte with the platform's line-time wait, the whole request in one
// write and one wait (ic_send_mode), and byte by byte with the drain of
// before.
//
//   virtual clock: the in-process line platform and virtual reader; the
//     model's rules alone decide the time (deterministic, fast).
//   wall clock: the POSIX platform on a pseudo-terminal to yurn-sim --pace,
//     the model answering the wait's questions in real time; "kernel" is the
//     pty with the kernel's own answers. CPU time per byte beside it.
//
//   bench_lines [--clock virtual|wall|both] [--models a,b] [--bauds a,b]
//               [--ways byte,whole,drain] [--calls substring] [--runs N] [--sim PATH]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/paced_sim.h"
#include "platform/platform.h"
#include "platform/posix/kernel_line.h"
#include "platform/posix/posix_platform.h"
#include "sim/card_model.h"
#include "sim/lines/drain_way.h"
#include "sim/lines/line_model.h"
#include "sim/lines/line_platform.h"
#include "sim/lines/model_view.h"
#include "sim/paced_line.h"
#include "sim/virtual_reader.h"
#include "state/process_values.h"
#include "yurn_32.h"

#ifndef YURN_SIM_PATH
#define YURN_SIM_PATH "yurn-sim"  // found on the search path
#endif

namespace {

constexpr double kTarget = 1.10;
constexpr uint32_t kTargetBaud = 115200;
constexpr int16_t kWholeRequest = 1;
// The pty with the kernel's own answers (wall clock only).
const std::string kKernel = "kernel";

struct Call {
  const char* name;
  const char* card;
  int16_t (*run)(int32_t handle, uint8_t* data);
};

const Call kCalls[] = {
    {"swr_24c64(0, 8192)", "at24c64", [](int32_t h, uint8_t* data) { return swr_24c64(h, 0, 8192, data); }},
    {"srd_24c64(0, 8192)", "at24c64", [](int32_t h, uint8_t* data) { return srd_24c64(h, 0, 8192, data); }},
    {"srd_4442(0, 256)", "sle4442", [](int32_t h, uint8_t* data) { return srd_4442(h, 0, 256, data); }},
};

enum class Way { kByte, kWhole, kDrain };
const char* way_name(Way way) {
  switch (way) {
    case Way::kWhole: return "whole";
    case Way::kDrain: return "drain";
    case Way::kByte: break;
  }
  return "byte";
}

struct Options {
  bool virtual_clock = true;
  bool wall_clock = false;
  std::vector<std::string> models = yurn::sim::line_model_names();
  std::vector<uint32_t> bauds = {115200, 9600};
  std::vector<Way> ways = {Way::kByte, Way::kWhole, Way::kDrain};
  std::string calls;
  int runs = 1;
  std::string sim = YURN_SIM_PATH;
};

struct Measure {
  bool ok = false;
  size_t exchanges = 0;
  size_t bytes = 0;
  double floor_ms = 0;
  double spent_ms = 0;  // median of the runs
  double cpu_us_per_byte = -1;
};

bool send_whole_requests(int32_t handle) { return ic_send_mode(handle, kWholeRequest) == 0; }

double floor_ms(size_t bytes, size_t exchanges, uint32_t baud, uint64_t per_request_ns) {
  return (static_cast<double>(bytes) * static_cast<double>(yurn::sim::byte_time_ns(baud)) +
          static_cast<double>(exchanges) * static_cast<double>(per_request_ns)) / 1e6;
}

Measure run_virtual(const std::string& model_name, uint32_t baud, const Call& call, Way way) {
  Measure m;
  yurn::reset_process_values();
  yurn::sim::VirtualReader reader;
  reader.insert_card(yurn::sim::make_card(call.card));
  const auto model = yurn::sim::make_line_model(model_name);
  yurn::sim::LinePlatform os(reader, *model);
  os.set_wait_way(way == Way::kDrain ? yurn::sim::LinePlatform::WaitWay::kDrain
                                     : yurn::sim::LinePlatform::WaitWay::kLineTime);
  yurn::platform::install(&os);
  std::vector<uint8_t> data(8192, 0xA5);
  const int32_t handle = ic_init(0, static_cast<int32_t>(baud));
  if (handle > 0 && (way != Way::kWhole || send_whole_requests(handle)) && call.run(handle, data.data()) == 0) {
    reader.clear_requests();
    const uint64_t start = os.clock().now_ns();
    m.ok = call.run(handle, data.data()) == 0;
    m.spent_ms = static_cast<double>(os.clock().now_ns() - start) / 1e6;
    m.exchanges = reader.requests().size();
    for (const auto& frame : reader.requests()) m.bytes += frame.size();
    for (const auto& frame : reader.replies()) m.bytes += frame.size();
    m.floor_ms = floor_ms(m.bytes, m.exchanges, baud, model->request_overhead_ns());
  }
  if (handle > 0) ic_exit(handle);
  yurn::platform::install(nullptr);
  yurn::reset_process_values();
  return m;
}

// The POSIX platform waiting the way it did before: the view's queue, then its drain.
class DrainWayPlatform : public yurn::platform::posix::PosixPlatform {
 public:
  explicit DrainWayPlatform(yurn::platform::posix::LineView& view) : view_(view) {}
  bool serial_wait_tx_empty(yurn::platform::OsHandle port) override {
    yurn::platform::SerialTimeouts t;
    if (!serial_get_timeouts(port, t)) return false;
    return yurn::sim::drain_as_before(view_, port, t.write_total_constant + t.write_total_per_byte);
  }

 private:
  yurn::platform::posix::LineView& view_;
};

double thread_cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

Measure run_wall(const Options& options, const std::string& model_name, uint32_t baud, const Call& call, Way way) {
  Measure m;
  const std::string log_path = "/tmp/bench_lines_" + std::to_string(getpid()) + ".log";
  yurn::bench::PacedSim sim(options.sim, 0, call.card, log_path);
  std::unique_ptr<yurn::sim::LineModel> model;
  if (model_name != kKernel) model = yurn::sim::make_line_model(model_name);
  yurn::sim::WallClock clock;
  yurn::platform::posix::KernelLineView kernel;
  std::unique_ptr<yurn::sim::ModelLineView> modelled;
  if (model) modelled = std::make_unique<yurn::sim::ModelLineView>(*model, clock);
  yurn::platform::posix::LineView& view = modelled ? static_cast<yurn::platform::posix::LineView&>(*modelled) : kernel;
  DrainWayPlatform drain_way(view);
  yurn::platform::posix::PosixPlatform line_time;
  yurn::platform::posix::PosixPlatform& os = way == Way::kDrain ? drain_way : line_time;
  if (modelled) os.set_line_view(modelled.get());
  yurn::reset_process_values();
  yurn::platform::install(&os);
  std::vector<uint8_t> data(8192, 0x5A);
  const int32_t handle = sim.device().empty() ? 0 : ic_init_dev(sim.device().c_str(), static_cast<int32_t>(baud));
  bool ok = handle > 0 && (way != Way::kWhole || send_whole_requests(handle)) && call.run(handle, data.data()) == 0;
  const yurn::bench::Traffic before = yurn::bench::logged_traffic(log_path);
  std::vector<double> spent;
  double cpu = 0;
  for (int i = 0; ok && i < options.runs; ++i) {
    const double cpu_start = thread_cpu_us();
    const uint64_t start = clock.now_ns();
    ok = call.run(handle, data.data()) == 0;
    spent.push_back(static_cast<double>(clock.now_ns() - start) / 1e6);
    cpu += thread_cpu_us() - cpu_start;
  }
  if (handle > 0) ic_exit(handle);
  yurn::platform::install(nullptr);
  yurn::reset_process_values();
  const yurn::bench::Traffic after = yurn::bench::logged_traffic(log_path);
  std::remove(log_path.c_str());
  if (!ok || spent.empty()) return m;
  m.ok = true;
  m.exchanges = (after.exchanges - before.exchanges) / spent.size();
  m.bytes = (after.bytes - before.bytes) / spent.size();
  m.floor_ms = floor_ms(m.bytes, m.exchanges, baud, model ? model->request_overhead_ns() : 0);
  std::sort(spent.begin(), spent.end());
  m.spent_ms = spent[spent.size() / 2];
  m.cpu_us_per_byte = cpu / static_cast<double>(spent.size() * std::max<size_t>(m.bytes, 1));
  return m;
}

// The targets: byte by byte on a UART, the whole request on a USB bridge.
const char* verdict(const std::string& model, uint32_t baud, Way way, double ratio) {
  const bool aimed = baud == kTargetBaud && ((model == "uart" && way == Way::kByte) ||
                                             (model == "usb" && way == Way::kWhole));
  if (!aimed) return "";
  return ratio <= kTarget ? "target ok" : "target MISSED";
}

void print(const char* clock, const std::string& model, uint32_t baud, const Call& call, Way way, const Measure& m) {
  if (!m.ok) {
    std::printf("%-7s %-6s %6u %-19s %-5s  FAILED\n", clock, model.c_str(), baud, call.name, way_name(way));
    return;
  }
  const double ratio = m.spent_ms / m.floor_ms;
  char cpu[32] = "";
  if (m.cpu_us_per_byte >= 0) std::snprintf(cpu, sizeof cpu, "%6.2f us/B", m.cpu_us_per_byte);
  std::printf("%-7s %-6s %6u %-19s %-5s %3zu exch %6zu B  floor %9.2f ms  took %9.2f ms  ratio %7.3f  %s %s\n",
              clock, model.c_str(), baud, call.name, way_name(way), m.exchanges, m.bytes, m.floor_ms, m.spent_ms,
              ratio, cpu, verdict(model, baud, way, ratio));
  std::fflush(stdout);
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream words(text);
  for (std::string part; std::getline(words, part, ',');) parts.push_back(part);
  return parts;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--clock") {
      o.virtual_clock = value == "virtual" || value == "both";
      o.wall_clock = value == "wall" || value == "both";
      if (!o.virtual_clock && !o.wall_clock) return false;
    } else if (name == "--models") {
      o.models = split(value);
    } else if (name == "--bauds") {
      o.bauds.clear();
      for (const std::string& baud : split(value)) o.bauds.push_back(static_cast<uint32_t>(std::atol(baud.c_str())));
    } else if (name == "--ways") {
      o.ways.clear();
      for (const std::string& way : split(value)) {
        if (way == "byte") o.ways.push_back(Way::kByte);
        else if (way == "whole") o.ways.push_back(Way::kWhole);
        else if (way == "drain") o.ways.push_back(Way::kDrain);
        else return false;
      }
    } else if (name == "--calls") {
      o.calls = value;
    } else if (name == "--runs") {
      o.runs = std::atoi(value.c_str());
    } else if (name == "--sim") {
      o.sim = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && o.runs > 0;
}

bool known_model(const std::string& name, bool wall) {
  return yurn::sim::make_line_model(name) != nullptr || (wall && name == kKernel);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--clock virtual|wall|both] [--models pty,uart,usb,kernel] [--bauds 115200,9600]\n"
                 "          [--ways byte,whole,drain] [--calls TEXT] [--runs N] [--sim PATH]\n",
                 argv[0]);
    return 2;
  }
  bool ok = true;
  for (const bool wall : {false, true}) {
    if (wall ? !options.wall_clock : !options.virtual_clock) continue;
    for (const std::string& model : options.models) {
      if (!known_model(model, wall)) continue;
      for (const uint32_t baud : options.bauds) {
        for (const Call& call : kCalls) {
          if (std::string(call.name).find(options.calls) == std::string::npos) continue;
          for (const Way way : options.ways) {
            const Measure m = wall ? run_wall(options, model, baud, call, way) : run_virtual(model, baud, call, way);
            print(wall ? "wall" : "virtual", model, baud, call, way, m);
            ok = ok && m.ok;
          }
        }
      }
    }
  }
  return ok ? 0 : 1;
}
