// SPDX-License-Identifier: MIT
// Names of numbered device entries in /dev, /sys and /proc ("ttyUSB2",
// "hidraw10", "parport0").
#pragma once

#include <optional>
#include <string_view>

namespace yurn::platform::posix {

// N of a name that is the prefix followed by 1 to 6 decimal digits;
// nothing for any other name ("hidraw", "hidrawx", "default").
std::optional<unsigned long> name_number(std::string_view name, std::string_view prefix);

}  // namespace yurn::platform::posix
