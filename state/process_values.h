// SPDX-License-Identifier: MIT
// The library's process-wide values, in one place. They hold their
// load-time contents until a session call changes them; tests reset them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace yurn {

enum class LinkKind : int32_t { kHid = 1, kByte = 2 };

struct HidSettings {
  uint16_t report_length = 0;
  uint32_t reply_timeout_ms = 5000;
  uint32_t poll_interval_ms = 10;
};

// Identification codes that applications register with set_code.
inline constexpr int kIdCodeSlots = 9;
inline constexpr int kIdCodeMaxEntries = 20;
inline constexpr int kIdCodeAreaBytes = 100;

struct IdCodeSlot {
  int16_t count = 0;
  std::array<uint8_t, kIdCodeAreaBytes> area{};
};

using IdCodeTable = std::array<IdCodeSlot, kIdCodeSlots>;

// A process-wide value that one thread may write while another reads it
// (two threads driving two readers both open sessions and ask versions):
// every load and store is atomic. Copying copies the value, so that the
// values can be put back to their load-time contents in one assignment.
template <class T>
class SharedValue {
 public:
  constexpr SharedValue(T value = T{}) noexcept : value_(value) {}
  SharedValue(const SharedValue& other) noexcept : value_(other.load()) {}
  SharedValue& operator=(const SharedValue& other) noexcept {
    store(other.load());
    return *this;
  }
  SharedValue& operator=(T value) noexcept {
    store(value);
    return *this;
  }
  operator T() const noexcept { return load(); }
  T load() const noexcept { return value_.load(); }
  void store(T value) noexcept { value_.store(value); }

 private:
  std::atomic<T> value_;
};

struct ProcessValues {
  // Kept as a plain integer: only 1 and 2 are meaningful, and the link
  // fails with "no link" for anything else.
  SharedValue<int32_t> link_kind = static_cast<int32_t>(LinkKind::kHid);
  uint16_t parallel_base = 0;
  // The registers at parallel_base are ours to use: set only by an open
  // that acquired them at a non-zero base, so no other register is touched.
  bool parallel_registers_acquired = false;
  SharedValue<bool> whole_page_mode = false;
  HidSettings hid;
  IdCodeTable id_codes{};
};

ProcessValues& process_values();

// Back to the load-time contents.
void reset_process_values();

}  // namespace yurn
