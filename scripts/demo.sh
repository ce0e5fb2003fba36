#!/usr/bin/env bash
# Builds the library and the CLI, then asks the virtual reader who it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/demo" -DCMAKE_BUILD_TYPE=Release -DYURN_BUILD_TESTS=OFF
cmake --build "$root/build/demo" -j "$(nproc)" --target yurn
"$root/build/demo/yurn" --sim info
