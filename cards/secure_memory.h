// SPDX-License-Identifier: MIT
// The secure-memory engine: memory cards that keep codes and erase keys
// with their attempt and erase counters, PR/RD-style flag bytes, fuse
// emulation and personalisation. The cards differ in data only, so each is
// one SecureCard table driven by the functions below.
//
// What a new card states, and nothing more:
//   - its card-type byte, and its read, write and erase rows (zone map,
//     address form, check order with the codes, reply wait, pieces);
//   - the row that reads codes, keys and counters where they lie outside
//     the read row's memory (a configuration area);
//   - the row that writes codes and keys, and whether an erase of exactly
//     their bytes comes first;
//   - its codes and its erase keys, each a list by number (a code number,
//     a key number, or the zone that holds the key; an empty row where a
//     number names none): where each lies, the address field of the
//     request that presents it and the bytes it carries before the
//     secret, its counter bytes and the bits that count,
//     whether presenting reads it back; per list the presenting command
//     and the check order of each call;
//   - its flag bytes by zone, and the checks on that zone;
//   - the fuse-emulation and personalisation requests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/checked_transfer.h"
#include "link/frame.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::cards::secure {

// A run of card memory; length 0 marks a row that names nothing.
struct Area {
  int32_t zone = 0;
  int32_t address = 0;  // zone-relative
  int32_t length = 0;
};

// A counter kept as 1 bits; only the bits under `mask` count.
struct BitCounter {
  Area area{};
  uint8_t mask = 0xFF;
};

// A request of the card's own; no reply data are used.
struct Request {
  uint8_t command = 0;
  link::AddressField field{};
};

inline constexpr size_t kMaxLeadBytes = 2;

// Bytes that a presenting request carries before the secret itself (the
// card's own naming of what is presented).
struct Lead {
  std::array<uint8_t, kMaxLeadBytes> bytes{};
  size_t size = 0;
};

// A code or an erase key.
struct Secret {
  Area area{};
  // The address field of the request that presents it, and its lead.
  link::AddressField present_at{};
  Lead present_lead{};
  BitCounter counter{};
  // After a presentation the card shows the secret: read it back, and a
  // difference is a failed write (-129).
  bool present_reads_back = false;
};

struct SecretList {
  uint8_t present_command = 0;
  std::span<const Secret> by_number{};
  std::span<const link::Check> present_checks{};
  std::span<const link::Check> access_checks{};  // reading and writing it
  std::span<const link::Check> counter_checks{};
};

struct SecureCard {
  uint8_t card_type = 0;
  link::CheckedTransfer read{};
  link::CheckedTransfer write{};
  link::CheckedTransfer erase{};  // command 0: the card has no erase
  // Reads codes, keys and counters; command 0: the read row does.
  link::CheckedTransfer secret_read{};
  link::CheckedTransfer secret_write{};
  bool erase_before_secret_write = false;
  SecretList codes{};
  SecretList erase_keys{};
  std::span<const Area> flags_by_zone{};
  std::span<const link::Check> flag_checks{};
  Request fuse_emulation{};
  Request personalisation{};
};

// The absolute addresses of the codes and keys of `lists`, as the memory
// `zones` (the one that holds them) places them: the secret_bytes of the
// rows that read or write that memory. An empty row gives an empty run.
template <size_t... kSizes>
constexpr std::array<link::Span, (kSizes + ...)> secret_bytes(const link::ZoneMap& zones,
                                                              const std::array<Secret, kSizes>&... lists) {
  std::array<link::Span, (kSizes + ...)> runs{};
  size_t next = 0;
  // By index, not through ZoneMap::find: a pointer test is no constant
  // expression under every compiler's sanitizers.
  const auto add = [&](const Secret& secret) {
    const int32_t zone = secret.area.zone;
    if (zone >= 0 && static_cast<size_t>(zone) < zones.count && secret.area.length > 0) {
      const int32_t first = zones.zones[static_cast<size_t>(zone)].base + secret.area.address;
      runs[next] = {first, first + secret.area.length - 1};
    }
    ++next;
  };
  (..., [&] {
    for (const Secret& secret : lists) add(secret);
  }());
  return runs;
}

StatusCode read(DeviceHandle handle, const SecureCard& card, const link::Arguments& args, uint8_t* out);
StatusCode write(DeviceHandle handle, const SecureCard& card, const link::Arguments& args, const uint8_t* data);
StatusCode erase(DeviceHandle handle, const SecureCard& card, const link::Arguments& args);

// `number` picks the code or key on cards that keep more than one.
StatusCode present_code(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* code,
                        int32_t number = 0);
StatusCode write_code(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* code,
                      int32_t number = 0);
StatusCode read_code(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out,
                     int32_t number = 0);
// The counter's 1 bits; *counter is written only after a successful read.
StatusCode read_code_counter(DeviceHandle handle, const SecureCard& card, int16_t* counter, int32_t number = 0);
// The counter's bytes as the card keeps them; the counter checks see the
// length as the count.
StatusCode read_code_counter_bytes(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out,
                                   int32_t number = 0);

StatusCode present_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* key,
                             int32_t number = 0);
StatusCode write_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, const uint8_t* key,
                           int32_t number = 0);
StatusCode read_erase_key(DeviceHandle handle, const SecureCard& card, int32_t length, uint8_t* out,
                          int32_t number = 0);
StatusCode read_erase_counter(DeviceHandle handle, const SecureCard& card, int16_t* counter, int32_t number = 0);

// Reads the zone's flag byte (PR in bit 7, RD in bit 6); only if the bit
// is set writes the byte back with that bit cleared.
StatusCode clear_pr_flag(DeviceHandle handle, const SecureCard& card, int32_t zone = 0);
StatusCode clear_rd_flag(DeviceHandle handle, const SecureCard& card, int32_t zone = 0);

// One payload byte: 0xFF for a flag other than 0, else 0x00.
StatusCode fuse_emulation(DeviceHandle handle, const SecureCard& card, int32_t flag);
StatusCode personalise(DeviceHandle handle, const SecureCard& card);

}  // namespace yurn::cards::secure
