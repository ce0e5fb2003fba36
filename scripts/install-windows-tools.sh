#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the Windows build and its Wine tests need, only when it is
# missing (Debian): the mingw-w64 cross compiler for 32-bit Windows, and
# Wine with its 32-bit loader, for which it adds the i386 architecture to
# dpkg. As root it runs dpkg and apt-get itself; otherwise through sudo.
# Safe to run again.
set -euo pipefail

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

need=()
# llvm-dlltool, clang and lld-link make and check the MSVC import library.
for pkg in g++-mingw-w64-i686 wine wine32:i386 llvm lld clang; do
  have_pkg "$pkg" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${need[@]}"
