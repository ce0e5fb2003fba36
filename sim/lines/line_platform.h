// SPDX-License-Identifier: MIT
// The in-process platform with a line model between the library and the
// virtual reader, on a virtual clock of nanoseconds. Request bytes reach
// the reader when the model has them leave the wire; reply bytes come back
// at the line's pace; the transmit-empty wait is the POSIX platform's own,
// asking the model. So a whole card read costs what it would on that kind
// of line, measured in microseconds of real time. Every open port reaches
// the reader.
#pragma once

#include <cstdint>
#include <map>

#include "platform/posix/tx_empty_wait.h"
#include "sim/lines/line_model.h"
#include "sim/lines/model_view.h"
#include "sim/paced_line.h"
#include "sim/sim_platform.h"

namespace yurn::sim {

class LinePlatform : public SimPlatform {
 public:
  // The POSIX platform's wait, or the drain it used before (drain_way.h).
  enum class WaitWay { kLineTime, kDrain };

  LinePlatform(VirtualReader& reader, LineModel& model);

  void set_wait_way(WaitWay way) { way_ = way; }
  VirtualClock& clock() { return clock_; }
  ModelLineView& view() { return view_; }
  LineModel& model() { return model_; }

  uint32_t tick_ms() override;
  void sleep_ms(uint32_t ms) override;
  void serial_purge(platform::OsHandle port) override;
  platform::Transfer serial_write(platform::OsHandle port, const uint8_t* bytes, uint32_t count) override;
  bool serial_wait_tx_empty(platform::OsHandle port) override;
  platform::Transfer serial_read(platform::OsHandle port, uint8_t* bytes, uint32_t count) override;

 private:
  VirtualReader& reader_;
  LineModel& model_;
  VirtualClock clock_;
  ModelLineView view_;
  PacedLine replies_;
  WaitWay way_ = WaitWay::kLineTime;
  std::map<platform::OsHandle, platform::posix::LineLedger> ledgers_;
};

}  // namespace yurn::sim
