#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A consumer project that takes the library in as a subproject, once with
# add_subdirectory and once with FetchContent: the library builds without
# its tests, tools, virtual reader and PC/SC driver (no GoogleTest, no CLI11
# asked for), even where the parent builds tests of its own, and links.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for way in add_subdirectory FetchContent; do
  project="$scratch/$way"
  mkdir -p "$project"
  cp "$source_dir/tests/install/consumer.c" "$project/"
  if [ "$way" = add_subdirectory ]; then
    take="add_subdirectory(\"$source_dir\" yurn)"
  else
    take="include(FetchContent)
FetchContent_Declare(yurn SOURCE_DIR \"$source_dir\")
FetchContent_MakeAvailable(yurn)"
  fi
  cat > "$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(outer C CXX)
include(CTest)
$take
add_executable(consumer consumer.c)
target_link_libraries(consumer PRIVATE yurn_32)
CMAKE
  cmake -S "$project" -B "$project/build" -DCMAKE_BUILD_TYPE=Release > "$project/configure.log" ||
    { cat "$project/configure.log"; exit 1; }
  if [ -e "$project/build/yurn/tests" ] || [ -e "$project/build/_deps/yurn-build/tests" ]; then
    echo "$way: the subproject configured its tests"
    exit 1
  fi
  cmake --build "$project/build" --target help > "$project/targets.txt"
  for target in yurn_sim yurn-sim yurn ifd_yurn yurn_pcsc yurn_unit_tests; do
    if grep -qx "\.\.\. $target" "$project/targets.txt"; then
      echo "$way: the subproject made the target $target"
      exit 1
    fi
  done
  cmake --build "$project/build" -j 4 --target consumer > "$project/build.log" || { tail -30 "$project/build.log"; exit 1; }
  (cd "$project/build" && LD_LIBRARY_PATH="$(dirname "$(find . -name 'libyurn_32.so.1' | head -n 1)")" ./consumer)
done
