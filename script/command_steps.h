// SPDX-License-Identifier: MIT
// One statement's command: found by name, its arguments taken from the
// record and the data file by its kind, its export called, and what the
// export returns written to the statement's output file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "script/statement.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::script {

// The transfer buffer of one statement: data going to an export and its
// results coming back; also the piece size of the chunked commands.
inline constexpr int32_t kTransferBytes = 2100;

// The export's code, or status::kScriptFailed for a name that matches no
// command, a count that would overrun the transfer buffer, data that end
// too early, or an output file that cannot be opened or written. `data`
// stays open (the runner owns it).
// The most data bytes that the named command can take: the whole card for
// the chunked commands, the transfer buffer for every other one (also for
// a name that matches no command, which fails anyway).
int32_t usable_data_bytes(std::string_view name);

StatusCode run_statement(DeviceHandle handle, StatementRecord& record, int32_t data_length, std::FILE* data);

}  // namespace yurn::script
