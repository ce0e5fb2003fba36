#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb with cpack, checks what it holds, unpacks it into a
# scratch root and runs the programs from there.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log") ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(find "$scratch/out" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || { echo "cpack made no .deb"; cat "$scratch/cpack.log"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' > "$scratch/contents"
expect() {
  grep -E "$1" "$scratch/contents" > /dev/null || { echo "not in the package: $1"; cat "$scratch/contents"; exit 1; }
}
expect '^usr/bin/yurn$'
expect '^usr/bin/yurn-sim$'
expect '^usr/lib/(.*/)?libyurn_32\.so\.1$'
expect '^usr/include/yurn_32\.h$'
expect '^usr/lib/(.*/)?pkgconfig/yurn_32\.pc$'
expect '^usr/lib/udev/rules\.d/60-yurn\.rules$'
expect '^usr/share/man/man1/yurn\.1'
expect '^usr/share/man/man1/yurn-sim\.1'
dpkg-deb -f "$deb" Package Version | grep -E '^Version: [0-9]+\.[0-9]+\.[0-9]+$' > /dev/null

root="$scratch/root"
dpkg -x "$deb" "$root"
"$root/usr/bin/yurn" --version | grep '^yurn [0-9]' > /dev/null
"$root/usr/bin/yurn" --sim sle4442 read sle4442 0 8 2> /dev/null | grep '^00000000: a213 1091 ffff 8115' > /dev/null
"$root/usr/bin/yurn-sim" --help | grep -- '--reader-version' > /dev/null
echo "deb ok: $(basename "$deb")"
