// SPDX-License-Identifier: MIT
// Export of the script runner.
#include "api/pointer_checks.h"
#include "script/runner.h"
#include "yurn_32.h"

using yurn::api::missing;

extern "C" {

int16_t YURN_API exp_dis(int32_t icdev, const char* path, int16_t* failing_statement) {
  if (missing(path) || missing(failing_statement)) return yurn::status::kNullBuffer;
  return yurn::script::run_script(icdev, path, failing_statement);
}

}  // extern "C"
