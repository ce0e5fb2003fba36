#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tools if they are missing, builds the library and the
# CLI, then asks the virtual reader who it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --build-tools
cmake -S "$root" -B "$root/build/demo" -DCMAKE_BUILD_TYPE=Release -DYURN_BUILD_TESTS=OFF
cmake --build "$root/build/demo" -j "$(nproc)" --target yurn
"$root/build/demo/yurn" --sim info
