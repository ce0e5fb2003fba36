#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages (debian/) with dpkg-buildpackage -us -uc from
# a clean copy of the source tree, and puts the .deb files (debug symbols
# in the -dbgsym ones), the source package and the .changes into OUT_DIR.
#
#   build-packages.sh OUT_DIR
#
# Needs what scripts/install-deps.sh installs (debhelper, dh-python, the
# build dependencies of debian/control).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=${version%-*}
source_name=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)
tree="$work/$source_name-$upstream"
mkdir -p "$tree"
# The files of the checkout (tracked and new, not the ignored build trees),
# or, outside a checkout, the tree without its build directories.
if git -C "$root" rev-parse --git-dir > /dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$root" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi
# The upstream tarball is the tree without debian/.
tar -C "$work" --exclude="$source_name-$upstream/debian" -cJf "$work/${source_name}_$upstream.orig.tar.xz" \
  "$source_name-$upstream"

jobs=${JOBS:-4}
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc) \
  > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; exit 1; }
cp "$work"/*.deb "$work"/*.changes "$work"/*.dsc "$work"/*.tar.* "$work"/*.buildinfo "$out/"
cp "$work/build.log" "$out/build.log"
echo "packages in $out:"
(cd "$out" && ls -1 ./*.deb)
