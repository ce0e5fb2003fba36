// SPDX-License-Identifier: MIT
// The in-process platform with a line model between the library and the
// virtual reader: whole card transfers go through on every model, cost at
// least their bytes' line time on the virtual clock, and the drain of
// before pays serial_core's timer tick for every request byte on a UART.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sim/card_model.h"
#include "sim/lines/line_model.h"
#include "sim/lines/line_platform.h"
#include "sim/lines/uart_line.h"
#include "sim/paced_line.h"
#include "sim/virtual_reader.h"
#include "state/process_values.h"
#include "yurn_32.h"

namespace {

using yurn::sim::LinePlatform;

struct Transfer {
  int16_t write_status = -1;
  int16_t read_status = -1;
  std::vector<uint8_t> read_back;
  uint64_t spent_ns = 0;
  uint64_t floor_ns = 0;
  size_t request_bytes = 0;
};

// Writes 300 bytes to an AT24C64 and reads them back over the model.
Transfer write_and_read(const std::string& model_name, uint32_t baud, LinePlatform::WaitWay way) {
  yurn::reset_process_values();
  yurn::sim::VirtualReader reader;
  reader.insert_card(yurn::sim::make_card("at24c64"));
  const std::unique_ptr<yurn::sim::LineModel> model = yurn::sim::make_line_model(model_name);
  LinePlatform os(reader, *model);
  os.set_wait_way(way);
  yurn::platform::install(&os);
  Transfer run;
  const int32_t handle = ic_init(0, static_cast<int32_t>(baud));
  if (handle > 0) {
    reader.clear_requests();
    std::vector<uint8_t> data(300);
    std::iota(data.begin(), data.end(), uint8_t{7});
    run.read_back.assign(data.size(), 0);
    const uint64_t start = os.clock().now_ns();
    run.write_status = swr_24c64(handle, 100, static_cast<int16_t>(data.size()), data.data());
    run.read_status = srd_24c64(handle, 100, static_cast<int16_t>(data.size()), run.read_back.data());
    run.spent_ns = os.clock().now_ns() - start;
    size_t bytes = 0;
    for (const auto& frame : reader.requests()) run.request_bytes += frame.size();
    for (const auto& frame : reader.replies()) bytes += frame.size();
    bytes += run.request_bytes;
    run.floor_ns = bytes * yurn::sim::byte_time_ns(baud) + reader.requests().size() * model->request_overhead_ns();
    if (run.read_back != data) run.read_back.clear();
    ic_exit(handle);
  }
  yurn::platform::install(nullptr);
  yurn::reset_process_values();
  return run;
}

TEST(LinePlatform, CardTransfersGoThroughEveryModelAtNoLessThanTheWire) {
  for (const std::string& model : yurn::sim::line_model_names()) {
    for (const uint32_t baud : {115200u, 9600u}) {
      SCOPED_TRACE(model + " at " + std::to_string(baud));
      const Transfer run = write_and_read(model, baud, LinePlatform::WaitWay::kLineTime);
      EXPECT_EQ(run.write_status, 0);
      EXPECT_EQ(run.read_status, 0);
      EXPECT_FALSE(run.read_back.empty());  // the bytes written came back
      EXPECT_GE(run.spent_ns, run.floor_ns);
    }
  }
}

TEST(LinePlatform, TheDrainOfBeforeWaitsForATimerTickAfterEveryRequestByteOnAUart) {
  const Transfer run = write_and_read("uart", 115200, LinePlatform::WaitWay::kDrain);
  EXPECT_EQ(run.write_status, 0);
  EXPECT_EQ(run.read_status, 0);
  EXPECT_GE(run.spent_ns, run.request_bytes * yurn::sim::kTickNs);
}

}  // namespace
