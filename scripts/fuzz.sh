#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang, everything under AddressSanitizer
# and UndefinedBehaviorSanitizer (build/fuzz), then:
#
#   fuzz.sh --replay    runs each target once over its corpus (seconds)
#   fuzz.sh [SECONDS]   fuzzes each target that long (default 60); inputs
#                       it finds go to build/fuzz/found/<target>, crashes
#                       to build/fuzz/crash-<target>-*
#
# JOBS sets the build's parallelism (default 4).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
targets=(byte_link_receive hid_receive parallel_receive spread text_helpers)

mode=${1:-60}
case "$mode" in
  --replay) ;;
  *[!0-9]* | "") echo "usage: $0 [--replay | SECONDS]" >&2; exit 2 ;;
esac

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DYURN_BUILD_FUZZERS=ON -DYURN_BUILD_TESTS=OFF -DYURN_BUILD_TOOLS=OFF > /dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$target"
  program="$build/fuzz/fuzz_$target"
  if [ "$mode" = --replay ]; then
    "$program" -runs=0 "$corpus"
  else
    mkdir -p "$build/found/$target"
    "$program" -max_total_time="$mode" -max_len=8192 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/crash-$target-" "$build/found/$target" "$corpus"
  fi
done
