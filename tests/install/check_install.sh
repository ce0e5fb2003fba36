#!/usr/bin/env bash
# Installs the build into a scratch prefix, then builds a C consumer once
# with pkg-config and once with find_package(yurn_32), and runs both.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
libdir=$(find "$scratch/prefix" -name 'libyurn_32.so*' -printf '%h\n' | head -n 1)
test -f "$scratch/prefix/include/yurn_32.h"
readelf -d "$libdir/libyurn_32.so" | grep -q 'SONAME.*libyurn_32.so.9'

# The library exports exactly what the header declares.
header_names=$(python3 "$source_dir/../../scripts/gen-def.py" --header "$source_dir/../../api/yurn_32.h" --form names --out - | sort -u)
library_names=$(nm -D --defined-only "$libdir/libyurn_32.so" | awk '{print $3}' | sort -u)
if [ "$header_names" != "$library_names" ]; then
  echo "exports differ from the header:"
  diff <(echo "$header_names") <(echo "$library_names") || true
  exit 1
fi

export PKG_CONFIG_PATH="$libdir/pkgconfig"
cc -std=c11 -Wall -Wextra -Werror -o "$scratch/consumer-pc" "$source_dir/consumer.c" $(pkg-config --cflags --libs yurn_32)
LD_LIBRARY_PATH="$libdir" "$scratch/consumer-pc"

cmake -S "$source_dir" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" > /dev/null
cmake --build "$scratch/cmake-build" > /dev/null
LD_LIBRARY_PATH="$libdir" "$scratch/cmake-build/consumer"
