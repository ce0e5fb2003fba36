// SPDX-License-Identifier: MIT
// Lists in messages and help texts: "a, b, c".
#pragma once

#include <string>
#include <vector>

namespace yurn::cli {

inline std::string comma_list(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
  return list;
}

}  // namespace yurn::cli
