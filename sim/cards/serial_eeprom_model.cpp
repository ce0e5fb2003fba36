#include "sim/cards/serial_eeprom_model.h"

#include <algorithm>

#include "sim/virtual_reader.h"

namespace yurn::sim {

namespace {

inline constexpr uint8_t kWrite = 0x60;
inline constexpr uint8_t kWideWrite = 0x62;
inline constexpr size_t kCountBytes = 2;

bool carries_count(const CardRequest& request) {
  return request.payload.size() == kCountBytes && request.command != kWrite && request.command != kWideWrite;
}

}  // namespace

CardReply SerialEepromModel::read_cells(size_t start, size_t count) const {
  CardReply reply;
  reply.data.reserve(count);
  for (size_t i = 0; i < count; ++i) reply.data.push_back(cells_[(start + i) % cells_.size()]);
  return reply;
}

CardReply SerialEepromModel::write_cells(size_t start, std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) cells_[(start + i) % cells_.size()] = bytes[i];
  return {};
}

CardReply SerialEepromModel::erase_cells() {
  std::fill(cells_.begin(), cells_.end(), kErasedCell);
  return {};
}

CardReply SerialEepromModel::undriven_line(const CardRequest& request) {
  CardReply reply;
  if (carries_count(request)) reply.data.assign(request.count16(), kErasedCell);
  return reply;
}

CardReply SerialEepromModel::unknown_command() {
  CardReply reply;
  reply.status = kStatusUnknownCommand;
  return reply;
}

}  // namespace yurn::sim
