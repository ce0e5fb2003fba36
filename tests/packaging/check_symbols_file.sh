#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian symbols file names exactly the header's exports (the package
# build, at dpkg-gensymbols' strictest level, fails on any difference too;
# this says which names at once). A new export goes in with the version
# it came in.
set -euo pipefail
source_dir=$1
symbols="$source_dir/debian/libyurn-32-1.symbols"
header_names=$(python3 "$source_dir/scripts/gen-def.py" --header "$source_dir/api/yurn_32.h" --form names --out - | LC_ALL=C sort -u)
symbol_names=$(sed -n 's/^ \([A-Za-z_0-9]*\)@Base .*/\1/p' "$symbols" | LC_ALL=C sort -u)
if [ "$header_names" != "$symbol_names" ]; then
  echo "debian/libyurn-32-1.symbols and the header differ (< header, > symbols file):"
  diff <(echo "$header_names") <(echo "$symbol_names") || true
  exit 1
fi
