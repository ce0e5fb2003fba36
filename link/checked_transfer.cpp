// SPDX-License-Identifier: MIT
#include "link/checked_transfer.h"

namespace yurn::link {

namespace {

bool passes(const Check& check, const Arguments& args, const Target& target) {
  const ZoneLimits& zone = target.zone;
  switch (check.rule) {
    case Rule::kCountAtLeastOne:
      return args.count >= 1;
    case Rule::kZoneKnown:
      return target.known;
    case Rule::kAddressInRange:
      return target.known && zone.starts.holds(args.address) && !zone.barred.holds(args.address);
    case Rule::kCountWithinBound:
      // Subtracting keeps a huge count from overflowing a sum. With end 256 and address 250, a
      // count of 6 passes and 7 fails. A negative count passes too, so the list needs
      // kCountAtLeastOne as well.
      return target.known && args.count <= zone.end - args.address;
    case Rule::kLengthEquals:
      return check_length(args.count, check.length) == status::kOk;
    case Rule::kCountUpTo:
      return args.count >= 0 && args.count <= check.length;
    case Rule::kAddressNotNegative:
      return args.address >= 0;
    case Rule::kLengthOfTarget:
      return !target.known || args.count == target.length;
  }
  return false;
}

// Runs the row's checks, then `transfer` at the zone's base + address.
template <class Run>
StatusCode run_checked(const CheckedTransfer& row, const Arguments& args, Run transfer) {
  const ZoneLimits* limits = row.zones.find(args.zone);
  // An unknown zone does not return here: it becomes a target that is not known, and the row's own
  // list picks the code, kBadAddress under kAddressFirst. The target's length stays 0, as a zone
  // map holds no code or key lengths.
  const Target target = limits == nullptr ? Target{} : Target{true, *limits};
  const StatusCode checked = run_checks(row.checks, args, target);
  if (checked != status::kOk) return checked;
  // The casts to unsigned rely on the row's checks having refused negative values. Base 1024 and
  // address 16 start at 1040.
  return transfer(Place{args.zone, static_cast<uint32_t>(target.zone.base + args.address)},
                  static_cast<uint32_t>(args.count));
}

}  // namespace

// Order decides the code: under kAddressFirst, address -1 with count 0 gives kBadAddress, not
// kBadLength. An empty list passes.
StatusCode run_checks(std::span<const Check> checks, const Arguments& args, const Target& target) {
  for (const Check& check : checks) {
    if (!passes(check, args, target)) return check.code;
  }
  return status::kOk;
}

// When a check fails, `out` is left untouched.
StatusCode checked_read(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args, uint8_t* out) {
  return run_checked(row, args, [&](Place start, uint32_t units) {
    return read_in_pieces(handle, row.transfer, start, units, out, row.secret_bytes);
  });
}

StatusCode checked_write(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args,
                         const uint8_t* data) {
  return run_checked(row, args, [&](Place start, uint32_t units) {
    return write_in_pieces(handle, row.transfer, start, units, data, row.secret_bytes);
  });
}

// No data buffer is involved, so the row's secret_bytes are not handed on.
StatusCode checked_erase(DeviceHandle handle, const CheckedTransfer& row, const Arguments& args) {
  return run_checked(row, args, [&](Place start, uint32_t units) {
    return erase_in_pieces(handle, row.transfer, start, units);
  });
}

}  // namespace yurn::link
