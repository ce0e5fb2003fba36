// SPDX-License-Identifier: MIT
// Lists in messages and help texts, "a, b, c", and counted things,
// "1 byte", "2 bytes".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yurn::cli {

inline std::string comma_list(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
  return list;
}

inline std::string counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

inline std::string bytes_text(int64_t n) { return counted(n, "byte", "bytes"); }

}  // namespace yurn::cli
