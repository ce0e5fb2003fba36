// SPDX-License-Identifier: MIT
#include "cards/memory/sle4406.h"

#include <array>
#include <span>

#include "cards/memory/id_probe.h"
#include "link/exchange.h"

namespace yurn::cards::sle4406 {

namespace {

constexpr uint8_t kCardType = 0x7B;
constexpr int32_t kMemorySize = 13;

constexpr link::Transfer transfer(uint8_t command) {
  return {.command = command, .card_type = kCardType, .form = link::kAddressInByte8};
}

constexpr int32_t kCodeLength = 3;
constexpr std::array kCodeLengthCheck{link::Check{link::Rule::kLengthEquals, status::kBadLength, kCodeLength}};

// The card shows its code once it is presented: a different one means the
// presentation did not take.
constexpr std::array kCode{secure::Secret{
    .area = {.address = 10, .length = kCodeLength},
    .counter = {.area = {.address = 9, .length = 1}},
    .present_reads_back = true,
}};

constexpr link::ZoneMap kMemory = link::flat_memory(kMemorySize);
constexpr auto kSecretBytes = secure::secret_bytes(kMemory, kCode);

constexpr link::CheckedTransfer kWrite{.transfer = transfer(0x60), .zones = kMemory, .secret_bytes = kSecretBytes};

// The personalisation flag is bit 7 of byte 8, cleared like a PR flag.
constexpr std::array kPersonalisationByte{secure::Area{.address = 8, .length = 1}};

constexpr uint8_t kCounterOperation = 0x70;
constexpr link::Span kCounterArea{8, 12};

}  // namespace

// The code is written in place: this card needs no erase first.
constexpr secure::SecureCard kCard{
    .card_type = kCardType,
    .read = {.transfer = transfer(0x61), .zones = kMemory, .secret_bytes = kSecretBytes},
    .write = kWrite,
    .secret_write = kWrite,
    .codes = {.present_command = 0x64, .by_number = kCode, .present_checks = kCodeLengthCheck,
              .access_checks = kCodeLengthCheck},
    .flags_by_zone = kPersonalisationByte,
};

namespace {

// Both probes read slot 4; its entries are compared with bytes 0 and 1.
// Only the first count entries are looked at: the rest of the area is zero
// at load, and scanning it would claim every card that starts 00 00.
constexpr int kIdSlot = 4;

constexpr std::array kKnown4406{id_pattern("98 20 ??"), id_pattern("?? ?? 22")};
constexpr std::array kKnown4436{id_pattern("E8 31 ??"), id_pattern("?? ?? 5F")};

constexpr IdProbe probe_reading(std::span<const IdPattern> known) {
  return IdProbe{.read = &kCard.read, .address = 0, .count = 3, .known = known, .slot = kIdSlot,
                 .code_offset = 0, .code_size = 2, .read_failure_is_other_card = true};
}

constexpr IdProbe kProbe4406 = probe_reading(kKnown4406);
constexpr IdProbe kProbe4436 = probe_reading(kKnown4436);

}  // namespace

StatusCode counter_operation(DeviceHandle handle, int32_t address) {
  if (!kCounterArea.holds(address)) return status::kBadAddress;
  const link::AddressField field = kCard.read.transfer.form.field(0, static_cast<uint32_t>(address));
  return link::exchange(handle, link::RequestFrame::make(kCounterOperation, kCardType, field));
}

StatusCode personalise(DeviceHandle handle) { return secure::clear_pr_flag(handle, kCard); }

StatusCode probe_4406(DeviceHandle handle) { return run_id_probe(handle, kProbe4406); }

StatusCode probe_4436(DeviceHandle handle) { return run_id_probe(handle, kProbe4436); }

}  // namespace yurn::cards::sle4406
