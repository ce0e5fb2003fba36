// SPDX-License-Identifier: MIT
#include "link_param.h"

#include "yurn_32.h"

namespace yurn::testing {

namespace {

// ic_init's speed argument picks the parallel-port variant.
constexpr int32_t kNibbleVariant = 0;
// Both parallel-port variants open at the same base address, so this value is the only thing that
// tells them apart.
constexpr int32_t kByteVariant = 1;
constexpr int32_t kSerialSpeed = 115200;

}  // namespace

// Attaching comes before ic_init in the HID and parallel cases, because the session is opened in
// that very call and the reader must be reachable by then.
int32_t open_over(TestLink link, sim::SimPlatform& os) {
  switch (link) {
    case TestLink::kSerial:
      return ic_init(0, kSerialSpeed);  // "COM1", wired to the reader
    case TestLink::kHid:
      // Assignment replaces the whole list, leaving one default device.
      os.hid_devices = {sim::SimPlatform::HidDevice{}};
      return ic_init(0, kSerialSpeed);  // the HID reader is tried first
    case TestLink::kParallelNibble:
      os.attach_parallel(kTestParallelBase);
      return ic_init(kTestParallelBase, kNibbleVariant);
    case TestLink::kParallelByte:
      os.attach_parallel(kTestParallelBase);
      return ic_init(kTestParallelBase, kByteVariant);
  }
  // Reached only by a value outside the enumeration; 0 then fails the handle > 0 assertion in
  // SimFixture::SetUp.
  return 0;
}

const link::Transport& transport_of(TestLink link) {
  switch (link) {
    case TestLink::kSerial: return link::kSerialTransport;
    case TestLink::kHid: return link::kHidTransport;
    case TestLink::kParallelNibble: return link::kParallelNibbleTransport;
    case TestLink::kParallelByte: return link::kParallelByteTransport;
  }
  return link::kNoLinkTransport;
}

// HID reports silence with a code of its own, while the other three links share kTimeout.
StatusCode silence_code(TestLink link) { return link == TestLink::kHid ? status::kHidTimeout : status::kTimeout; }

std::string link_name(const ::testing::TestParamInfo<TestLink>& info) {
  switch (info.param) {
    case TestLink::kSerial: return "Serial";
    case TestLink::kHid: return "Hid";
    case TestLink::kParallelNibble: return "ParallelNibble";
    case TestLink::kParallelByte: return "ParallelByte";
  }
  return "Unknown";
}

}  // namespace yurn::testing
