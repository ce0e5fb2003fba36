// SPDX-License-Identifier: MIT
// A scope that holds a spin lock: for the link's small per-port tables,
// which threads driving their own readers share. A spin lock, since the
// Windows build's runtime has no std::mutex, and each table is held only
// for a look-up, an insert or an erase.
#pragma once

#include <atomic>

namespace yurn::link {

class SpinLock {
 public:
  explicit SpinLock(std::atomic_flag& flag) : flag_(flag) {
    while (flag_.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~SpinLock() { flag_.clear(std::memory_order_release); }
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

 private:
  std::atomic_flag& flag_;
};

}  // namespace yurn::link
