// SPDX-License-Identifier: MIT
// The commands a script can name: one row per command, in lookup order,
// with the kind that says how the record and the data file become the
// export's arguments and what is written back, and the export's own code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "cards/cpu/block_exchange.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::script {

enum class Kind : uint8_t {
  kPlain,             // export(handle)
  kValue,             // export(handle, S0)
  kWrite,             // data L at S0
  kRead,              // L at S0 into the output
  kErase,             // L at S0
  kZoneWrite,         // data L at S1 of zone S0
  kZoneRead,          // L at S1 of zone S0 into the output
  kZoneErase,         // L at S1 of zone S0
  kCode,              // data S0
  kCodeWithSelector,  // selector S0, data S1
  kResult,            // a fixed or argument-given count into the output
  kChunkedWrite,      // data L in pieces of the transfer buffer
  kChunkedRead,       // L in pieces into the output
  kWordWrite,         // data 2W at word S0
  kWordRead,          // 2W from word S0 into the output
  kResetAnswer,       // the answer to reset into the output
  kBlockExchange,     // a block from the data, the response into the output
};

// How many bytes a result command writes back.
enum class WriteBack : uint8_t {
  kFixed,       // the entry's number
  kFirstArgument,   // S0
  kSecondArgument,  // S1
};

// The export's own code, by the shape of its arguments; the kind's steps
// pass each argument at the export's width.
using PlainCall = StatusCode (*)(DeviceHandle);
using ValueCall = StatusCode (*)(DeviceHandle, int32_t value);
using SendCall = StatusCode (*)(DeviceHandle, int16_t first, int16_t count, const uint8_t* data);
using FetchCall = StatusCode (*)(DeviceHandle, int16_t first, int16_t count, uint8_t* out);
using EraseCall = StatusCode (*)(DeviceHandle, int16_t address, int16_t count);
using ZoneSendCall = StatusCode (*)(DeviceHandle, int16_t zone, int16_t address, int16_t count, const uint8_t* data);
using ZoneFetchCall = StatusCode (*)(DeviceHandle, int16_t zone, int16_t address, int16_t count, uint8_t* out);
using ZoneEraseCall = StatusCode (*)(DeviceHandle, int16_t zone, int16_t address, int16_t count);
using CodeCall = StatusCode (*)(DeviceHandle, int16_t length, const uint8_t* code);
using ResultCall = StatusCode (*)(DeviceHandle, uint8_t* out);
using CountedResultCall = StatusCode (*)(DeviceHandle, int16_t argument, uint8_t* out);
using PageSendCall = StatusCode (*)(DeviceHandle, int16_t page, int16_t offset, int32_t count, const uint8_t* data);
using PageFetchCall = StatusCode (*)(DeviceHandle, int16_t page, int16_t offset, int32_t count, uint8_t* out);
using ResetCall = StatusCode (*)(DeviceHandle, uint8_t* answer, uint16_t* copied);
using ExchangeCall = StatusCode (*)(DeviceHandle, int16_t n, const uint8_t* block, uint8_t* out,
                                    cards::cpu::Response* response);

using Call = std::variant<PlainCall, ValueCall, SendCall, FetchCall, EraseCall, ZoneSendCall, ZoneFetchCall,
                          ZoneEraseCall, CodeCall, ResultCall, CountedResultCall, PageSendCall, PageFetchCall,
                          ResetCall, ExchangeCall>;

inline constexpr size_t kMaxZones = 5;

// Capacity by zone number; a zone outside the table has capacity 0 (its
// export's own zone check then decides).
struct ZoneTable {
  std::array<int32_t, kMaxZones> capacity{};
  int32_t zones = 0;

  constexpr int32_t capacity_of(int32_t zone) const {
    return zone >= 0 && zone < zones ? capacity[static_cast<size_t>(zone)] : 0;
  }
};

struct Entry {
  std::string_view name;
  Kind kind = Kind::kPlain;
  // The capacity (write, read, erase, chunked and word kinds) or the
  // fixed count of a result; 0 where the kind uses none.
  int32_t number = 0;
  Call call;
  WriteBack write_back = WriteBack::kFixed;
  // Bytes written back per unit read (2 for the reads with protection bits).
  int32_t bytes_per_unit = 1;
  const ZoneTable* zones = nullptr;
};

inline constexpr size_t kCommandCount = 151;

// Every command, in lookup order.
std::span<const Entry> command_table();

// The first entry whose name the statement's name begins with.
const Entry* find_command(std::string_view statement_name);

// A requested length that means: what the block holds, but not past the end.
inline constexpr int32_t kCappedByCard = -1;

// The length a command moves: a requested 0 means what the block holds (or
// up to the card's end for an empty block), -1 what the block holds but not
// past the end, anything else itself. 32-bit, wrapping.
int32_t effective_length(int32_t offset, int32_t data_length, int32_t requested, int32_t capacity);

}  // namespace yurn::script
