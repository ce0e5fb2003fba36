// SPDX-License-Identifier: MIT
// The guest's two serial drivers as the parameter of a test suite:
// INSTANTIATE_TEST_SUITE_P(Drivers, Suite, guest::kSerialDrivers, guest::driver_name).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "guest_env.h"

namespace guest {

using ReadersOf = Readers (*)();

inline const auto kSerialDrivers = ::testing::Values(&uart_readers, &usb_serial_readers);

inline std::string driver_name(const ::testing::TestParamInfo<ReadersOf>& info) { return info.param().driver; }

}  // namespace guest
