#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The build's defaults: a configure without a type is a release build (a
# type given stays), tests off leaves no test tree, and the CMake package
# works from the build tree uninstalled (-Dyurn_32_DIR=BUILD).
#
#   check_build_defaults.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
quick=(-DBUILD_TESTING=OFF -DYURN_BUILD_TOOLS=OFF)
cmake -S "$source_dir" -B "$scratch/plain" "${quick[@]}" > "$scratch/log" || { cat "$scratch/log"; exit 1; }
[ "$(cache_value "$scratch/plain" CMAKE_BUILD_TYPE)" = Release ] ||
  fail "a plain configure is a '$(cache_value "$scratch/plain" CMAKE_BUILD_TYPE)' build"
[ ! -e "$scratch/plain/tests" ] || fail "tests configured with BUILD_TESTING=OFF"
[ "$(cache_value "$scratch/plain" YURN_BUILD_TESTS)" = OFF ] || fail "YURN_BUILD_TESTS is not off with BUILD_TESTING=OFF"
cmake -S "$source_dir" -B "$scratch/debug" "${quick[@]}" -DCMAKE_BUILD_TYPE=Debug > "$scratch/log" || { cat "$scratch/log"; exit 1; }
[ "$(cache_value "$scratch/debug" CMAKE_BUILD_TYPE)" = Debug ] || fail "the type given was not kept"

# The package from the build tree: a consumer of yurn_32::yurn_32, built and run.
[ -f "$build/yurn_32Targets.cmake" ] || fail "no yurn_32Targets.cmake in the build tree"
cmake -S "$source_dir/tests/install" -B "$scratch/consumer" -Dyurn_32_DIR="$build" > "$scratch/log" ||
  { cat "$scratch/log"; fail "find_package(yurn_32) from the build tree"; }
cmake --build "$scratch/consumer" > "$scratch/log" || { cat "$scratch/log"; fail "the consumer's build"; }
grep -qx 'consumer ok' <<< "$("$scratch/consumer/consumer")" || fail "the consumer against the build tree"
