// SPDX-License-Identifier: MIT
// What the late-reply guard costs, in milliseconds of the in-process
// platform's virtual clock (counter "virtual_ms"; the wall time is
// meaningless here): resends after a reply that stopped, came late or
// never came, the call after them, and the two speed hunts against a
// reader whose line garbles every request sent at another speed.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "sim/cards/flash_models.h"
#include "sim/sim_platform.h"
#include "sim/virtual_reader.h"
#include "state/process_values.h"
#include "yurn_32.h"

namespace {

using yurn::sim::Fault;

// The AT45D041 probe's four status requests come before the first piece.
constexpr int kProbeRequests = 4;
constexpr int16_t kPieceBytes = 16;

struct Bench {
  yurn::sim::VirtualReader reader;
  yurn::sim::SimPlatform os{reader};
  int32_t handle = 0;
};

// Runs setup, then times `timed` on a fresh reader and session.
void report(benchmark::State& state, const std::function<void(Bench&)>& setup,
            const std::function<int32_t(Bench&)>& timed, bool open_session = true) {
  uint32_t virtual_ms = 0;
  int32_t result = 0;
  for (auto _ : state) {
    yurn::reset_process_values();
    Bench b;
    yurn::platform::install(&b.os);
    if (open_session) b.handle = ic_init(0, 115200);
    setup(b);
    const uint32_t start = b.os.now();
    result = timed(b);
    virtual_ms = b.os.now() - start;
    yurn::platform::install(nullptr);
  }
  state.counters["virtual_ms"] = virtual_ms;
  state.counters["result"] = result;
}

void flash_card(Bench& b) { b.reader.insert_card(std::make_unique<yurn::sim::At45d041Model>()); }

int32_t read_piece(Bench& b) {
  std::array<uint8_t, kPieceBytes> out{};
  return srd_45d041(b.handle, 0, 0, kPieceBytes, out.data());
}

int32_t read_whole_page_piece(Bench& b) {
  std::array<uint8_t, kPieceBytes> out{};
  return Read_45(b.handle, 0, 0, kPieceBytes, out.data());
}

Fault on_piece(Fault fault) {
  fault.after = kProbeRequests;
  return fault;
}

// The piece's data come 420 ms after its header: the receive gives up,
// the card family waits 300 ms and resends.
void BM_PiecewiseResendAfterLateData(benchmark::State& state) {
  report(state, [](Bench& b) {
    flash_card(b);
    b.reader.inject(on_piece({.kind = Fault::Kind::kLateByte, .delay_ms = 420, .byte_index = 4}));
  }, read_piece);
}

// The piece's reply stops after its header and two data bytes.
void BM_PiecewiseResendAfterStoppedReply(benchmark::State& state) {
  report(state, [](Bench& b) {
    flash_card(b);
    b.reader.inject(on_piece({.kind = Fault::Kind::kTruncate, .keep = 6}));
  }, read_piece);
}

void BM_PiecewiseResendAfterSilence(benchmark::State& state) {
  report(state, [](Bench& b) {
    flash_card(b);
    b.reader.inject(on_piece({.kind = Fault::Kind::kSilent}));
  }, read_piece);
}

// The whole-page read resends at once, without a wait of its own.
void BM_WholePageResendAfterStoppedReply(benchmark::State& state) {
  report(state, [](Bench& b) {
    flash_card(b);
    b.reader.inject({.kind = Fault::Kind::kTruncate, .keep = 6});
  }, read_whole_page_piece);
}

// The SSF1101 write's data frame meets silence: the piece starts again
// at its announcement, another request than the one that failed.
void BM_TwoStepWriteRestartAfterSilentDataFrame(benchmark::State& state) {
  report(state, [](Bench& b) {
    b.reader.insert_card(std::make_unique<yurn::sim::Ssf1101Model>());
    b.reader.inject({.kind = Fault::Kind::kSilent, .after = 1});
  }, [](Bench& b) {
    std::array<uint8_t, kPieceBytes> data{};
    return static_cast<int32_t>(swr_ssf1101(b.handle, 0, 0, kPieceBytes, data.data()));
  });
}

// The next call after a piece that was resent after silence and then answered.
void BM_CallAfterASucceededResend(benchmark::State& state) {
  report(state, [](Bench& b) {
    flash_card(b);
    b.reader.inject(on_piece({.kind = Fault::Kind::kSilent}));
    read_piece(b);
  }, [](Bench& b) {
    int16_t card_state = 0;
    return static_cast<int32_t>(get_status0(b.handle, &card_state));
  });
}

// The next call after an erase whose reply never came.
void BM_CallAfterASilentErase(benchmark::State& state) {
  report(state, [](Bench& b) {
    b.reader.insert_card(std::make_unique<yurn::sim::Ssf1101Model>());
    b.reader.inject({.kind = Fault::Kind::kSilent});
    eral_ssf1101(b.handle);
  }, [](Bench& b) {
    int16_t card_state = 0;
    return static_cast<int32_t>(get_status0(b.handle, &card_state));
  });
}

// The reader runs at 1200 bit/s, the last speed chk_baud tries.
void BM_ChkBaudHunt(benchmark::State& state) {
  report(state, [](Bench& b) {
    b.reader.run_at(1200);
    b.reader.garbles_other_speeds = true;
  }, [](Bench&) { return chk_baud(0); }, false);
}

// The reader runs at 38400, the fourth host speed of the hunt; auto_init
// brings it to 9600.
void BM_AutoInitHunt(benchmark::State& state) {
  report(state, [](Bench& b) {
    b.reader.run_at(38400);
    b.reader.garbles_other_speeds = true;
  }, [](Bench&) {
    const int32_t handle = auto_init(0, 9600);
    if (handle > 0) ic_exit(handle);
    return handle > 0 ? 0 : handle;
  }, false);
}

}  // namespace

BENCHMARK(BM_PiecewiseResendAfterLateData)->Iterations(1);
BENCHMARK(BM_PiecewiseResendAfterStoppedReply)->Iterations(1);
BENCHMARK(BM_PiecewiseResendAfterSilence)->Iterations(1);
BENCHMARK(BM_WholePageResendAfterStoppedReply)->Iterations(1);
BENCHMARK(BM_TwoStepWriteRestartAfterSilentDataFrame)->Iterations(1);
BENCHMARK(BM_CallAfterASucceededResend)->Iterations(1);
BENCHMARK(BM_CallAfterASilentErase)->Iterations(1);
BENCHMARK(BM_ChkBaudHunt)->Iterations(1);
BENCHMARK(BM_AutoInitHunt)->Iterations(1);

BENCHMARK_MAIN();
