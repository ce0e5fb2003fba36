#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test: the unit and
# integration tests, the Windows DLL under Wine, the library over a qemu
# guest's real serial and HID drivers (ctest -L guest), the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, every fuzz
# target's corpus once (libFuzzer, the same sanitizers), and the two-thread
# tests (the POSIX platform, and sessions through the library) under
# ThreadSanitizer with the library instrumented.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DYURN_BUILD_BENCHMARKS=ON
cmake --build "$root/build/test" -j "$jobs"
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs" --timeout 600)

cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DYURN_SANITIZE=ON
cmake --build "$root/build/asan" -j "$jobs" --target yurn_unit_tests yurn_pty_tests yurn_posix_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs" --timeout 600 -L 'unit|pty')

# The fuzz targets, built with clang under ASan and UBSan, each run once
# over its corpus.
JOBS="$jobs" bash "$root/scripts/fuzz.sh" --replay

# ThreadSanitizer, the library's core instrumented as well as the tests:
# the tests whose two threads drive two readers (the platform alone, and
# whole sessions through the library).
cmake -S "$root" -B "$root/build/tsan" -DCMAKE_BUILD_TYPE=Debug -DYURN_THREAD_SANITIZE=ON
cmake --build "$root/build/tsan" -j "$jobs" --target yurn_posix_tests
TSAN_OPTIONS=halt_on_error=1 "$root/build/tsan/tests/integration/yurn_posix_tests" \
  --gtest_filter='PosixTwoReaders.*'
