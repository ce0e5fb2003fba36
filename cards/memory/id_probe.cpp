// SPDX-License-Identifier: MIT
#include "cards/memory/id_probe.h"

#include "state/id_codes.h"

namespace yurn::cards {

namespace {

bool registered(const IdProbe& probe, std::span<const uint8_t> bytes) {
  // The size test keeps subspan inside the bytes read: offset 4 with size 4 needs all 8 of them.
  if (probe.slot == kNoIdSlot || probe.code_offset + probe.code_size > bytes.size()) return false;
  return state::registered_code_matches(probe.slot, bytes.subspan(probe.code_offset, probe.code_size));
}

bool known(const IdProbe& probe, std::span<const uint8_t> bytes) {
  // With an empty list this is false, leaving the registered codes to decide.
  for (const IdPattern& pattern : probe.known) {
    if (pattern.matches(bytes)) return true;
  }
  return false;
}

}  // namespace

StatusCode run_id_probe(DeviceHandle handle, const IdProbe& probe) {
  std::array<uint8_t, kMaxIdBytes> buffer{};
  // Must precede the read, which writes count bytes into the fixed 8-byte buffer.
  if (probe.count < 1 || static_cast<size_t>(probe.count) > buffer.size()) return status::kBadLength;
  const StatusCode read =
      link::checked_read(handle, *probe.read, {.address = probe.address, .count = probe.count}, buffer.data());
  if (read != status::kOk) return probe.read_failure_is_other_card ? status::kNotThisCard : read;
  // Only the bytes read are compared, so a pattern longer than count cannot match.
  const std::span<const uint8_t> bytes(buffer.data(), static_cast<size_t>(probe.count));
  return registered(probe, bytes) || known(probe, bytes) ? status::kOk : status::kNotThisCard;
}

}  // namespace yurn::cards
